// The settings file: the profile wrapper, start-up from it and writing it back at close.
#include "AppTestSupport.h"

#include "app/settings/ProfileFile.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vembra::app::testing {
namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("vembrapp.ini")); }
    // A new ProfileFile is built on every call, so a check after a write does not depend on
    // anything held by the object that wrote.
    ProfileFile profile() const { return ProfileFile(QFile::encodeName(path()).toStdString()); }

    QTemporaryDir m_folder;
};

TEST_F(ProfileFileTest, KeyNamesComeInFileOrderWithSectionNamesMatchedWithoutCase)
{
    writeFile(path(), iniText({"[Path]", "Input=/x", "[EXTENSIONS]", "All Files=", ".lmd=", ".fcs=abc",
                               ".FCS=", "[Checked]", ".fcs=1"}));
    // The list keeps .fcs and .FCS as two entries and drops the values, so abc does not show up.
    // It ends at [Checked], whose .fcs is not added.
    EXPECT_EQ(profile().keyNames("Extensions"), (std::vector<std::string>{"All Files", ".lmd", ".fcs", ".FCS"}));
    EXPECT_EQ(profile().readString("path", "INPUT", "none"), "/x");
    EXPECT_TRUE(profile().keyNames("Missing").empty());
}

TEST_F(ProfileFileTest, SectionIsReadFromItsFirstOccurrenceAndTheFirstKeyOfANameWins)
{
    // Traced: .fcs=0 comes first, so the later .FCS=1 is listed but its value is not used. The
    // line that starts with a semicolon and the one without an equal sign give no key, and .lmd
    // reads as 1 despite the blanks and the note after it. The second [checked] is not reached,
    // which leaves .txt to its fallback.
    writeFile(path(), iniText({"[Checked]", ".fcs=0", "; .lmd=1", ".FCS=1", ".lmd = 1 ; note", "no equal sign",
                               "[Path]", "Input=/x", "[checked]", ".txt=1"}));
    const ProfileSection checked = profile().readSection("CHECKED");
    EXPECT_EQ(checked.keyNames(), (std::vector<std::string>{".fcs", ".FCS", ".lmd"}));
    // Here and in the next line the fallback is the opposite of the expected value, so the result
    // has to come from the file.
    EXPECT_FALSE(checked.readBool(".Fcs", true));
    EXPECT_TRUE(checked.readBool(".LMD", false));
    EXPECT_FALSE(checked.readBool(".txt", false));
    EXPECT_EQ(profile().readBool("Checked", ".lmd", false), true);
}

TEST_F(ProfileFileTest, FiftyThousandKeysAreRead)
{
    constexpr int kKeys = 50'000;
    QByteArray text = "[Extensions]\r\n";
    for (int key = 0; key < kKeys; ++key)
        text += ".e" + QByteArray::number(key) + "=\r\n";
    text += "[Checked]\r\n";
    // The names differ in case from the first section, .E7 for .e7, so each lookup below has to
    // fold letters. The value is the key number modulo 2, which makes the 25,000 odd keys true.
    for (int key = 0; key < kKeys; ++key)
        text += ".E" + QByteArray::number(key) + "=" + QByteArray::number(key % 2) + "\r\n";
    writeFile(path(), text);

    const std::vector<std::string> names = profile().keyNames("Extensions");
    ASSERT_EQ(names.size(), std::size_t{kKeys});
    EXPECT_EQ(names.front(), ".e0");
    EXPECT_EQ(names.back(), ".e49999");
    const ProfileSection checked = profile().readSection("Checked");
    int checkedCount = 0;
    for (const std::string& name : names)
        checkedCount += checked.readBool(name, false) ? 1 : 0;
    EXPECT_EQ(checkedCount, kKeys / 2);
}

TEST_F(ProfileFileTest, MissingFileGivesTheFallbacks)
{
    EXPECT_TRUE(profile().keyNames("Extensions").empty());
    EXPECT_EQ(profile().readString("Path", "Input", "fallback"), "fallback");
    EXPECT_TRUE(profile().readBool("Checked", ".fcs", true));
    EXPECT_FALSE(profile().readBool("Checked", ".fcs", false));
}

