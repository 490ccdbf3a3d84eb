// The batch: Add, dragging from the file list, files dropped from the desktop, Remove Checked
// and Clear ALL, without duplicates.
#include "AppTestSupport.h"

#include "app/widgets/BatchList.h"
#include "app/widgets/ShellFileList.h"

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

// What a batch entry shows and what it points to. The path is kept as encoded bytes, so names that
// differ only in case or encoding compare as different.
struct Row {
    QString caption;
    std::string path;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.caption.toStdString() << " -> " << row.path;
}

// The folder holds one trap for each rule of the batch: Run.fcs and run.fcs differ only in case
// (so the file system must tell case apart), folder.fcs is a folder with a data file's name, and
// skip.txt has an extension that the settings do not check.
class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.fcs", "b.lmd", "Run.fcs", "run.fcs", "skip.txt"})
            writeFile(file(name), "x");
        makeFolder(file("folder.fcs"));
        writeFile(file("folder.fcs/inner.fcs"), "x");
        m_settings = iniText({"[Extensions]", "All Files=", ".fcs=", ".lmd=", "[Checked]", ".fcs=1", ".lmd=1", "[Path]",
                              ("Input=" + m_data.path().toStdString()).c_str()});
        m_windows = std::make_unique<WindowSet>(&m_settings);
        // The clicks and drops need a window on screen; before show, windowHandle() in
        // dropFromDesktop would be null.
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    TForm1& form() const { return m_windows->form(); }
    QString file(const char* name) const { return m_data.filePath(QString::fromUtf8(name)); }

    // Reads the batch from top to bottom, so comparing with an expected vector checks the order as
    // well as the content.
    std::vector<Row> rows() const
    {
        std::vector<Row> shown;
        for (int i = 0; i < form().batch->rowCount(); ++i)
            shown.push_back({form().batch->row(i).caption(), form().batch->row(i).path().Value});
        return shown;
    }

    // Encodes the name just as the expected path bytes need it, so a test only names the file.
    Row rowOf(const char* name) const { return {QString::fromUtf8(name), QFile::encodeName(file(name)).toStdString()}; }

    /// Drops urls from another program at a point of the main window, through its window.
    void dropFromDesktop(const QList<QUrl>& urls, QWidget& over)
    {
        QMimeData drop;
        drop.setUrls(urls);
        // The events go to the native window, so the widget's centre is translated into the form's
        // coordinates; Qt then finds the widget under that point.
        const QPointF at = over.mapTo(&form(), over.rect().center());
        QWindow* window = form().windowHandle();
        // A drop is accepted only after an enter and a move, so all three are sent in the order a
        // real drag gives them. sendEvent returns after delivery, so the mime data may live on the
        // stack.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &drop, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &drop, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &move);
        QDropEvent dropped(at, Qt::CopyAction, &drop, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &dropped);
    }

    // Members end in reverse order: the windows go first, while the data folder and the recorder
    // they may still use exist.
    SeamRecorder m_seams;
    QTemporaryDir m_data;
    QByteArray m_settings;
    std::unique_ptr<WindowSet> m_windows;
};

