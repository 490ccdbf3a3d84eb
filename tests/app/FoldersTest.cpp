// Folder navigation: ipath following the tree, the output-folder dialog and Refresh.
#include "AppTestSupport.h"

#include "app/main/SelectPath.h"
#include "app/widgets/ChangeNotifier.h"
#include "app/widgets/FolderTreeModel.h"
#include "app/widgets/ShellFileList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vembra::app::testing {
namespace {

// Drives the main window and its output-folder dialog over a temporary folder tree, and checks
// that the path label, file list, edit box and folder trees agree after clicks, keys, Refresh and
// change notices. SetUp writes the folders and the settings before it creates the windows, so the
// tests here begin with Data/Sub selected. Dialog tests install an answer that runs while the
// dialog is shown, then compare what the main window took over. FolderChangesTest adds a tree
// scrolled down to Database, so that changes happen above its first visible line.
// ChangeNotifierTest leaves the windows out and checks when the notifier raises change().
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Data is also the beginning of the name Database, so a path comparison that ignored the
        // separator would mix the two up. The nested entries create their parents as well.
        for (const char* folder : {"Data/Sub/Deep", "Database/x", "Other"})
            makeFolder(path(folder));
        writeFile(path("plain.txt"), "x");
        // Input makes Data/Sub the start-up selection. The temporary string behind c_str() lives
        // until the end of this statement, long enough for iniText to read it.
        m_settings = iniText({"[Path]", ("Input=" + path("Data/Sub").toStdString()).c_str()});
        m_windows = std::make_unique<WindowSet>(&m_settings);
        form().show();
        // Clicks and row rectangles need a window that is really on screen. A failure here ends
        // SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    TForm1& form() const { return m_windows->form(); }
    Tnewf& newf() const { return m_windows->newf(); }
    // Turns a name below the temporary folder into a full path. Nothing checks that it exists, so
    // it also serves for folders still to be made and for prefixes such as path("Filler") + "7".
    QString path(const char* below) const { return m_base.filePath(QString::fromUtf8(below)); }

    /// Opens the dialog with "..." and runs answer while it is shown; returns its result.
    int openDialog(const std::function<void(Tnewf&)>& answer)
    {
        // The answer is captured by value because the recorder keeps this function after
        // openDialog has returned. The answer itself must close the dialog, by OK, Cancel or
        // Escape, as the result is read right after it.
        m_seams.answer = [&, answer](QDialog& dialog) {
            EXPECT_EQ(&dialog, &newf());
            EXPECT_TRUE(dialog.isVisible());
            answer(newf());
            return dialog.result();
        };
        // The dialog object is used again for each opening, so its last result would still be
        // there. -1 is neither Accepted nor Rejected, so a click that opens no dialog cannot pass
        // for either.
        newf().setResult(-1);
        QTest::mouseClick(form().SpeedButton2, Qt::LeftButton);
        return newf().result();
    }

    static void confirm(Tnewf& dialog, const QString& name)
    {
        // Replaces the whole text at once, without key events. A null name leaves the edit box
        // empty, which is how the empty-name test gets its input.
        dialog.fname->setText(name);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    }