TEST_F(ProfileFileTest, BooleansAreReadAsIntegers)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // A value counts as a whole integer or not at all: 0x10 is 16 and so true, 0x has no digits,
    // 1x has a rest and "true" is no number, so these give false. Anything but zero is true, as -1
    // and 2 show.
    const Case cases[] = {
        {"1", true},    {"0", false}, {"2", true},    {"-1", true},  {"0x10", true},  {"0X0", false}, {"0x", false},
        {"abc", false}, {"", false},  {"$10", false}, {"1x", false}, {"true", false}, {"00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str() stays valid while iniText and writeFile run; kept in a variable of its own it
        // would dangle.
        writeFile(path(), iniText({"[Checked]", (std::string(".fcs=") + c.value).c_str()}));
        EXPECT_EQ(profile().readBool("Checked", ".FCS", false), c.expected);
    }
}

TEST_F(ProfileFileTest, WriteChangesOnlyItsOwnLine)
{
    writeFile(path(),
              iniText({"; kept", "[Extensions]", ".fcs=", "[Path]", "input=/old", "Other=o", "[Checked]", ".fcs=1"}));
    ProfileFile settings = profile();
    settings.writeString("PATH", "Input", "/new");
    settings.writeString("Checked", ".lmd", "1");
    EXPECT_EQ(profile().readString("Path", "Input", ""), "/new");
    // The key takes the spelling it was written with, Input for input, and stays before Other
    // instead of moving to the end; .lmd, which had no line, goes after .fcs in its own section.
    EXPECT_EQ(profile().keyNames("Path"), (std::vector<std::string>{"Input", "Other"}));
    EXPECT_EQ(profile().keyNames("Checked"), (std::vector<std::string>{".fcs", ".lmd"}));
    const QByteArray text = readFile(path());
    EXPECT_TRUE(text.startsWith("; kept\r\n[Extensions]\r\n.fcs=\r\n[Path]\r\n")) << text.toStdString();
}

