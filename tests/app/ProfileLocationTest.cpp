// Where the settings file and the help file are: beside the program in a build tree, per user
// for an installed program, the user's file made once from the shipped default.
#include "AppTestSupport.h"

#include "app/settings/ProfileFile.h"
#include "app/settings/ProfileLocation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace vembra::app::testing {
namespace {

/// Sets an environment variable (or removes it) for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        // Copied into a string before the variable is changed, since setenv and unsetenv may
        // invalidate what getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        // A variable that was empty is set to empty again, and one that did not exist is removed;
        // the optional keeps the two apart.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, perhaps after a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Holds the caller's pointer, not a copy, so the name must outlive the object, as a string
    // literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

std::string bytes(const QString& path)
{
    // The location code takes paths as bytes in the file system's encoding, Qt as QString;
    // expected values pass through here before they are compared.
    return QFile::encodeName(path).toStdString();
}

/// A program folder, the shipped data folder, a home and a configuration folder in one
/// temporary folder.
class ProfileLocationTest : public ::testing::Test {
protected:
    // Every folder of a test lies under the temporary root, so the real home and configuration are
    // not touched.
    QString in(const char* name) const { return m_root.filePath(QString::fromUtf8(name)); }
    ProgramFolders program() const { return {bytes(in("usr/bin")), bytes(in("usr/share/vembra"))}; }
    UserFolders user() const { return {bytes(in("home")), bytes(in("config"))}; }
    QString userIni() const { return in("config/vembra/vembrapp.ini"); }

    void install() const
    {
        // The shipped default has no [Path] section, which lets the tests see the paths that are
        // added for the user.
        writeFile(in("usr/share/vembra/vembrapp.ini"),
                  iniText({"[Extensions]", "All Files=", ".fcs=", "[Checked]", ".fcs=1"}));
        writeFile(in("usr/share/vembra/vembra.html"), "<html/>");
    }

    QTemporaryDir m_root;
};

TEST_F(ProfileLocationTest, BuildTreeKeepsTheFilesBesideTheProgram)
{
    makeFolder(in("usr/bin"));
    // Only the help file is put here, and no shipped data folder exists; the settings file is
    // expected beside it though it has not been written.
    writeFile(in("usr/bin/vembra.html"), "<html/>");
    const ProfileLocation location = locateProfile(program(), user());
    EXPECT_EQ(location.iniFile, bytes(in("usr/bin/vembrapp.ini")));
    EXPECT_EQ(location.helpFile, bytes(in("usr/bin/vembra.html")));
    // Finding the location must not leave a configuration folder behind for the user.
    EXPECT_FALSE(QFileInfo::exists(in("config")));
}

TEST_F(ProfileLocationTest, InstalledProgramMakesTheUsersFileFromTheShippedDefault)
{
    // The folder exists and can be written, so the choice of the user's file below is not due to a
    // refused program folder.
    makeFolder(in("usr/bin"));
    install();
    const ProfileLocation location = locateProfile(program(), user());
    EXPECT_EQ(location.iniFile, bytes(userIni()));
    EXPECT_EQ(location.helpFile, bytes(in("usr/share/vembra/vembra.html")));

    const ProfileFile ini(location.iniFile);
    // The keys have no values in the file and still count, in the order in which they stand.
    EXPECT_EQ(ini.keyNames("Extensions"), (std::vector<std::string>{"All Files", ".fcs"}));
    EXPECT_TRUE(ini.readBool("Checked", ".fcs", false));
    // These values are not in the shipped default: they are filled in from the user's home when
    // the file is made.
    EXPECT_EQ(ini.readString("Path", "Input", ""), bytes(in("home")));
    EXPECT_EQ(ini.readString("Path", "Output", ""), bytes(in("home/Vembra reports")));
    EXPECT_FALSE(QFileInfo::exists(in("usr/bin/vembrapp.ini")));
}

TEST_F(ProfileLocationTest, UsersFileOnceMadeIsLeftAsTheUserLeftIt)
{
    install();
    // Both paths differ from those a new file would get, so any rewriting would show.
    const QByteArray own = iniText({"[Path]", "Input=/data", "Output=/reports"});
    writeFile(userIni(), own);
    EXPECT_EQ(locateProfile(program(), user()).iniFile, bytes(userIni()));
    // Compared byte for byte, as reading single keys would miss a changed layout or an added
    // section.
    EXPECT_EQ(readFile(userIni()), own);
}

TEST_F(ProfileLocationTest, ReadOnlyProgramFolderStartsTheUsersFileFromTheOneBesideIt)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes every folder";
    writeFile(in("usr/bin/vembrapp.ini"), iniText({"[Extensions]", ".lmd="}));
    // Takes away the right to write while leaving the settings file readable.
    ASSERT_EQ(chmod(QFile::encodeName(in("usr/bin")).constData(), 0555), 0);
    const ProfileLocation location = locateProfile(program(), user());
    // Given back before the checks, so that the temporary folder can be removed whatever they
    // find.
    chmod(QFile::encodeName(in("usr/bin")).constData(), 0755);
    EXPECT_EQ(location.iniFile, bytes(userIni()));
    const ProfileFile ini(location.iniFile);
    // install() was not called, so this extension can only come from the file beside the program.
    EXPECT_EQ(ini.keyNames("Extensions"), (std::vector<std::string>{".lmd"}));
    EXPECT_EQ(ini.readString("Path", "Output", ""), bytes(in("home/Vembra reports")));
}

TEST_F(ProfileLocationTest, MainWindowStartsFromTheUsersNewFileAndWritesItAtClose)
{
    SeamRecorder seams;
    makeFolder(in("usr/bin"));
    makeFolder(in("home"));
    install();
    TForm1 form(locateProfile(program(), user()));
    EXPECT_EQ(form.ipath->text(), in("home"));
    EXPECT_EQ(form.opath->text(), in("home/Vembra reports"));
    // Ends the test if the list is shorter, since item(1) would then be null.
    ASSERT_EQ(form.fext->count(), 2);
    // Item 1 is ".fcs", ticked through ".fcs=1" under [Checked].
    EXPECT_EQ(form.fext->item(1)->checkState(), Qt::Checked);

    form.opath->setText(in("elsewhere"));
    form.close();
    EXPECT_TRUE(seams.messages.isEmpty()) << seams.messages.join(u'\n').toStdString();
    // Read through a new ProfileFile, so the value comes from the disk and not from the form.
    EXPECT_EQ(ProfileFile(bytes(userIni())).readString("Path", "Output", ""), bytes(in("elsewhere")));
}

TEST(UserFoldersTest, ConfigurationFolderFollowsXdgConfigHomeOnlyWhenItIsAbsolute)
{
    struct Case {
        const char* home;
        const char* configHome;
        const char* expected;
    };
    // Unset, empty and relative values all lead to .config under the home folder; an absolute one
    // is taken as it stands.
    const Case cases[] = {
        {"/home/ann", "/srv/config", "/srv/config"},
        {"/home/ann", nullptr, "/home/ann/.config"},
        {"/home/ann", "", "/home/ann/.config"},
        {"/home/ann", "relative/config", "/home/ann/.config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configHome == nullptr ? "(unset)" : c.configHome);
        // Both variables get their old values back at the end of each round, so no case sees what
        // the one before has set.
        const ScopedVariable home("HOME", c.home);
        const ScopedVariable config("XDG_CONFIG_HOME", c.configHome);
        const UserFolders user = userFoldersFromEnvironment();
        EXPECT_EQ(user.home, c.home);
        EXPECT_EQ(user.configHome, c.expected);
    }
}

} // namespace
} // namespace vembra::app::testing
