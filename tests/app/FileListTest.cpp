// The file list's own navigation: Enter, double click, Backspace, F5, Alt+Enter, rename in place.
#include "AppTestSupport.h"

#include "app/widgets/FileProperties.h"
#include "app/widgets/ShellFileList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

// Drives the file list of a shown form with key and mouse events over a temporary folder, then
// checks the current folder, the selection, the files on disk and what the form recorded. SetUp
// makes the folders and files first, then settings whose Input path names them, then the window,
// so the list starts out in that folder. Tests pick an item through select or doubleClick and read
// the outcome from the list, the path field and the seam recorder. The members are destroyed in
// reverse order, so the windows go while the settings, the folder and the recorder still exist.
class FileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeFolder(path("inner/deeper"));
        writeFile(path("inner/run.fcs"), "x");
        writeFile(path("top.fcs"), "x");
        // The string behind c_str() is a temporary that lives only until the end of this
        // statement, which is long enough for the call to iniText.
        m_settings = iniText({"[Path]", ("Input=" + m_base.path().toStdString()).c_str()});
        m_windows = std::make_unique<WindowSet>(&m_settings);
        form().show();
        // A failure here is fatal in SetUp, so the test body is skipped rather than sending events
        // to a window that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    TForm1& form() const { return m_windows->form(); }
    ShellFileList& list() const { return *form().ilist; }
    QString path(const char* below) const { return m_base.filePath(QString::fromUtf8(below)); }

    QPoint centreOf(const char* name) const
    {
        // The search starts at row 0, wants the whole display name and stops at the first hit.
        // Without a hit, value(0) is an invalid index and the row becomes -1, so the name has to
        // be in the folder currently listed.
        const int row =
            list()
                .model()
                ->match(list().model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8(name), 1, Qt::MatchExactly)
                .value(0)
                .row();
        return list().visualRect(list().model()->index(row, 0)).center();
    }

    void select(const char* name) { list().selectPaths({path(name)}); }

    /// A click that selects the item, then the double-click event as the window system sends it.
    void doubleClick(const char* name)
    {
        const QPoint at = centreOf(name);
        // mouseClick sends only a press and a release, so the double-click event has to follow
        // separately.
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at);
        QMouseEvent event(QEvent::MouseButtonDblClick, at, list().viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so callers can check the list's folder
        // on their next line.
        QCoreApplication::sendEvent(list().viewport(), &event);
    }

    SeamRecorder m_seams;
    QTemporaryDir m_base;
    QByteArray m_settings;
    std::unique_ptr<WindowSet> m_windows;
};

TEST_F(FileListTest, EnterAndBackspaceMoveBetweenFoldersAndTheTreeFollows)
{
    select("inner");
    QTest::keyClick(list().viewport(), Qt::Key_Return);
    EXPECT_EQ(list().folder(), path("inner"));
    EXPECT_EQ(form().Tree->selectedPath(), path("inner"));
    EXPECT_EQ(form().ipath->text(), path("inner"));

    QTest::keyClick(list().viewport(), Qt::Key_Backspace);
    EXPECT_EQ(list().folder(), m_base.path());
    EXPECT_EQ(form().ipath->text(), m_base.path());
}

TEST_F(FileListTest, DoubleClickEntersAFolderAndStartsNoProgramForAFile)
{
    doubleClick("inner");
    EXPECT_EQ(list().folder(), path("inner"));
    EXPECT_EQ(form().ipath->text(), path("inner"));
    // run.fcs lies in inner, so finding its row depends on the first double click having entered
    // that folder.
    doubleClick("run.fcs");
    EXPECT_EQ(m_seams.opened, QStringList{}) << "a data file goes only to the header viewer";
    EXPECT_EQ(list().folder(), path("inner"));
}