TEST_F(ProfileFileTest, UnwritableFileIsReportedWithItsPath)
{
    struct Case {
        const char* name;
        QString file;
    };
    writeFile(path(), iniText({"[Path]", "Input=/old"}));
    // Mode 0444 stops an ordinary user from opening the file for writing; root is not bound by
    // mode bits, so the test counts on running without root rights.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    const Case cases[] = {
        {"read-only file", path()},
        {"missing folder", m_folder.filePath(QStringLiteral("gone/vembrapp.ini"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile settings(QFile::encodeName(c.file).toStdString());
        try {
            settings.writeString("Path", "Input", "/new");
            // Reaching this line means the write went through. ADD_FAILURE records that without
            // leaving the loop, so the second case still runs.
            ADD_FAILURE() << "no error";
        } catch (const ProfileWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + c.file.toStdString());
        }
    }
    EXPECT_EQ(profile().readString("Path", "Input", ""), "/old");
}

/// Start-up and close of the main window over a settings file in a temporary program folder.
class MainSettingsTest : public ::testing::Test {
protected:
    static QStringList entries(const TForm1& form)
    {
        QStringList texts;
        for (int i = 0; i < form.fext->count(); ++i)
            texts.append(form.fext->item(i)->text());
        return texts;
    }

    static QList<bool> checks(const TForm1& form)
    {
        QList<bool> states;
        for (int i = 0; i < form.fext->count(); ++i)
            states.append(form.fext->item(i)->checkState() == Qt::Checked);
        return states;
    }

    SeamRecorder m_seams;
};

TEST_F(MainSettingsTest, StartUpFillsFilterPathsAndChecksFromTheFile)
{
    // The value x after All Files has no effect on the entry. .FCS=1 ticks .fcs, while zz is no
    // number and leaves .lmd unticked, so the checks come out as false, false, true in file order.
    const QByteArray settings = iniText({"[extensions]", ".lmd=", "All Files=x", ".fcs=", "[PATH]", "Output=/some/out/",
                                         "Input=/", "[Checked]", ".FCS=1", "all files=0", ".lmd=zz"});
    const WindowSet windows(&settings);
    const TForm1& form = windows.form();
    EXPECT_EQ(entries(form), (QStringList{".lmd", "All Files", ".fcs"}));
    EXPECT_EQ(checks(form), (QList<bool>{false, false, true}));
    EXPECT_EQ(form.opath->text(), QStringLiteral("/some/out/"));
    EXPECT_EQ(form.ipath->text(), QStringLiteral("/"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vembra shell"));
    EXPECT_TRUE(m_seams.messages.isEmpty());
}

TEST_F(MainSettingsTest, StartUpReadsFiftyThousandFilterEntries)
{
    constexpr int kEntries = 50'000;
    QByteArray settings = "[Extensions]\r\n";
    for (int entry = 0; entry < kEntries; ++entry)
        settings += ".x" + QByteArray::number(entry) + "=\r\n";
    // Ticks stand for the first and the last entry alone, so a list cut short or shifted by one
    // would change front(), back() or the count.
    settings += "[Checked]\r\n.x0=1\r\n.x49999=1\r\n";
    const WindowSet windows(&settings);
    const QList<bool> checked = checks(windows.form());
    ASSERT_EQ(checked.size(), kEntries);
    EXPECT_EQ(checked.count(true), 2);
    EXPECT_TRUE(checked.front());
    EXPECT_TRUE(checked.back());
    EXPECT_EQ(windows.form().fext->item(kEntries - 1)->text(), QStringLiteral(".x49999"));
}

TEST_F(MainSettingsTest, MissingFileLeavesEverythingEmptyAndTheRootSelected)
{
    const WindowSet windows;
    const TForm1& form = windows.form();
    EXPECT_EQ(form.fext->count(), 0);
    EXPECT_TRUE(form.ipath->text().isEmpty());
    EXPECT_TRUE(form.opath->text().isEmpty());
    EXPECT_EQ(form.Tree->selectedPath(), QStringLiteral("/"));
    EXPECT_TRUE(m_seams.messages.isEmpty());
}

TEST_F(MainSettingsTest, CloseWritesPathsAndChecksAndKeepsTheRest)
{
    // Checked holds a line for .lmd but none for .fcs. At close the .lmd line is rewritten in
    // place and .fcs is appended, hence the order .lmd, .fcs below; All Files, unticked and
    // without a line, gets none.
    const QByteArray settings =
        iniText({"[Extensions]", "All Files=", ".fcs=", ".lmd=", "[Path]", "Input=", "[Checked]", ".lmd=1"});
    WindowSet windows(&settings);
    TForm1& form = windows.form();
    form.show();
    form.fext->item(1)->setCheckState(Qt::Checked);   // .fcs checked now
    form.fext->item(2)->setCheckState(Qt::Unchecked); // .lmd unchecked: its "1" becomes "0"
    form.opath->setText(QStringLiteral("/out put"));
    form.ipath->setText(QStringLiteral("/in"));
    // The spy has to be connected before the click, or the signal sent during the close would be
    // missed.
    QSignalSpy closed(&form, &TForm1::closed);
    QTest::mouseClick(form.BitBtn4, Qt::LeftButton);

    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form.isVisible());
    const ProfileFile written(QFile::encodeName(windows.iniFile()).toStdString());
    EXPECT_EQ(written.keyNames("Extensions"), (std::vector<std::string>{"All Files", ".fcs", ".lmd"}));
    EXPECT_EQ(written.readString("Path", "Input", "?"), "/in");
    EXPECT_EQ(written.readString("Path", "Output", "?"), "/out put");
    EXPECT_EQ(written.keyNames("Checked"), (std::vector<std::string>{".lmd", ".fcs"}));
    EXPECT_EQ(written.readString("Checked", ".lmd", "?"), "0");
    EXPECT_EQ(written.readString("Checked", ".fcs", "?"), "1");
    EXPECT_TRUE(m_seams.messages.isEmpty());

    // A second window set on the same folder shows that the stored values work as a start-up
    // state, and not just that the lines look right.
    const WindowSet again(windows.programFolder());
    EXPECT_EQ(checks(again.form()), (QList<bool>{false, true, false}));
}

TEST_F(MainSettingsTest, TicksAndUnticksOfTheFilterLastIntoTheNextStart)
{
    struct Case {
        const char* name;
        const char* stored; // the "Checked" lines before the start
        int clicked;        // the entry the user ticks or unticks
        QList<bool> next;   // the checks at the next start
        const char* line;   // the stored line of the clicked entry afterwards
    };
    // In the hexadecimal row .LMD matches .lmd and 0x1 reads as 1, so the entry starts ticked and
    // the click writes 0. A click on .fcs, entry 1, turns it on both from no line and from a
    // stored 0.
    const Case cases[] = {
        {"untick a stored tick", ".lmd=1", 2, {false, false, false}, "0"},
        {"untick a tick stored as hexadecimal", ".LMD=0x1", 2, {false, false, false}, "0"},
        {"tick an entry never stored", "", 1, {false, true, false}, "1"},
        {"tick a stored untick", ".fcs=0", 1, {false, true, false}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray settings = iniText({"[Extensions]", "All Files=", ".fcs=", ".lmd=", "[Checked]", c.stored});
        WindowSet windows(&settings);
        TForm1& form = windows.form();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        clickListCheck(*form.fext, c.clicked);
        QTest::mouseClick(form.BitBtn4, Qt::LeftButton);
        ASSERT_FALSE(form.isVisible());

        const WindowSet again(windows.programFolder());
        EXPECT_EQ(checks(again.form()), c.next);
        const ProfileFile written(QFile::encodeName(windows.iniFile()).toStdString());
        EXPECT_EQ(written.readString("Checked", again.form().fext->item(c.clicked)->text().toStdString(), "?"), c.line);
        // The entries left alone keep no line they did not have.
        EXPECT_EQ(written.readString("Checked", "All Files", "none"), "none");
    }
}

TEST_F(MainSettingsTest, CloseWithoutSettingsFileCreatesPathSectionOnly)
{
    WindowSet windows;
    windows.form().close();
    const ProfileFile written(QFile::encodeName(windows.iniFile()).toStdString());
    // Both path keys are written even though the fields are empty, whereas the filter sections
    // gain no key when the list has no entries.
    EXPECT_EQ(written.keyNames("Path"), (std::vector<std::string>{"Input", "Output"}));
    EXPECT_TRUE(written.keyNames("Checked").empty());
    EXPECT_TRUE(written.keyNames("Extensions").empty());
}

TEST_F(MainSettingsTest, UnwritableFileIsReportedAndTheWindowClosesAllTheSame)
{
    struct Case {
        const char* name;
        std::function<void(TForm1&)> close;
    };
    const Case cases[] = {
        {"Exit", [](TForm1& form) { QTest::mouseClick(form.BitBtn4, Qt::LeftButton); }},
        {"close box", [](TForm1& form) { form.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seams.messages.clear();
        QTemporaryDir folder;
        // The program folder lies one level below the temporary one, so deleting it takes away the
        // place of the settings file while QTemporaryDir keeps its own folder to clean up.
        const QString program = folder.filePath(QStringLiteral("program"));
        makeFolder(program);
        WindowSet windows(program);
        TForm1& form = windows.form();
        form.show();
        // With a row in the batch the test can tell that a failed save does not cut the close
        // short: the batch must still be emptied and closed sent once.
        form.batch->appendRow(
            std::make_unique<BatchRow>(QStringLiteral("a.fcs"), std::make_unique<TString>("/x/a.fcs")));
        ASSERT_TRUE(QDir(program).removeRecursively());
        QSignalSpy closed(&form, &TForm1::closed);
        c.close(form);

        EXPECT_EQ(m_seams.messages, QStringList{QStringLiteral("Unable to write to ") + form.IniFileName +
                                                QStringLiteral(": the settings of this session are not kept")});
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.batch->rowCount(), 0);
        EXPECT_EQ(closed.count(), 1);
    }
}

} // namespace
} // namespace vembra::app::testing