    /// Clicks the folder's line in the tree, as a user does.
    static void clickFolder(ShellFolderTree& tree, const QString& folder)
    {
        const QModelIndex node = tree.folders().findFilled(folder);
        // A folder the tree has not read yet gives an invalid index. The assertion leaves only
        // this helper, so the calling test goes on and reports its own failures too.
        ASSERT_TRUE(node.isValid()) << folder.toStdString();
        // A row outside the view has its rectangle outside the viewport, and a click there would
        // reach no folder.
        tree.scrollTo(node);
        // The visible part of its line: a long name may reach beyond the view's right edge.
        const QRect shown = tree.visualRect(node) & tree.viewport()->rect();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, shown.center());
    }

    /// One move of the user in a folder tree and the folder it selects.
    struct Move {
        // Labels the trace of a failing step. It is a plain pointer that owns nothing, so it has
        // to be a string literal.
        const char* name;
        std::function<void(ShellFolderTree&)> act;
        // Full path expected after the move. For a key that only expands a folder, it is the
        // folder that was selected already.
        QString selected;
    };

    /// A click on a folder, or a key press.
    Move click(const char* folder) const
    {
        const QString target = path(folder);
        // The target is copied into the function, since the move runs long after click() has
        // returned.
        return {folder, [target](ShellFolderTree& tree) { clickFolder(tree, target); }, target};
    }
    Move key(const char* name, Qt::Key key, const char* selected) const
    {
        // What a key selects depends on the current folder and on which folders are open, so a key
        // move is only right at its place in the table.
        return {name, [key](ShellFolderTree& tree) { QTest::keyClick(&tree, key); }, path(selected)};
    }

    /// The names the file list shows.
    QStringList listed() const
    {
        QStringList names;
        // Names come in row order, so comparing the result also checks the sorting of the list.
        for (int row = 0; row < form().ilist->itemCount(); ++row)
            names.append(form().ilist->item(row).displayName);
        return names;
    }

    /// Waits for the change notifier's next change, brought about by a new folder below.
    void awaitChangeNotice(const char* newFolder)
    {
        // The spy has to exist before the folder is made. File system events are delivered by the
        // event loop, which runs again inside wait(), so the notice cannot slip through between
        // the two lines.
        QSignalSpy notices(form().ShellChangeNotifier1, &ChangeNotifier::change);
        makeFolder(path(newFolder));
        ASSERT_TRUE(notices.wait(5000));
    }

    // Members are destroyed in reverse order: first the windows, then the settings they were given
    // a pointer to, then the folder on disk, and the recorder last. Keep this order when adding
    // members.
    SeamRecorder m_seams;
    QTemporaryDir m_base;
    QByteArray m_settings;
    // Created in SetUp rather than with the fixture, because the settings text has to be complete
    // first.
    std::unique_ptr<WindowSet> m_windows;
};

TEST_F(FoldersTest, InputPathAndFileListFollowTheTree)
{
    EXPECT_EQ(form().ipath->text(), path("Data/Sub"));
    EXPECT_EQ(form().ilist->folder(), path("Data/Sub"));
    // This is the base folder, the grandparent of the start-up selection. It is selected by a call
    // and not by input, so label and list must follow the selection itself and not just mouse or
    // key events.
    const QModelIndex other = form().Tree->folders().findFilled(m_base.path());
    form().Tree->selectNode(other);
    EXPECT_EQ(form().ipath->text(), m_base.path());
    EXPECT_EQ(form().ilist->folder(), m_base.path());
}

TEST_F(FoldersTest, InputPathAndFileListFollowClicksAndKeysInTheTree)
{
    // Each folder gets a file with a name of its own, so a list that stayed behind at Other would
    // show other.fcs instead of deep.fcs.
    writeFile(path("Other/other.fcs"), "x");
    writeFile(path("Data/Sub/Deep/deep.fcs"), "x");
    // Data is expanded and Data/Sub selected by the start-up; Data/Sub is still collapsed.
    const Move moves[] = {
        click("Other"),
        click("Database"),
        key("Up to the last child of Data", Qt::Key_Up, "Data/Sub"),
        key("Right expands Data/Sub", Qt::Key_Right, "Data/Sub"),
        key("Right again enters it", Qt::Key_Right, "Data/Sub/Deep"),
        key("Down leaves it", Qt::Key_Down, "Database"),
        click("Data/Sub/Deep"),
    };
    ShellFolderTree& tree = *form().Tree;
    // The moves build on each other. With Data open, Up from Database lands on Data/Sub; the first
    // Right only opens it, the second steps into Deep; Down from Deep goes to the next line, which
    // is Database again.
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        move.act(tree);
        EXPECT_EQ(tree.selectedPath(), move.selected);
        EXPECT_EQ(form().ipath->text(), move.selected);
        EXPECT_EQ(form().ilist->folder(), move.selected);
    }
    EXPECT_EQ(listed(), QStringList{QStringLiteral("deep.fcs")});

    // Neither a Refresh nor a change notice moves the list afterwards.
    QTest::mouseClick(form().BitBtn5, Qt::LeftButton);
    // Later is made beside Deep and not inside it, so the notice rebuilds the tree while the
    // listing of the shown folder has to stay as it was.
    awaitChangeNotice("Data/Sub/Later");
    EXPECT_EQ(form().ipath->text(), path("Data/Sub/Deep"));
    EXPECT_EQ(form().ilist->folder(), path("Data/Sub/Deep"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("deep.fcs")});
}

