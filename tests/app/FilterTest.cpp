// The extension filter: ExtensionAllowed over names and filter states, and the file list it limits.
#include "AppTestSupport.h"

#include "app/widgets/BatchList.h"
#include "app/widgets/ShellFileList.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

/// Filter entries as "text" or "text*" for a checked one.
void setFilter(TForm1& form, const QStringList& entries)
{
    // While the entries are rebuilt, the widget's signals stay blocked, so no connected handler
    // runs on a half-filled list.
    const QSignalBlocker quiet(form.fext);
    form.fext->clear();
    for (QString text : entries) {
        const bool checked = text.endsWith('*');
        // Only the one marking star is cut off: ".fcs*" becomes a checked entry ".fcs".
        if (checked)
            text.chop(1);
        // Passing the list as parent appends the item and hands its ownership to the list, so
        // entries keep the order of the argument.
        auto* entry = new QListWidgetItem(text, form.fext);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

TEST(ExtensionAllowedTest, FollowsTheFilterEntries)
{
    struct Case {
        QStringList filter;
        const char* name;
        bool allowed;
    };
    const QStringList usual{"All Files", ".fcs*", ".lmd"};
    // The rows fix these rules: no entries at all let every name through, and so does a checked
    // entry 0. Otherwise the extension, taken from the last dot of the last path part and put in
    // lower case, must equal the text of a checked entry. "/data/run7.Fcs" gives ".fcs" and
    // passes; an entry ".FCS" matches neither "a.FCS" nor "a.fcs", since the entry itself is not
    // lowered.
    const Case cases[] = {
        {{}, "a.txt", true},
        {{}, "noext", true},
        {{"All Files*", ".fcs", ".lmd"}, "a.txt", true},
        {{"All Files*"}, "noext", true},
        {{"All Files", ".fcs", ".lmd"}, "a.fcs", false},
        {{"All Files"}, "a.fcs", false},
        {usual, "a.fcs", true},
        {usual, "A.FCS", true},
        {usual, "/data/run7.Fcs", true},
        {usual, "a.fcs.bak", false},
        {usual, "noext", false},
        {usual, "a.lmd", false},
        {usual, "/data/dir.fcs/noext", false},
        {usual, "/data.fcs/", false},
        {{"All Files", ".FCS*"}, "a.FCS", false},
        {{"All Files", ".FCS*"}, "a.fcs", false},
        {{"All Files", "fcs*"}, "a.fcs", false},
        {{"All Files", ".*"}, "name.", true},
        {{"All Files", ".*"}, "name", false},
        {{".fcs*", ".lmd*"}, "a.txt", true}, // entry 0 is the all-files switch, whatever its text
        {{".fcs", ".lmd*"}, "a.fcs", false},
        {{".fcs", ".lmd*"}, "a.lmd", true},
    };
    SeamRecorder seams;
    WindowSet windows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.join(',').toStdString() + " / " + c.name);
        // One form serves all cases; each call replaces the whole filter, so no entry carries over
        // from the case before.
        setFilter(windows.form(), c.filter);
        EXPECT_EQ(windows.form().ExtensionAllowed(c.name), c.allowed);
    }
}

// Sets up a folder whose names differ in case, extension and hidden state, with a filter that has
// only .fcs checked. The window is created but not shown; a test that clicks in it has to show it
// first.
class FileListFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.fcs", "B.FCS", "c.lmd", "notes.txt", "noext", ".hidden.fcs"})
            writeFile(m_data.filePath(QString::fromLatin1(name)), "x");
        // The folder's name ends in an extension the filter rejects, so seeing it listed shows
        // that folders are not filtered.
        makeFolder(m_data.filePath(QStringLiteral("sub.txt")));
        m_settings = iniText({"[Extensions]", "All Files=", ".fcs=", "[Checked]", ".fcs=1", "[Path]",
                              ("Input=" + m_data.path().toStdString()).c_str()});
        m_windows = std::make_unique<WindowSet>(&m_settings);
    }

    QStringList listed() const
    {
        // Names are collected in row order, so comparing the result checks the sorting as well as
        // the filter.
        QStringList names;
        const ShellFileList& list = *m_windows->form().ilist;
        for (int row = 0; row < list.itemCount(); ++row)
            names.append(list.item(row).displayName);
        return names;
    }

    void clickCheckBox(int entry) { clickListCheck(*m_windows->form().fext, entry); }

    SeamRecorder m_seams;
    QTemporaryDir m_data;
    QByteArray m_settings;
    std::unique_ptr<WindowSet> m_windows;
};

TEST_F(FileListFilterTest, ListShowsFoldersAndTheFilesTheFilterLetsThrough)
{
    EXPECT_EQ(m_windows->form().ilist->folder(), m_data.path());
    // Folders come first, then files without regard to case: by character code, B.FCS would stand
    // before a.fcs.
    EXPECT_EQ(listed(), (QStringList{"sub.txt", ".hidden.fcs", "a.fcs", "B.FCS"}));
}

TEST_F(FileListFilterTest, TogglingAnEntryListsTheFolderAgainAndKeepsTheBatch)
{
    TForm1& form = m_windows->form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ilist->selectPaths({m_data.filePath(QStringLiteral("a.fcs"))});
    form.SpeedButton3Click();
    ASSERT_EQ(form.batch->rowCount(), 1);

    // Checking entry 0 overrides the extension entries, so c.lmd, noext and notes.txt join the
    // list while .fcs stays checked.
    clickCheckBox(0);
    ASSERT_EQ(form.fext->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(listed(), (QStringList{"sub.txt", ".hidden.fcs", "a.fcs", "B.FCS", "c.lmd", "noext", "notes.txt"}));
    clickCheckBox(0);
    // Now neither entry is checked, which leaves only the folder. The batch still holds its row
    // for a.fcs, although that file is no longer listed.
    clickCheckBox(1);
    EXPECT_EQ(listed(), QStringList{"sub.txt"});
    EXPECT_EQ(form.batch->rowCount(), 1);
}

} // namespace
} // namespace vembra::app::testing