TEST_F(FileListTest, F5ListsTheFolderAgainAndKeepsTheSelection)
{
    select("top.fcs");
    // The new file sorts between the two present items: top.fcs moves from row 1 to row 2. Finding
    // row 2 selected afterwards shows that the selection follows the file and not its row number.
    writeFile(path("later.fcs"), "x");
    QTest::keyClick(list().viewport(), Qt::Key_F5);
    ASSERT_EQ(list().itemCount(), 3);
    EXPECT_EQ(list().item(1).displayName, QStringLiteral("later.fcs"));
    ASSERT_EQ(list().selectedRows(), std::vector<int>{2});
}

TEST_F(FileListTest, AFolderThatCannotBeReadSaysWhyInTheList)
{
    EXPECT_EQ(list().readError(), "");
    list().setFolder(path("inner/deeper"));
    ASSERT_EQ(list().itemCount(), 0);
    EXPECT_EQ(list().readError(), "");
    // An empty folder and an unreadable one both give zero items. This picture of the empty case
    // is kept so that the later one can be told apart from it.
    const QImage empty = list().viewport()->grab().toImage();

    ASSERT_TRUE(QDir(path("inner/deeper")).removeRecursively());
    QTest::keyClick(list().viewport(), Qt::Key_F5);
    EXPECT_EQ(list().itemCount(), 0);
    EXPECT_EQ(list().readError(), "Cannot read folder " + path("inner/deeper") + ": No such file or directory");
    EXPECT_NE(list().viewport()->grab().toImage(), empty) << "the reason is drawn where the items would stand";

    // With the folder back in place, the next listing has to clear the old reason as well.
    makeFolder(path("inner/deeper"));
    QTest::keyClick(list().viewport(), Qt::Key_F5);
    EXPECT_EQ(list().readError(), "");
}

TEST_F(FileListTest, AltEnterShowsThePropertiesOfTheSelectedItem)
{
    select("top.fcs");
    QString title;
    // The callback runs during the key click below. If no dialog came up, title would stay empty
    // and the comparison after the click would fail, even though the check inside the callback
    // never ran.
    m_seams.answer = [&](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<FileProperties*>(&dialog), nullptr);
        title = dialog.windowTitle();
        return int(QDialog::Accepted);
    };
    QTest::keyClick(list().viewport(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(title, QStringLiteral("Properties of top.fcs"));
}

TEST_F(FileListTest, RenameInPlaceRenamesTheFileOrSaysWhyNot)
{
    struct Case {
        const char* name;
        const char* newName;
        bool renamed;
    };
    writeFile(path("taken.fcs"), "x");
    const Case cases[] = {
        {"free name", "renamed.fcs", true},
        {"name of an existing file", "taken.fcs", false},
        {"name with a separator", "a/b.fcs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seams.messages.clear();
        // The cases build on each other: the first turns top.fcs into renamed.fcs, so the later
        // ones find top.fcs gone and start from renamed.fcs.
        const QString from = QFileInfo(path("top.fcs")).exists() ? path("top.fcs") : path("renamed.fcs");
        const int row = list()
                            .model()
                            ->match(list().model()->index(0, 0), Qt::ToolTipRole, from, 1, Qt::MatchExactly)
                            .value(0)
                            .row();
        // setData with its default edit role is the call an item view's editor makes when it
        // commits, so no editor has to be opened.
        const bool done = list().model()->setData(list().model()->index(row, 0), QString::fromUtf8(c.newName));
        EXPECT_EQ(done, c.renamed);
        // Both halves are needed: taken.fcs exists before its case starts, so only the source file
        // still being there shows that nothing was renamed.
        EXPECT_EQ(QFileInfo(path(c.newName)).exists() && !QFileInfo(from).exists(), c.renamed);
        EXPECT_EQ(m_seams.messages.size(), c.renamed ? 0 : 1);
        if (!c.renamed) {
            // Only the start of the message is compared; the reason after the colon is left open.
            EXPECT_TRUE(m_seams.messages.value(0).startsWith(
                QStringLiteral("Unable to rename \"%1\" to \"%2\": ")
                    .arg(QFileInfo(from).fileName(), QString::fromUtf8(c.newName))))
                << m_seams.messages.value(0).toStdString();
        }
    }
    EXPECT_EQ(readFile(path("taken.fcs")), "x");
}

} // namespace
} // namespace vembra::app::testing