TEST_F(FoldersTest, EditBoxFollowsClicksAndKeysInTheDialogsTree)
{
    form().opath->setText(path("Other"));
    // Database starts closed, so Down passes over x and reaches Other, and Up returns. Only after
    // the first Right does x have a line that the second Right can enter.
    const Move moves[] = {
        click("Data"),
        click("Database"),
        key("Down", Qt::Key_Down, "Other"),
        key("Up", Qt::Key_Up, "Database"),
        key("Right expands Database", Qt::Key_Right, "Database"),
        key("Right again enters it", Qt::Key_Right, "Database/x"),
    };
    // All the moves run during one opening of the dialog, since each key starts from the selection
    // the move before it left.
    openDialog([&](Tnewf& dialog) {
        for (const Move& move : moves) {
            SCOPED_TRACE(move.name);
            move.act(*dialog.otree);
            EXPECT_EQ(dialog.otree->selectedPath(), move.selected);
            EXPECT_EQ(dialog.fname->text(), move.selected);
        }
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    // OK hands over the edit box, which the last key move had set to Database/x.
    EXPECT_EQ(form().opath->text(), path("Database/x"));
}

// Opens the same dialog object three times: a typed path after a click, a click alone, then a path
// typed after a Refresh. A selection or text left from an earlier round must not replace what is
// typed in the last one.
TEST_F(FoldersTest, OkTakesTheTypedPathAfterEarlierOksAndRefreshes)
{
    form().opath->setText(path("Other"));
    openDialog([&](Tnewf& dialog) {
        clickFolder(*dialog.otree, path("Data"));
        confirm(dialog, path("Data/first"));
    });
    openDialog([&](Tnewf& dialog) {
        clickFolder(*dialog.otree, path("Other"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(form().opath->text(), path("Other"));
    QTest::mouseClick(form().BitBtn5, Qt::LeftButton);

    openDialog([&](Tnewf& dialog) {
        clickFolder(*dialog.otree, path("Data"));
        dialog.fname->clear();
        // The click has put Data's path into the box, so it is cleared first. The keys are sent
        // one by one, as typing does, where setText would raise no key events.
        QTest::keyClicks(dialog.fname, path("Data/typed"));
        // A change in a watched folder rebuilds the dialog's tree while the dialog is open.
        awaitChangeNotice("Other/elsewhere");
        EXPECT_EQ(dialog.fname->text(), path("Data/typed"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(form().opath->text(), path("Data/typed"));
    EXPECT_TRUE(QFileInfo(path("Data/typed")).isDir());
    EXPECT_TRUE(QFileInfo(path("Data/first")).isDir());
    // A folder that could not be created would leave a message here, as the empty-name test shows.
    EXPECT_TRUE(m_seams.messages.isEmpty());
}

TEST_F(FoldersTest, DialogOpensAtTheOutputPath)
{
    struct Case {
        const char* name;
        QString output;
        QString selected;
    };
    // An empty path selects the root. For Database/x/new/ the tree falls back to Database/x, the
    // nearest folder that exists, while title and edit box keep the text unchanged, trailing
    // separator included.
    const Case cases[] = {
        {"empty output path", QString(), QStringLiteral("/")},
        {"existing folder", path("Database/x"), path("Database/x")},
        {"missing folder", path("Database/x/new/"), path("Database/x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().opath->setText(c.output);
        // Filled while the dialog is open and compared after it has closed, so the checks see what
        // the user saw before Cancel.
        QString title, typed, selected;
        openDialog([&](Tnewf& dialog) {
            title = dialog.windowTitle();
            typed = dialog.fname->text();
            selected = dialog.otree->selectedPath();
            QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(title, QStringLiteral("Parent Folder = ") + c.output);
        EXPECT_EQ(typed, c.output);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(form().opath->text(), c.output);
    }
}

TEST_F(FoldersTest, ClickedFolderGoesToTheEditBoxAndCancelKeepsTheOutputPath)
{
    form().opath->setText(path("Other"));
    const int result = openDialog([&](Tnewf& dialog) {
        dialog.otree->selectNode(dialog.otree->folders().findFilled(path("Data")));
        EXPECT_EQ(dialog.fname->text(), path("Data"));
        // By now the edit box holds Data, so the unchanged output path below shows that only
        // accepting the dialog copies the text over.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(form().opath->text(), path("Other"));
}

TEST_F(FoldersTest, OkSetsTheOutputPathAndCreatesTheMissingFolders)
{
    struct Case {
        const char* name;
        QString typed;
        // Empty when no folder may be created, which also skips the two checks on it below.
        QString created;
        QString shown; // the outermost new folder, which the rebuilt tree reads
        // Whether accepting the dialog makes the main window's tree raise change().
        bool rebuilt;
    };
    // Data/three// creates Data/three, yet the output path keeps both separators. An existing
    // folder still rebuilds the tree, while a plain file of that name is accepted without a
    // rebuild, a message or any change to the file. For Data/one/two the tree is asked for
    // Data/one, because Data is open but Data/one is not.
    const Case cases[] = {
        {"two missing folders", path("Data/one/two"), path("Data/one/two"), path("Data/one"), true},
        {"trailing separator kept as typed", path("Data/three//"), path("Data/three"), path("Data/three"), true},
        {"existing folder", path("Other"), path("Other"), path("Other"), true},
        {"existing plain file", path("plain.txt"), QString(), QString(), false},
    };
    form().Tree->scrollToTop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case starts counting at zero, so a rebuild from an earlier case is
        // not counted again.
        QSignalSpy treeChanges(form().Tree, &ShellFolderTree::change);
        const int result = openDialog([&](Tnewf& dialog) { confirm(dialog, c.typed); });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(form().opath->text(), c.typed);
        if (!c.created.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.created).isDir());
            // The rebuilt tree shows the new folder, since the tree was scrolled to its top.
            EXPECT_TRUE(form().Tree->folders().findFilled(c.shown).isValid());
        }
        // One rebuild may raise the signal more than once, so only whether it came at all is
        // compared.
        EXPECT_EQ(treeChanges.count() > 0, c.rebuilt);
    }
    EXPECT_TRUE(QFileInfo(path("plain.txt")).isFile());
    EXPECT_TRUE(m_seams.messages.isEmpty());
}

TEST_F(FoldersTest, EmptyNameIsAnErrorAfterTheOutputPathWasEmptied)
{
    form().opath->setText(path("Other"));
    // The order shows in the outcome: the empty text has already replaced Other when creating the
    // folder fails, and the dialog still counts as accepted with exactly one message.
    const int result = openDialog([&](Tnewf& dialog) { confirm(dialog, QString()); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form().opath->text(), QString());
    EXPECT_EQ(m_seams.messages, QStringList{QStringLiteral("Unable to create directory")});
}

TEST_F(FoldersTest, RefreshKeepsExpansionsAndSelectionAndReadsNewFolders)
{
    ShellFolderTree& tree = *form().Tree;
    tree.expandNode(tree.folders().findFilled(path("Database")));
    tree.scrollToTop();
    // Taken before the folders change on disk. The lists are compared whole, so Refresh may
    // neither close a folder nor open an additional one.
    const QStringList expanded = tree.expandedPaths();
    makeFolder(path("Data/Fresh"));
    makeFolder(path("Database/y"));

    QTest::mouseClick(form().BitBtn5, Qt::LeftButton);
    EXPECT_EQ(tree.expandedPaths(), expanded);
    EXPECT_EQ(tree.selectedPath(), path("Data/Sub"));
    EXPECT_EQ(form().ipath->text(), path("Data/Sub"));
    // Both new folders lie in open folders, Data from the start-up and Database from above, so
    // each must have a row after Refresh.
    EXPECT_TRUE(tree.folders().findFilled(path("Data/Fresh")).isValid());
    EXPECT_TRUE(tree.folders().findFilled(path("Database/y")).isValid());
}

TEST_F(FoldersTest, RefreshOfAGoneSelectionSelectsItsParent)
{
    ASSERT_TRUE(QDir(path("Data/Sub")).removeRecursively());
    form().Tree->scrollToTop();
    // Nothing returns to the event loop between the removal and this direct call, so the outcome
    // is that of Refresh and not of a change notice.
    form().BitBtn5Click();
    EXPECT_EQ(form().Tree->selectedPath(), path("Data"));
    EXPECT_EQ(form().ipath->text(), path("Data"));
    EXPECT_FALSE(form().Tree->folders().findFilled(path("Data/Sub")).isValid());
}

TEST_F(FoldersTest, RefreshRebuildsFromTheFirstVisibleFolderOnly)
{
    // A tree of its own, apart from the main window and its notifier, so nothing but the call
    // below rebuilds it. It is kept only 60 pixels high so that it can scroll Data up to its first
    // line.
    ShellFolderTree tree;
    tree.resize(200, 60);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // SelectPath takes the path as bytes in the file system's encoding, hence encodeName instead
    // of a plain conversion.
    SelectPath(tree, QFile::encodeName(path("Data/Sub")).toStdString());
    tree.expandNode(tree.folders().findFilled(path("Database")));
    const QModelIndex data = tree.folders().findFilled(path("Data"));
    tree.scrollTo(data, QAbstractItemView::PositionAtTop);
    // Without this the test would prove nothing: if the tree could not scroll far enough, the
    // rebuild would start higher up and read Database as well.
    ASSERT_EQ(tree.topVisibleNode(), data);
    makeFolder(path("Data/Later"));
    makeFolder(path("Database/Later"));

    // Reads again only the given folder and what lies below it. Database is open too, but it is a
    // sibling of Data, so its new folder stays unknown.
    tree.rebuildNode(tree.topVisibleNode());
    EXPECT_TRUE(tree.folders().findFilled(path("Data/Later")).isValid());
    EXPECT_FALSE(tree.folders().findFilled(path("Database/Later")).isValid());
    // Compared by path, because an index taken before the rebuild must not be used after the model
    // has changed.
    EXPECT_EQ(tree.folders().path(tree.topVisibleNode()), path("Data"));
    EXPECT_EQ(tree.selectedPath(), path("Data/Sub"));
}

TEST_F(FoldersTest, ChangeNotifierWatchesTheShownFoldersAndRefreshes)
{
    // Covers the chain from the root down to the selected folder.
    const QStringList watched = form().ShellChangeNotifier1->watched();
    EXPECT_TRUE(watched.contains(path("Data/Sub")));
    EXPECT_TRUE(watched.contains(path("Data")));
    EXPECT_TRUE(watched.contains(QStringLiteral("/")));

    form().Tree->scrollToTop();
    QSignalSpy changes(form().ShellChangeNotifier1, &ChangeNotifier::change);
    makeFolder(path("Data/Appeared"));
    writeFile(path("Data/Sub/appeared.fcs"), "x");
    // Both changes are on disk before the event loop runs again, so the refresh that comes with
    // the first notice already finds the two of them.
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_TRUE(form().Tree->folders().findFilled(path("Data/Appeared")).isValid());
    EXPECT_EQ(form().Tree->selectedPath(), path("Data/Sub"));
    EXPECT_EQ(form().ilist->item(form().ilist->itemCount() - 1).displayName, QStringLiteral("appeared.fcs"));
}

/// Clicks the expand mark of a folder's line, as a user opens or closes it.
void clickExpandMark(ShellFolderTree& tree, const QString& folder)
{
    const QModelIndex node = tree.folders().findFilled(folder);
    ASSERT_TRUE(node.isValid()) << folder.toStdString();
    tree.scrollTo(node);
    const QRect line = tree.visualRect(node);
    // The mark is drawn in the indentation to the left of the row's rectangle. With a row starting
    // at x = 60 and an indentation of 20, the click goes to x = 50, the middle of the mark's
    // column.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      QPoint(line.left() - tree.indentation() / 2, line.center().y()));
}

/// The names of a folder's rows in the tree, as read so far.
QStringList rowsOf(const ShellFolderTree& tree, const QString& folder)
{
    const FolderTreeModel& model = tree.folders();
    const QModelIndex node = model.findFilled(folder);
    QStringList names;
    // Asks the model and never the disk, so a stale row shows up in a comparison. An invalid index
    // stands for the top level in Qt models, so look up only folders the tree has read.
    for (int row = 0; row < model.rowCount(node); ++row)
        names.append(model.index(row, 0, node).data().toString());
    return names;
}

/// The main window's tree scrolled down to Database, so that the base folder, Data and
/// Data/Sub lie above its first visible line; Data/Sub is expanded.
class FolderChangesTest : public FoldersTest {
protected:
    void SetUp() override
    {
        FoldersTest::SetUp();
        // Enough folders below Database that it can stand in the first line.
        for (int filler = 0; filler < 40; ++filler)
            makeFolder(path("Filler") + QString::number(filler));
        // The fillers were made after the tree had read the base folder. They need rows before
        // Database can be scrolled to the first line.
        refreshWhole();
        form().Tree->expandNode(form().Tree->folders().findFilled(path("Data/Sub")));
        scrollToDatabase();
        // Keeps the pause after a notice very short, so a notice held back from one round does not
        // delay the next.
        form().ShellChangeNotifier1->setQuietInterval(std::chrono::milliseconds(1));
    }

    /// Refresh with the tree at its top, which reads the whole tree again.
    void refreshWhole()
    {
        form().Tree->scrollToTop();
        QTest::mouseClick(form().BitBtn5, Qt::LeftButton);
    }

    void scrollToDatabase()
    {
        ShellFolderTree& tree = *form().Tree;
        tree.scrollTo(tree.folders().findFilled(path("Database")), QAbstractItemView::PositionAtTop);
        // The tests of this fixture rest on this: Data and Data/Sub must be above the first line
        // when the change happens.
        ASSERT_EQ(tree.folders().path(tree.topVisibleNode()), path("Database"));
    }

    /// How the tree learns of a change: a click on Refresh's place, or the change notifier.
    struct Trigger {
        const char* name;
        // Receives the change as a function because the order differs: Refresh is clicked after
        // the change, while the spy for a notice must be in place before it.
        std::function<void(FolderChangesTest&, const std::function<void()>&)> run;
    };
    static std::vector<Trigger> triggers()
    {
        return {
            {"Refresh",
             [](FolderChangesTest& test, const std::function<void()>& change) {
                 change();
                 QTest::mouseClick(test.form().BitBtn5, Qt::LeftButton);
             }},
            {"change notice",
             [](FolderChangesTest& test, const std::function<void()>& change) {
                 QSignalSpy notices(test.form().ShellChangeNotifier1, &ChangeNotifier::change);
                 change();
                 ASSERT_TRUE(notices.wait(5000));
             }},
        };
    }

    // Works on full paths, so the current directory plays no part. The assertion is allowed here
    // because the function returns void.
    static void rename(const QString& from, const QString& to) { ASSERT_TRUE(QDir().rename(from, to)); }
};

TEST_F(FolderChangesTest, TreeShowsFoldersCreatedRemovedAndRenamedAboveItsFirstLine)
{
    int round = 0;
    for (const Trigger& trigger : triggers()) {
        SCOPED_TRACE(trigger.name);
        // Keeps the rounds apart. Round 0 makes NewA0 and removes Filler0, Filler10 and Filler20;
        // round 1 makes NewA1 and removes Filler1, Filler11 and Filler21.
        const QString tag = QString::number(round++);
        trigger.run(*this, [&] {
            for (const char* run : {"NewA", "NewB", "NewC"})
                makeFolder(path(run) + tag);
            makeFolder(path("Data/Sub/Inner") + tag);
            rename(path("Other"), path("Renamed") + tag);
            for (const char* run : {"Filler", "Filler1", "Filler2"})
                ASSERT_TRUE(QDir(path(run) + tag).removeRecursively());
        });
        ShellFolderTree& tree = *form().Tree;
        const QStringList base = rowsOf(tree, m_base.path());
        // The expected rows are read from disk, since the folders of earlier rounds remain. Filter
        // and sorting have to match those of the tree: hidden folders included, case ignored.
        EXPECT_EQ(base,
                  QDir(m_base.path())
                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
        EXPECT_TRUE(base.contains(QStringLiteral("NewB") + tag));
        EXPECT_TRUE(base.contains(QStringLiteral("Renamed") + tag));
        EXPECT_FALSE(base.contains(QStringLiteral("Other")));
        EXPECT_FALSE(base.contains(QStringLiteral("Filler") + tag));
        EXPECT_TRUE(rowsOf(tree, path("Data/Sub")).contains(QStringLiteral("Inner") + tag));
        // The folders kept keep their expansion and the selection; the first line stays.
        EXPECT_TRUE(tree.isExpanded(tree.folders().findFilled(path("Data/Sub"))));
        EXPECT_EQ(tree.selectedPath(), path("Data/Sub"));
        EXPECT_EQ(form().ipath->text(), path("Data/Sub"));
        EXPECT_EQ(tree.folders().path(tree.topVisibleNode()), path("Database"));
        // Gives Other its name back so that the next round can rename it again. The whole refresh
        // reads this and leaves the tree at its top, so it has to be scrolled down once more.
        rename(path("Renamed") + tag, path("Other"));
        refreshWhole();
        scrollToDatabase();
    }
}

TEST_F(FolderChangesTest, PathLabelFollowsWhenTheShownFolderGoes)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList dataRows; // Data's rows afterwards
    };
    // A renamed folder is not followed to its new name: in both cases the selection falls back to
    // the parent, Data.
    const Case cases[] = {
        {"renamed", [this] { rename(path("Data/Sub"), path("Data/Moved")); }, {QStringLiteral("Moved")}},
        {"removed", [this] { ASSERT_TRUE(QDir(path("Data/Sub")).removeRecursively()); }, {}},
    };
    for (const Trigger& trigger : triggers())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(trigger.name) + ", " + c.name);
            makeFolder(path("Data/Sub"));
            // Undoes the renaming of an earlier run. Removing a folder that does not exist counts
            // as success, so the first run passes too.
            ASSERT_TRUE(QDir(path("Data/Moved")).removeRecursively());
            refreshWhole();
            // The run before left the selection on Data, so it is put back on the folder that is
            // about to go.
            form().Tree->selectNode(form().Tree->folders().findFilled(path("Data/Sub")));
            scrollToDatabase();

            trigger.run(*this, c.change);
            EXPECT_EQ(rowsOf(*form().Tree, path("Data")), c.dataRows);
            EXPECT_EQ(form().Tree->selectedPath(), path("Data"));
            EXPECT_EQ(form().ipath->text(), path("Data"));
            EXPECT_EQ(form().ilist->folder(), path("Data"));
        }
}

TEST_F(FoldersTest, FolderOpenedAgainShowsWhatChangedWhileItWasClosed)
{
    ShellFolderTree& tree = *form().Tree;
    clickExpandMark(tree, path("Database"));
    ASSERT_TRUE(tree.isExpanded(tree.folders().findFilled(path("Database"))));
    // Opening and closing once makes the tree read Database with its x, so there are old rows that
    // the second opening has to replace.
    clickExpandMark(tree, path("Database"));
    ASSERT_FALSE(tree.isExpanded(tree.folders().findFilled(path("Database"))));
    // Closed, the folder is no longer watched.
    EXPECT_FALSE(form().ShellChangeNotifier1->watched().contains(path("Database")));
    makeFolder(path("Database/y"));
    ASSERT_TRUE(QDir(path("Database/x")).removeRecursively());

    clickExpandMark(tree, path("Database"));
    EXPECT_EQ(rowsOf(tree, path("Database")), QStringList{QStringLiteral("y")});
    // A click on the mark opens the folder without selecting it, so label and selection stay at
    // Data/Sub.
    EXPECT_EQ(tree.selectedPath(), path("Data/Sub"));
    EXPECT_EQ(form().ipath->text(), path("Data/Sub"));
}

/// A notifier on a folder of its own, and a second watcher on the same folder that tells the
/// test when a change has reached the program.
class ChangeNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_notifier.watch({m_folder.path()});
        m_probe.addPath(m_folder.path());
        QObject::connect(&m_notifier, &ChangeNotifier::change, [this] { onChange(); });
    }

    /// Creates a file in the watched folder and waits until the change has been seen.
    void changeFolder()
    {
        QSignalSpy seen(&m_probe, &QFileSystemWatcher::directoryChanged);
        // The counter gives file0, file1 and so on. Only a new entry changes the directory;
        // writing the same file again might raise no directoryChanged.
        writeFile(m_folder.filePath(QStringLiteral("file%1").arg(m_files++)), "x");
        ASSERT_TRUE(seen.wait(5000));
        QTest::qWait(50); // the notifier's own watcher reads the same event
    }

    std::function<void()> m_handler; // runs inside every change()
    int m_changes = 0;
    int m_nested = 0; // change() raised while a handler still ran

    ChangeNotifier m_notifier;

private:
    void onChange()
    {
        // The flag is still set if change() arrives while a handler runs its own event loop, and
        // that is what counts as nested.
        m_nested += m_inHandler ? 1 : 0;
        // Counted before the handler runs, so a handler sees the number of its own call, 1 in the
        // first.
        ++m_changes;
        m_inHandler = true;
        if (m_handler)
            m_handler();
        m_inHandler = false;
    }

    QTemporaryDir m_folder;
    QFileSystemWatcher m_probe;
    int m_files = 0;
    bool m_inHandler = false;
};

TEST_F(ChangeNotifierTest, ChangesAfterAChangeWaitForTheQuietInterval)
{
    // An hour cannot run out during the test. The first of the five changes is reported at once,
    // and the other four, like the one made later, stay held back.
    m_notifier.setQuietInterval(std::chrono::hours(1));
    for (int burst = 0; burst < 5; ++burst)
        changeFolder();
    EXPECT_EQ(m_changes, 1);
    changeFolder();
    EXPECT_EQ(m_changes, 1);
}

TEST_F(ChangeNotifierTest, ChangesDuringAHandlerComeOnceAfterIt)
{
    m_notifier.setQuietInterval(std::chrono::milliseconds(1));
    // The first handler is a long Refresh during which the folder keeps changing.
    m_handler = [this] {
        // Only the first call makes changes, otherwise each handler would cause the next without
        // end. changeFolder runs the event loop, so the notifier hears of the three files while
        // this handler is still active.
        if (m_changes == 1)
            for (int during = 0; during < 3; ++during)
                changeFolder();
    };
    changeFolder();
    // The three changes must lead to a further notice once the handler is done, and none of them
    // may have interrupted it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_changes >= 2; }, 5000));
    EXPECT_EQ(m_nested, 0);
}

} // namespace
} // namespace vembra::app::testing
