// The header viewer: raw header, summary, parameter matrix, data set choice, the reader it
// holds and releases, column widths, and opening it from the batch and the file list.
#include "AppTestSupport.h"

#include "app/viewer/AutoSizeColumns.h"
#include "app/viewer/PlotPane.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ShellFileList.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "tools/Errors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vembra::app::testing {
namespace {

using Keywords = std::vector<std::pair<std::string, std::string>>;
using Cell = std::optional<QString>;

/// A data set of the given keywords and no events.
fcswrite::DataSetPlan dataSetOf(const Keywords& keywords)
{
    fcswrite::DataSetPlan plan;
    plan.keywords = keywords;
    return plan;
}

// none stands for a cell that has no item, text("") for one that was written with an empty text;
// comparisons of the grids keep the two apart.
const Cell none = std::nullopt;
Cell text(const char* t)
{
    return QString::fromUtf8(t);
}

/// Text of a grid cell counted as the user sees the grid: row 0 is the fixed top row and, when
/// the grid shows one, column 0 the fixed column. Nullopt for a cell that was never written.
Cell gridCell(const QTableWidget& grid, int column, int row)
{
    // isHidden() tells whether the fixed column was switched off even while the window itself is
    // not shown, which isVisible() could not. With a fixed column, column 1 and row 1 mean item(0,
    // 0); without it, item(0, 1).
    const int firstColumn = grid.verticalHeader()->isHidden() ? 0 : 1;
    const QTableWidgetItem* item = nullptr;
    if (row == 0 && column < firstColumn)
        return std::nullopt;
    if (row == 0)
        item = grid.horizontalHeaderItem(column - firstColumn);
    else if (column < firstColumn)
        item = grid.verticalHeaderItem(row - 1);
    else
        item = grid.item(row - 1, column - firstColumn);
    return item == nullptr ? std::nullopt : Cell(item->text());
}

/// Locks and opens path as the conversion run would; the error text, empty when it opened.
std::string openError(const QString& path)
{
    try {
        SilentSink sink;
        // The stream is destroyed on return, so this probe does not go on holding the file when
        // the caller continues.
        TFCStream stream(QFile::encodeName(path).toStdString(), sink);
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

/// Whether a writer that locks the file, as careful writers do, is refused it now.
bool writerRefused(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    // flock binds the lock to the open file description, so this second open collides with the
    // viewer's lock even within one process. LOCK_NB makes it fail at once instead of waiting for
    // a release that this same thread would have to make. A file that cannot be opened at all
    // counts as not refused.
    const bool refused = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0)
        ::close(fd);
    return refused;
}

class ViewerTest : public ::testing::Test {
protected:
    QString write(const char* name, const std::vector<fcswrite::DataSetPlan>& dataSets)
    {
        return writeBytes(name, fcswrite::BuildFile(dataSets));
    }

    QString writeBytes(const char* name, const std::string& bytes)
    {
        const QString path = m_data.filePath(QString::fromUtf8(name));
        fcswrite::WriteFile(QFile::encodeName(path).toStdString(), bytes);
        return path;
    }

    void show(const QString& path) { m_see.ShowFile(QFile::encodeName(path).toStdString()); }

    /// The value beside keyword in the raw header; nullopt when no row holds the keyword.
    Cell rawValue(const char* keyword) const
    {
        // Rows count from 1 because gridCell gives row 0 to the fixed top row, hence the <=
        // against rowCount(). The first row with the keyword wins.
        for (int row = 1; row <= m_see.table->rowCount(); ++row)
            if (gridCell(*m_see.table, 0, row) == text(keyword))
                return gridCell(*m_see.table, 1, row);
        return std::nullopt;
    }

    /// The matrix as labels and cells: rows[r] = {row label, cells of the columns in order}.
    std::vector<std::vector<Cell>> matrix() const
    {
        std::vector<std::vector<Cell>> shown;
        // Both loops run one past the counts of the grid, to take in the fixed row and column. A
        // matrix without parameters therefore comes out as the corner alone, {{none}}.
        for (int r = 0; r <= m_see.params->rowCount(); ++r) {
            shown.emplace_back();
            for (int c = 0; c <= m_see.params->columnCount(); ++c)
                shown.back().push_back(gridCell(*m_see.params, c, r));
        }
        return shown;
    }

    SeamRecorder m_seams;
    QTemporaryDir m_data;
    Tsee m_see;
};

TEST_F(ViewerTest, MatrixShowsParameterKeywordsByRowAndColumnLabel)
{
    struct Case {
        const char* name;
        Keywords keywords;
        // A parameter keyword is a first character, $ or # here, then P, digits and a rest: P and
        // the digits name the row, the rest names the column. So $P12 gives row P12 under an empty
        // column label, and #P3R lands in the cell of $P3R.
        std::vector<std::vector<Cell>> shown; // the grid with its fixed row and column
    } cases[] = {
        {"names, bits, ranges",
         {{"$P1N", "FSC"}, {"$P1B", "16"}, {"$P2N", "SSC"}, {"$P2R", "1024"}},
         {{none, text("N"), text("B"), text("R")},
          {text("P1"), text("FSC"), text("16"), none},
          {text("P2"), text("SSC"), none, text("1024")}}},
        {"empty column label: the bare probes match the later $P10N",
         {{"$P1N", "A"}, {"$P1", "x"}, {"$P10N", "B"}},
         {{none, text("N"), text("")}, {text("P1"), text("A"), text("B")}, {text("P10"), text("B"), text("B")}}},
        {"lower case keywords apart",
         {{"$P2N", "X"}, {"$p2n", "y"}},
         {{none, text("N"), text("n")}, {text("P2"), text("X"), none}, {text("p2"), none, text("y")}}},
        {"no labels from $PAR, $P, $PX1; $P12 a bare row",
         {{"$PAR", "1"}, {"$P", "2"}, {"$PX1", "3"}, {"$P12", "v"}},
         {{none, text("")}, {text("P12"), text("v")}}},
        {"#P3R beside $P3R: the later wins",
         {{"$P3R", "1024"}, {"#P3R", "256"}},
         {{none, text("R")}, {text("P3"), text("256")}}},
        {"rows in order of first keyword",
         {{"$P10N", "a"}, {"$P2N", "b"}},
         {{none, text("N")}, {text("P10"), text("a")}, {text("P2"), text("b")}}},
        {"no parameter keywords", {{"$TOT", "0"}}, {{none}}},
    };
    // In the second case the cell of row P1 under the empty label is looked up by P1 alone. That
    // fits $P1N, $P1 and $P10N, and the last match, B, stays, so the x of $P1 is not shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(write("matrix.fcs", {dataSetOf(c.keywords)}));
        EXPECT_EQ(matrix(), c.shown);
    }
}

TEST_F(ViewerTest, RawHeaderSummaryAndModeOfTheDataSet)
{
    // The byte E4 followed by no continuation byte is not valid UTF-8 and is read as Latin-1,
    // while C3 A4 is valid and read as UTF-8; both rows expect the same letter.
    struct Case {
        const char* name;
        Keywords keywords;
        QString sample;
        QString mode;
    } cases[] = {
        {"list, Latin-1 bytes",
         {{"$DATATYPE", "I"}, {"$MODE", "L"}, {"$SAMPLE", "Zelle \xE4"}},
         QStringLiteral("Zelle ä"),
         "List"},
        {"histogram, UTF-8 bytes",
         {{"$DATATYPE", "I"}, {"$MODE", "U"}, {"$SAMPLE", "Zelle \xC3\xA4"}},
         QStringLiteral("Zelle ä"),
         "Histogram"},
        {"correlation, blanks kept",
         {{"$DATATYPE", "I"}, {"$MODE", "C"}, {"$SAMPLE", " padded "}},
         " padded ",
         "Correlation"},
        {"other mode empties the panel", {{"$DATATYPE", "I"}, {"$MODE", "X"}}, "", ""},
        {"no mode", {{"$CYT", "c"}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(write("summary.fcs", {dataSetOf({{"$DATATYPE", "I"}, {"$MODE", "C"}})})); // "Correlation" shown
        show(write("summary.fcs", {dataSetOf(c.keywords)}));
        EXPECT_EQ(m_see.fname->text(), c.sample);
        EXPECT_EQ(m_see.Mode->text(), c.mode);
    }

    fcswrite::DataSetPlan raw = dataSetOf({{"$CYT", "Cyto"},
                                           {"$INST", "Lab"},
                                           {"$DATE", "01-JAN-2020"},
                                           {"$OP", "Ann"},
                                           {"$TOT", "12"},
                                           {"mine", "own"}});
    raw.offsetKeywords = false; // the header's offsets suffice for one data set
    // The row numbers below count on these six keywords being all the grid lists: mine, the sixth,
    // stands in row 6.
    show(write("raw.fcs", {raw}));
    EXPECT_EQ(m_see.cyto->text(), "Cyto");
    EXPECT_EQ(m_see.inst->text(), "Lab");
    EXPECT_EQ(m_see.date->text(), "01-JAN-2020");
    EXPECT_EQ(m_see.operator_->text(), "Ann");
    EXPECT_EQ(m_see.tot->text(), "12");
    EXPECT_EQ(m_see.fname->text(), "") << "an absent keyword empties its field";
    // Row 0 stays empty; keyword i and its value stand in row i + 1.
    const QTableWidget& table = *m_see.table;
    // value_or("-") makes a cell that was never written differ from one that holds an empty text;
    // the fixed row must hold the latter.
    EXPECT_EQ(gridCell(table, 0, 0).value_or("-"), "");
    EXPECT_EQ(gridCell(table, 1, 0).value_or("-"), "");
    EXPECT_EQ(gridCell(table, 0, 1), text("$CYT"));
    EXPECT_EQ(gridCell(table, 1, 1), text("Cyto"));
    EXPECT_EQ(gridCell(table, 0, 6), text("mine"));
    EXPECT_EQ(gridCell(table, 1, 6), text("own"));
    EXPECT_EQ(table.rowCount(), 6) << "and the fixed row above them";
}

TEST_F(ViewerTest, NulAndLatin1BytesShowAlikeInGridsSummaryAndMessages)
{
    using namespace std::string_literals;
    // One text with a NUL and a byte that is no UTF-8, in a keyword, its value, a parameter
    // keyword and a summary field: everywhere the NUL shows as "\0" and the rest as Latin-1.
    const std::string bytes = "Zelle\0\xE4 \xB5m"s;
    // The doubled backslash puts two visible characters, a backslash and a zero, where the data
    // has a single NUL byte.
    const QString shown = QStringLiteral("Zelle\\0\u00E4 \u00B5m");
    show(write("nul.fcs", {dataSetOf({{"$SAMPLE", bytes}, {"#" + bytes, bytes}, {"$P1N", bytes}})}));
    EXPECT_EQ(m_see.fname->text(), shown);
    EXPECT_EQ(m_see.fname->toolTip(), shown);
    const QList<QTableWidgetItem*> keys = m_see.table->findItems(QStringLiteral("#") + shown, Qt::MatchExactly);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0]->column(), 0);
    EXPECT_EQ(gridCell(*m_see.table, 1, keys[0]->row() + 1), Cell(shown));
    EXPECT_EQ(matrix(), (std::vector<std::vector<Cell>>{{none, text("N")}, {text("P1"), shown}}));

    // The reader's message names the file by its bytes, decoded as the grids decode them.
    const QByteArray folder = QFile::encodeName(m_data.path());
    // The name is put together from bytes and handed to ShowFile directly, since a QString encoded
    // as UTF-8 would turn the lone E4 into C3 A4 and so name another file.
    const std::string path = folder.toStdString() + "/Probe \xE4.fcs";
    // Three bytes replace three, so the offsets stored in the header still hold and the missing
    // signature is the one thing wrong.
    fcswrite::WriteFile(path, "XYZ" + fcswrite::BuildFile({dataSetOf({{"$SAMPLE", "s"}})}).substr(3));
    m_see.ShowFile(path);
    EXPECT_EQ(m_seams.messages,
              QStringList{"File " + m_data.path() + QStringLiteral("/Probe \u00E4.fcs does not look like FCS file!")});
}

TEST_F(ViewerTest, ThreeDataSetsInTheSelectorAndTheThirdChosen)
{
    // The second and the third data set both have a keyword $P1t, so the matrix tells them apart
    // by its value, two or three, and not by its label.
    std::vector<fcswrite::DataSetPlan> sets;
    for (const char* sample : {"one", "two", "three"})
        sets.push_back(dataSetOf({{"$SAMPLE", sample}, {std::string("$P1") + sample[0], sample}}));
    show(write("three.fcs", sets));
    ASSERT_EQ(m_see.dataset->count(), 3);
    EXPECT_EQ(m_see.dataset->itemText(0), "1");
    EXPECT_EQ(m_see.dataset->itemText(1), "2");
    EXPECT_EQ(m_see.dataset->itemText(2), "3");
    EXPECT_EQ(m_see.dataset->currentIndex(), 0);
    EXPECT_EQ(m_see.fname->text(), "one");

    m_see.dataset->setCurrentIndex(2);
    EXPECT_EQ(m_see.fname->text(), "three");
    EXPECT_EQ(rawValue("$SAMPLE"), text("three"));
    EXPECT_EQ(matrix(), (std::vector<std::vector<Cell>>{{none, text("t")}, {text("P1"), text("three")}}));
}

TEST_F(ViewerTest, StaleCellsAndModeFromTheFileBeforeAreCleared)
{
    // Both files give a grid of two rows and two columns. The second has no $P2B, so a cell kept
    // from the first would show 16 where nothing may stand; Q has no text of its own and must
    // likewise clear the List of the first.
    show(write("a.fcs", {dataSetOf({{"$MODE", "L"}, {"$P1N", "A"}, {"$P1B", "8"}, {"$P2N", "B"}, {"$P2B", "16"}})}));
    show(write("b.fcs", {dataSetOf({{"$MODE", "Q"}, {"$P1N", "C"}, {"$P1B", "32"}, {"$P2N", "D"}})}));
    EXPECT_EQ(matrix(),
              (std::vector<std::vector<Cell>>{
                  {none, text("N"), text("B")}, {text("P1"), text("C"), text("32")}, {text("P2"), text("D"), none}}));
    EXPECT_EQ(m_see.Mode->text(), "");
}

TEST_F(ViewerTest, FileWithoutTheSignatureHidesTheWindow)
{
    const std::string good = fcswrite::BuildFile({dataSetOf({{"$SAMPLE", "s"}}), dataSetOf({{"$SAMPLE", "t"}})});
    struct Case {
        const char* name;
        std::size_t at; // where "FCS" is spoiled
    } cases[] = {{"first data set", 0}, {"second data set", good.find("FCS3.0", 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seams.messages.clear();
        std::string bytes = good;
        // For the second case the search from position 1 skips the signature at 0 and finds that
        // of the second data set. The first one is then intact, and the whole file is still turned
        // down.
        bytes.replace(c.at, 3, "XYZ");
        const QString path = writeBytes("bad.fcs", bytes);
        show(path);
        EXPECT_FALSE(m_see.isVisible());
        EXPECT_EQ(m_see.Reader, nullptr);
        EXPECT_EQ(m_seams.messages, QStringList{"File " + path + " does not look like FCS file!"});
        EXPECT_FALSE(writerRefused(path)) << "the file is released";
    }
}

TEST_F(ViewerTest, FileThatCannotBeOpenedKeepsTheEarlierContentsWithoutReader)
{
    std::vector<fcswrite::DataSetPlan> sets;
    for (const char* sample : {"one", "two", "three"})
        sets.push_back(dataSetOf({{"$SAMPLE", sample}, {"$P1N", sample}}));
    const QString first = write("three.fcs", sets);
    show(first);
    const QString missing = m_data.filePath(QStringLiteral("missing.fcs"));
    // An open failure leaves ShowFile as an exception, unlike a missing signature, which is
    // reported as a message. The text is checked in the handler, so a call that simply returns has
    // to be recorded as a failure.
    try {
        show(missing);
        ADD_FAILURE() << "no error";
    } catch (const OpenError& error) {
        EXPECT_EQ(error.what(),
                  "Cannot open file " + QFile::encodeName(missing).toStdString() + ": No such file or directory");
    }
    EXPECT_TRUE(m_see.isVisible());
    // Contents and reader part ways here: the window goes on showing the texts of the first file
    // while the pointer is null, so code that reacts to the selector has to check Reader first.
    EXPECT_EQ(m_see.Reader, nullptr);
    EXPECT_FALSE(writerRefused(first)) << "the first file was released before the second was tried";
    m_see.dataset->setCurrentIndex(2); // with no reader, choosing does nothing
    EXPECT_EQ(m_see.fname->text(), "one");
    EXPECT_EQ(gridCell(*m_see.params, 1, 1), text("one"));
    EXPECT_EQ(rawValue("$SAMPLE"), text("one"));
}

TEST_F(ViewerTest, FileIsHeldAgainstWritersWhileShownAndReleasedOnHideAndClose)
{
    const QString path = write("locked.fcs", {dataSetOf({{"$SAMPLE", "s"}})});
    struct Case {
        const char* name;
        void (*leave)(Tsee&);
    } cases[] = {
        {"hide", [](Tsee& see) { see.hide(); }},
        {"close", [](Tsee& see) { EXPECT_TRUE(see.close()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(path);
        EXPECT_TRUE(m_see.isVisible());
        // The lock held while a file is shown is a shared one: a second reader gets in, a request
        // for an exclusive lock does not.
        EXPECT_EQ(openError(path), "") << "other readers read the shown file";
        EXPECT_TRUE(writerRefused(path));
        c.leave(m_see);
        EXPECT_FALSE(m_see.isVisible());
        EXPECT_EQ(m_see.Reader, nullptr);
        EXPECT_FALSE(writerRefused(path));
        EXPECT_EQ(m_see.fname->text(), "s") << "the contents stay while hidden";
    }
    // Both cases above end with the file released, so it is shown again; otherwise the check after
    // the switch would pass without the switch doing anything.
    show(path);
    show(write("other.fcs", {dataSetOf({{"$SAMPLE", "o"}})}));
    EXPECT_FALSE(writerRefused(path)) << "showing another file releases the first";
}

TEST_F(ViewerTest, AutoSizeColumnsFitsTextsAndGivesEmptyColumnsTheDefaultWidth)
{
    QTableWidget& table = *m_see.table;
    // The grid takes ownership of the two new items. Column 1 is given none, so it has to fall
    // back to the default, which is 20 in this grid and 64 in the parameter matrix.
    table.setRowCount(2);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("$P1N")));
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("$SAMPLE")));
    AutoSizeColumns(table);
    const QFontMetrics tableFont = table.fontMetrics();
    const int tableZero = tableFont.horizontalAdvance(QStringLiteral("0"));
    // The expected width is that of the widest text plus one digit 0 as a margin. Measuring with
    // the grid's own font keeps the test independent of the fonts installed.
    EXPECT_EQ(table.columnWidth(0), tableFont.horizontalAdvance(QStringLiteral("$SAMPLE")) + tableZero);
    EXPECT_EQ(table.columnWidth(1), 20);

    // The fixed top row counts: the label "Longer label" is wider than the cell below it.
    show(write("widths.fcs", {dataSetOf({{"$P1Longer label", "1"}, {"$P1", "x"}})}));
    const QTableWidget& params = *m_see.params;
    const QFontMetrics font = params.fontMetrics();
    const int zero = font.horizontalAdvance(QStringLiteral("0"));
    // Column 0 is labelled by what follows $P1 and its cell holds just 1, so the label sets the
    // width. The fixed column is sized by the same rule from P1.
    EXPECT_EQ(params.columnWidth(0), font.horizontalAdvance(QStringLiteral("Longer label")) + zero);
    EXPECT_EQ(params.verticalHeader()->width(), font.horizontalAdvance(QStringLiteral("P1")) + zero);
    m_see.params->takeItem(0, 1);
    m_see.params->takeItem(0, 0);
    // Column 1 has an empty label, and with its cell taken out nothing there has text, so the
    // default applies.
    AutoSizeColumns(*m_see.params);
    EXPECT_EQ(params.columnWidth(1), 64);

    show(write("none.fcs", {dataSetOf({{"$TOT", "0"}})}));
    EXPECT_EQ(params.verticalHeader()->width(), 64) << "the fixed column without text";
}

/// The main window with the viewer attached and a folder of files listed.
class OpenViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Order matters: Tnewf is built from the form, and attachWindows is given windows that
        // exist already. The folder is made before folder/inner.fcs is written into it, and the
        // list is pointed at the files once they are there.
        m_form = std::make_unique<TForm1>(m_program.path());
        m_newf = std::make_unique<Tnewf>(*m_form);
        m_form->attachWindows(*m_newf, m_see, m_prog, m_dsetdlg);
        makeFolder(file("folder"));
        for (const char* name : {"a.fcs", "b.fcs", "folder/inner.fcs"}) {
            // $SAMPLE holds the file's own name, so the fname field tells the tests which file the
            // viewer shows.
            const std::string sample = name;
            fcswrite::WriteFile(QFile::encodeName(file(name)).toStdString(),
                                fcswrite::BuildFile({dataSetOf({{"$SAMPLE", sample}, {"$PAR", "0"}})}));
        }
        m_form->ilist->setFolder(m_data.path());
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    QString file(const char* name) const { return m_data.filePath(QString::fromUtf8(name)); }

    /// A double click alone, as the second click of a pair, leaving the selection as it is.
    static void doubleClick(QAbstractItemView& view, const QModelIndex& at)
    {
        const QPointF point = view.visualRect(at).center();
        QMouseEvent event(QEvent::MouseButtonDblClick, point, view.viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns and does not take the event over, so the event may
        // live on the stack and its effects can be checked right after.
        QCoreApplication::sendEvent(view.viewport(), &event);
    }

    /// Both clicks of a double click as the window system delivers them.
    static void clickTwice(QAbstractItemView& view, QPoint at, Qt::KeyboardModifiers modifiers)
    {
        // The double-click event takes the place of the second press. The modifiers go with all
        // four events, as a plain press in between would replace a selection extended with Shift.
        QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, at);
    }

    void addToBatch(const char* name)
    {
        const std::string path = QFile::encodeName(file(name)).toStdString();
        m_form->batch->appendRow(std::make_unique<BatchRow>(QString::fromUtf8(name), std::make_unique<TString>(path)));
    }

    SeamRecorder m_seams;
    QTemporaryDir m_program;
    QTemporaryDir m_data;
    Tsee m_see;
    Tprog m_prog;
    Tdsetdlg m_dsetdlg;
    // On destruction m_newf goes first, then the form it was built from, and after that the
    // windows attached to the form, so none of them is left pointing at one already gone.
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<Tnewf> m_newf;
};

TEST_F(OpenViewerTest, BatchDoubleClickShowsTheFirstSelectedEntry)
{
    addToBatch("a.fcs");
    addToBatch("b.fcs");
    addToBatch("missing.fcs");
    BatchList& batch = *m_form->batch;
    const auto rowCentre = [&](int row) { return batch.visualItemRect(&batch.row(row)).center(); };

    m_form->batchDblClick();
    EXPECT_FALSE(m_see.isVisible()) << "nothing selected, nothing shown";

    QTest::mouseClick(batch.viewport(), Qt::LeftButton, {}, rowCentre(0));
    // Shift extends the selection from row 0 to row 1, so the clicks fall on b.fcs while a.fcs
    // stays the first selected entry.
    clickTwice(batch, rowCentre(1), Qt::ShiftModifier);
    ASSERT_TRUE(batch.row(0).isSelected() && batch.row(1).isSelected());
    EXPECT_TRUE(m_see.isVisible());
    EXPECT_EQ(m_see.fname->text(), "a.fcs") << "the first selected entry, not the one clicked";
    EXPECT_NE(m_see.Reader, nullptr);

    // A plain double click selects row 2 alone. The open error, which ShowFile throws, arrives
    // here as a message, and the viewer keeps the texts of a.fcs without a reader.
    clickTwice(batch, rowCentre(2), {});
    EXPECT_EQ(m_seams.messages, QStringList{"Cannot open file " + file("missing.fcs") + ": No such file or directory"});
    EXPECT_EQ(m_see.Reader, nullptr);
    EXPECT_EQ(m_see.fname->text(), "a.fcs");
}

TEST_F(OpenViewerTest, ConvertingAFileTheViewerHoldsSaysSoUnderAnyOfItsNames)
{
    QTemporaryDir out;
    m_form->opath->setText(out.path());
    // QFile::link makes a symbolic link on Unix, so rows 1 and 2 name one file by two paths.
    ASSERT_TRUE(QFile::link(file("a.fcs"), file("link.fcs")));
    addToBatch("b.fcs");
    addToBatch("a.fcs");
    addToBatch("link.fcs");
    BatchList& batch = *m_form->batch;
    const auto rowCentre = [&](int row) { return batch.visualItemRect(&batch.row(row)).center(); };
    const QString held = "Cannot open file " + file("a.fcs") + ": it is open in the header viewer";
    struct Case {
        const char* name;
        int viewed; ///< the batch row shown in the viewer
    } cases[] = {{"the viewer holds the same name", 1}, {"the viewer holds it through a link", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickTwice(batch, rowCentre(c.viewed), {});
        ASSERT_NE(m_see.Reader, nullptr);
        m_seams.messages.clear();
        QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
        // One message is expected in both cases, and it names a.fcs, the path in the batch, even
        // when the viewer was opened by link.fcs. Equal path text is therefore not what decides
        // whether the file is held.
        EXPECT_EQ(m_seams.messages, QStringList{held});
        EXPECT_TRUE(batch.row(0).isChecked());
        EXPECT_FALSE(batch.row(1).isChecked());
        batch.row(0).setChecked(false);
    }
    m_see.hide();
    m_seams.messages.clear();
    QTest::mouseClick(m_form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(m_seams.messages, QStringList{}) << "the hidden viewer holds nothing";
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(batch.row(row).isChecked()) << row;
}

TEST_F(OpenViewerTest, FileListDoubleClickShowsTheFirstSelectedFile)
{
    ShellFileList& list = *m_form->ilist;
    const auto indexOf = [&](const char* name) {
        for (int row = 0; row < list.itemCount(); ++row)
            if (list.item(row).path == file(name))
                return list.model()->index(row, 0);
        return QModelIndex();
    };

    // The paths are passed as b, a and the double click hits b, yet a.fcs is expected: neither the
    // order of selecting nor the clicked row decides.
    list.selectPaths({file("b.fcs"), file("a.fcs")});
    doubleClick(list, indexOf("b.fcs"));
    EXPECT_TRUE(m_see.isVisible());
    EXPECT_EQ(m_see.fname->text(), "a.fcs") << "the first selected file in list order";
    EXPECT_EQ(m_seams.opened, QStringList{}) << "the desktop's program is not started";
    m_see.hide();

    list.selectPaths({file("folder"), file("b.fcs")});
    doubleClick(list, indexOf("folder"));
    EXPECT_EQ(list.folder(), file("folder")) << "the list entered the folder";
    EXPECT_FALSE(m_see.isVisible());
    EXPECT_EQ(m_see.Reader, nullptr);
}

TEST_F(OpenViewerTest, F3ViewsTheSelectedFileOfTheListInUse)
{
    ShellFileList& list = *m_form->ilist;
    // Keyboard focus needs an active window, so the form is activated and waited for before the
    // list gets the focus.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    list.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&list, Qt::Key_F3);
    EXPECT_FALSE(m_see.isVisible()) << "nothing selected, nothing shown";

    list.selectPaths({file("folder"), file("b.fcs")});
    QTest::keyClick(&list, Qt::Key_F3);
    ASSERT_TRUE(m_see.isVisible());
    EXPECT_EQ(m_see.fname->text(), "b.fcs") << "the first selected file, past the folder";
    EXPECT_EQ(m_see.windowTitle(), QStringLiteral("View \u2014 b.fcs"));
    EXPECT_EQ(list.folder(), m_data.path()) << "F3 enters no folder";
    m_see.hide();

    addToBatch("a.fcs");
    BatchList& batch = *m_form->batch;
    // The viewer may have taken the activation when it opened, so the form has to win it back
    // before the batch can hold the focus.
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    QTest::mouseClick(batch.viewport(), Qt::LeftButton, {}, batch.visualItemRect(&batch.row(0)).center());
    ASSERT_TRUE(batch.hasFocus());
    QTest::keyClick(&batch, Qt::Key_F3);
    EXPECT_TRUE(m_see.isVisible());
    EXPECT_EQ(m_see.fname->text(), "a.fcs") << "the batch's entry while the batch has the focus";
    EXPECT_EQ(m_see.windowTitle(), QStringLiteral("View \u2014 a.fcs"));
    EXPECT_EQ(m_seams.opened, QStringList{});
}

TEST_F(OpenViewerTest, CloseEscAndCtrlWCloseTheViewerAndReleaseTheFile)
{
    struct Case {
        const char* name;
        std::function<void(Tsee&)> close;
    };
    // The two keys are sent to different grids, Esc to the raw header and Ctrl+W to the matrix, so
    // neither grid may swallow the key it gets.
    const Case cases[] = {
        {"Close",
         [](Tsee& see) { QTest::mouseClick(see.closeButton, Qt::LeftButton, {}, see.closeButton->rect().center()); }},
        {"Esc", [](Tsee& see) { QTest::keyClick(see.table, Qt::Key_Escape); }},
        {"Ctrl+W", [](Tsee& see) { QTest::keyClick(see.params, Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_form->ilist->selectPaths({file("a.fcs")});
        m_form->ilistDblClick();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_see));
        ASSERT_NE(m_see.Reader, nullptr);
        c.close(m_see);
        EXPECT_FALSE(m_see.isVisible());
        EXPECT_EQ(m_see.Reader, nullptr);
    }
}

TEST_F(OpenViewerTest, TabLeavesTheRawHeaderForTheCloseButton)
{
    m_form->ilist->selectPaths({file("a.fcs")});
    m_form->ilistDblClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_see));
    ASSERT_GT(m_see.table->rowCount(), 1);
    m_see.table->setFocus(Qt::TabFocusReason);
    // From the first cell an item view with Tab navigation would move on to the next cell and keep
    // the keyboard inside the grid for long; here Tab has to leave at once.
    m_see.table->setCurrentCell(0, 0);
    QTest::keyClick(m_see.table, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_see.closeButton);
    QTest::keyClick(m_see.closeButton, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), m_see.table);
    QTest::keyClick(m_see.table, Qt::Key_Down);
    EXPECT_EQ(m_see.table->currentRow(), 1) << "the arrow keys still move between the cells";
    QTest::keyClick(m_see.table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_see.table->item(1, 0)->text()) << "Ctrl+C copies the cell";
}

TEST_F(OpenViewerTest, SaveImageStartsInTheOutputFolderNamedAfterTheFileAndParameter)
{
    QTemporaryDir out;
    m_form->opath->setText(out.path());
    fcswrite::WriteFile(QFile::encodeName(file("cells.fcs")).toStdString(),
                        fcswrite::BuildFile({fcswrite::ListModeDataSet(
                            "I", "1,2", {{"FSC-A", 16, "1024"}, {"SSC-A", 16, "1024"}}, {{1, 2}, {3, 4}})}));
    // The file was written after the list had read its folder, so a refresh comes before it is
    // selected.
    m_form->ilist->refresh();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    m_form->ilist->selectPaths({file("cells.fcs")});
    m_form->ilist->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_form->ilist, Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_see));
    QTabBar* tabs = m_see.pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    PlotPane& plots = *m_see.plots;
    // The save action may become available some time after the page is chosen, so the test keeps
    // the event loop running until then, for at most 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return plots.saveImage->isEnabled(); }, 20000));

    QString folder;
    QStringList chosen;
    // Stands in for the user at the dialog: notes the folder and the proposed name, then cancels.
    // The cast to a reference throws std::bad_cast if another kind of dialog comes up, rather than
    // going on with a null pointer.
    m_seams.answer = [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        folder = files.directory().absolutePath();
        chosen = files.selectedFiles();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(plots.saveImageButton, Qt::LeftButton);
    EXPECT_EQ(folder, QDir(out.path()).absolutePath());
    // cells is the file name without .fcs and FSC-A the first parameter, the one in the plot when
    // the user has made no choice.
    EXPECT_EQ(chosen, QStringList{QDir(out.path()).absoluteFilePath(QStringLiteral("cells-FSC-A.png"))});
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << "nothing written when the dialog is cancelled";
}

} // namespace
} // namespace vembra::app::testing