// The selection is given out of order and with a folder in it, and Add is clicked twice. The batch
// must still hold a.fcs and b.lmd once each, in list order and unticked.
TEST_F(BatchTest, AddTakesTheSelectedFilesOnceAndSkipsFolders)
{
    form().ilist->selectPaths({file("b.lmd"), file("folder.fcs"), file("a.fcs")});
    QTest::mouseClick(form().SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(form().SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(rows(), (std::vector<Row>{rowOf("a.fcs"), rowOf("b.lmd")}));
    EXPECT_FALSE(form().batch->row(0).isChecked());
}

TEST_F(BatchTest, ScatteredSelectionSurvivesARefreshAndIsAddedInListOrder)
{
    // Listed: folder.fcs, a.fcs, b.lmd, Run.fcs, run.fcs (folders first, then by name).
    ShellFileList& list = *form().ilist;
    const auto clickRow = [&](const char* name, Qt::KeyboardModifiers modifiers) {
        int row = 0;
        // The comparison is case-sensitive, so "Run.fcs" and "run.fcs" find different rows.
        // Reaching itemCount means that the name is not listed.
        while (row < list.itemCount() && list.item(row).displayName != QString::fromUtf8(name))
            ++row;
        ASSERT_LT(row, list.itemCount()) << name;
        // A row can be wider than the visible area; cutting it to the viewport keeps the centre on
        // a point that can be clicked.
        const QRect shown = list.visualRect(list.model()->index(row, 0)) & list.viewport()->rect();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, shown.center());
    };
    clickRow("a.fcs", {});
    clickRow("Run.fcs", Qt::ControlModifier);
    clickRow("folder.fcs", Qt::ControlModifier);
    clickRow("run.fcs", Qt::ControlModifier);
    // Row 2, b.lmd, is the gap that makes the selection scattered; a range from first to last
    // would wrongly include it.
    ASSERT_EQ(list.selectedRows(), (std::vector<int>{0, 1, 3, 4}));

    QTest::mouseClick(form().BitBtn5, Qt::LeftButton);
    EXPECT_EQ(list.selectedRows(), (std::vector<int>{0, 1, 3, 4}));
    QTest::mouseClick(form().SpeedButton3, Qt::LeftButton);
    // Five rows are listed and four selected; the folder in row 0 falls away, leaving three files
    // in list order although they were clicked in another.
    EXPECT_EQ(rows(), (std::vector<Row>{rowOf("a.fcs"), rowOf("Run.fcs"), rowOf("run.fcs")}));
}

// Of six names four fall away or merge: missing.fcs does not exist, folder.fcs is a folder, and
// deeper/c.fcs comes both relative and absolute but makes one entry. skip.txt joins although the
// filter hides it. The first file taken lies in deeper, so that folder is shown, not the one of
// the later files.
TEST_F(BatchTest, FilesOfTheCommandLineJoinTheBatchWhateverTheFilterAndSelectTheFirstFolder)
{
    makeFolder(file("deeper"));
    writeFile(file("deeper/c.fcs"), "x");
    // Relative names are resolved against the current folder, which belongs to the whole process;
    // it is put back so that later tests do not depend on this one.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_data.path()));
    form().openFiles({QStringLiteral("missing.fcs"), file("folder.fcs"), QStringLiteral("deeper/c.fcs"),
                      file("skip.txt"), QStringLiteral("b.lmd"), file("deeper/c.fcs")});
    QDir::setCurrent(before);

    const Row deeper{QStringLiteral("c.fcs"), QFile::encodeName(file("deeper/c.fcs")).toStdString()};
    EXPECT_EQ(rows(), (std::vector<Row>{deeper, rowOf("skip.txt"), rowOf("b.lmd")}));
    EXPECT_EQ(form().ipath->text(), file("deeper"));
    EXPECT_EQ(form().ilist->folder(), file("deeper"));
}

// Both captions read x.fcs, so only the second column and the tool tips tell the entries apart.
TEST_F(BatchTest, EntriesOfOneNameShowTheirFoldersBesideTheCaption)
{
    writeFile(file("dupA/x.fcs"), "x");
    writeFile(file("dupB/x.fcs"), "x");
    form().openFiles({file("dupA/x.fcs"), file("dupB/x.fcs")});
    QCoreApplication::processEvents(); // the batch measures its rows when it next draws
    const BatchList& batch = *form().batch;
    ASSERT_EQ(batch.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QString folder = row == 0 ? QStringLiteral("dupA") : QStringLiteral("dupB");
        EXPECT_EQ(batch.row(row).caption(), "x.fcs");
        EXPECT_EQ(batch.row(row).text(1), folder);
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(batch.row(row).toolTip(column), file("dupA/x.fcs").replace("dupA", folder));
        const QRect shown = batch.visualRect(batch.model()->index(row, 1));
        EXPECT_TRUE(batch.viewport()->rect().contains(shown)) << "the folder shows at the default size";
        // The column must be at least as wide as the folder's name, or the name would be cut off
        // although its cell is in view.
        EXPECT_GE(shown.width(), batch.fontMetrics().horizontalAdvance(folder));
    }
}

// A name that does not exist must neither enter the batch nor move the file list away from the
// folder in the settings.
TEST_F(BatchTest, NoFileOnTheCommandLineKeepsTheStoredFolder)
{
    form().openFiles({QStringLiteral("/no/such/file.fcs")});
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(form().ipath->text(), m_data.path());
}

TEST_F(BatchTest, DragIsTakenFromTheFileListOnly)
{
    struct Case {
        const char* source;
        QObject* object;
        bool accepted;
    };
    QObject stranger;
    const Case cases[] = {
        {"file list", form().ilist, true},
        {"batch", form().batch, false},
        {"other widget", form().fext, false},
        {"other object", &stranger, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Starts as the opposite of the expected answer, so a handler that leaves the flag alone
        // fails the case.
        bool accept = !c.accepted;
        emit form().batch->dragOver(c.object, &accept);
        EXPECT_EQ(accept, c.accepted);
    }
    // Selected with Run.fcs first, but expected in list order. The drop and the Add after it take
    // the same selection, so each file must appear only once.
    form().ilist->selectPaths({file("Run.fcs"), file("a.fcs")});
    emit form().batch->dragDropped(form().ilist);
    form().SpeedButton3Click();
    EXPECT_EQ(rows(), (std::vector<Row>{rowOf("a.fcs"), rowOf("Run.fcs")}));
}

TEST_F(BatchTest, DesktopDropTakesFilesInOrderWithoutDuplicatesFoldersOrRefusedNames)
{
    const QList<QUrl> urls{
        QUrl::fromLocalFile(file("run.fcs")),
        QUrl::fromLocalFile(file("folder.fcs")),
        QUrl::fromLocalFile(file("skip.txt")),
        QUrl::fromLocalFile(file("missing.fcs")),
        QUrl::fromLocalFile(file("Run.fcs")),
        QUrl::fromLocalFile(file("run.fcs")),
        QUrl(QStringLiteral("http://example.org/x.fcs")),
        QUrl::fromLocalFile(file("b.lmd")),
    };
    dropFromDesktop(urls, *form().ilist);
    const std::vector<Row> expected{rowOf("run.fcs"), rowOf("Run.fcs"), rowOf("b.lmd")};
    EXPECT_EQ(rows(), expected);

    // Over the batch itself the same drop adds nothing more.
    dropFromDesktop(urls, *form().batch);
    EXPECT_EQ(rows(), expected);
    // A new file makes the fourth row. This shows that the batch does take drops, and that the one
    // before changed nothing because its files were already there.
    dropFromDesktop({QUrl::fromLocalFile(file("a.fcs"))}, *form().batch);
    EXPECT_EQ(rows().size(), 4u);
    // What is left out of a drop is left out silently, without a message box.
    EXPECT_TRUE(m_seams.messages.isEmpty());
}

TEST_F(BatchTest, DroppedNamesAreNotCutShort)
{
    // A path of more than 255 characters, every part of it a legal name.
    QString folder = m_data.path();
    // Grows the path by parts of 40 characters including the slash, so each part stays within the
    // usual limit for one name while the whole passes 255.
    while (folder.size() < 300)
        folder += QStringLiteral("/a_rather_long_folder_name_for_this_test");
    const QString path = folder + QStringLiteral("/deep.fcs");
    writeFile(path, "x");
    ASSERT_GT(path.size(), 255);
    dropFromDesktop({QUrl::fromLocalFile(path)}, *form().batch);
    EXPECT_EQ(rows(), (std::vector<Row>{{QStringLiteral("deep.fcs"), QFile::encodeName(path).toStdString()}}));
}

// Each case empties and refills the batch, so none depends on the one before. The case with first
// and last ticked matters most: removing row 0 moves the last row from index 2 to 1, and a loop
// that keeps counting upwards would look in the wrong place.
TEST_F(BatchTest, RemoveCheckedAndClearAll)
{
    struct Case {
        const char* name;
        std::vector<bool> checked;
        std::vector<const char*> kept;
    };
    const Case cases[] = {
        {"none checked", {false, false, false}, {"a.fcs", "b.lmd", "Run.fcs"}},
        {"first and last", {true, false, true}, {"b.lmd"}},
        {"middle", {false, true, false}, {"a.fcs", "Run.fcs"}},
        {"all checked", {true, true, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(form().BitBtn2, Qt::LeftButton);
        ASSERT_TRUE(rows().empty());
        form().ilist->selectPaths({file("a.fcs"), file("b.lmd"), file("Run.fcs")});
        form().SpeedButton3Click();
        // The flags belong to rows in list order: a.fcs, b.lmd, Run.fcs.
        for (int i = 0; i < 3; ++i)
            form().batch->row(i).setChecked(c.checked[i]);
        QTest::mouseClick(form().SpeedButton4, Qt::LeftButton);
        std::vector<Row> expected;
        for (const char* name : c.kept)
            expected.push_back(rowOf(name));
        EXPECT_EQ(rows(), expected);
    }
}

} // namespace
} // namespace vembra::app::testing
