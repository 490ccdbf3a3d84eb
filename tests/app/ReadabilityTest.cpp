// The windows readable with the desktop's fonts: whole rows, names elided in the middle with a
// tooltip, columns that fit their text, a minimum size that keeps every control whole, a whole
// date in the viewer, and dialogs that grow to show their text and title.
#include "AppTestSupport.h"

#include "app/widgets/BatchList.h"
#include "app/widgets/RowList.h"
#include "app/widgets/ShellFileList.h"
#include "fcswrite/FcsWriter.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

// At 64 characters it is too wide for the name column at the default size. Its leading digit sorts
// it before the other names, which is why tests find it in row 0 of the batch.
const char* const kLongName = "2026-12-23 patient sample with a name longer than any column.fcs";
const char* const kFortyCharacters = "s_0001 plate 7 CD4 CD8 CD45 20261223.fcs"; // 40 with .fcs

// Starts each test with a shown main window whose input folder holds four files and one folder,
// and with three of the files in the batch. The forty-character name is left out of the batch so
// that its own test can add it as a fourth row.
class ReadabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"run_0001.fcs", "gqpy_jg.fcs", kLongName, kFortyCharacters})
            writeFile(file(name), "x");
        makeFolder(file("a folder"));
        m_settings = iniText({"[Path]", ("Input=" + m_data.path().toStdString()).c_str()});
        m_windows = std::make_unique<WindowSet>(&m_settings);
        form().show();
        // Sizes and row rectangles are settled once the window is on screen, so the tests measure
        // after this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        form().ilist->selectPaths({file("run_0001.fcs"), file("gqpy_jg.fcs"), file(kLongName)});
        form().SpeedButton3->click();
        ASSERT_EQ(form().batch->rowCount(), 3);
    }

    TForm1& form() const { return m_windows->form(); }
    QString file(const char* name) const { return m_data.filePath(QString::fromUtf8(name)); }

    /// Resizes the main window and lets its layouts follow.
    void resizeForm(QSize size) const
    {
        // Layouts react to events that are still queued when resize returns; without handling them
        // a test would measure the old geometry.
        form().resize(size);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the windows go first, while the settings they
    // were given a pointer to, the folder and the recorder still exist.
    SeamRecorder m_seams;
    QTemporaryDir m_data;
    QByteArray m_settings;
    std::unique_ptr<WindowSet> m_windows;
};

TEST_F(ReadabilityTest, RowsAreTallEnoughForTheWholeText)
{
    const BatchList& batch = *form().batch;
    for (int row = 0; row < batch.rowCount(); ++row) {
        // With a font 16 pixels high, a batch row must be at least 17 high. The file list below is
        // held to the font height alone.
        SCOPED_TRACE(row);
        // The grid line under a row takes a pixel row of its own.
        EXPECT_GE(batch.visualItemRect(&batch.row(row)).height(), batch.fontMetrics().height() + 1);
    }
    const ShellFileList& list = *form().ilist;
    for (int row = 0; row < list.itemCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_GE(list.visualRect(list.model()->index(row, 0)).height(), list.fontMetrics().height());
    }
}

/// How much ink a rectangle of a view's viewport shows: the darkness of its pixels, summed,
/// 255 for a black pixel.
int inkOf(QAbstractItemView& view, const QRect& rect)
{
    // Dark pixels count more than light ones: ten black pixels on white add 2550, while white adds
    // nothing. Two rows can be compared this way as long as their backgrounds are alike.
    const QImage picture = view.viewport()->grab(rect).toImage();
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += 255 - qGray(picture.pixel(x, y));
    return ink;
}

TEST_F(ReadabilityTest, AnUnderscoreShowsInTheRowsAsItDoesNotInAName)
{
    // Two names apart only by "_" and " " must look different: no line or clip hides the "_".
    writeFile(file("run 0001.fcs"), "x");
    form().ilist->refresh();
    form().ilist->selectPaths({file("run_0001.fcs"), file("run 0001.fcs")});
    // The batch still holds the three rows from SetUp; the count of two below depends on this
    // click removing them before the new pair is added.
    form().BitBtn2->click();
    form().SpeedButton3->click();
    // A selected row has a coloured background, which would count as ink and drown the difference
    // between the names.
    form().ilist->clearSelection();
    BatchList& batch = *form().batch;
    ASSERT_EQ(batch.rowCount(), 2);
    batch.clearSelection();
    // The current row can be drawn with a mark of its own even when it is not selected, so there
    // must be no current row either.
    batch.setCurrentItem(nullptr);
    // Sorted "run 0001.fcs" first; the "_" adds a dark stroke, at least half a "_" wide.
    ASSERT_EQ(batch.row(1).caption(), "run_0001.fcs");
    // For a "_" 8 pixels wide this is 128 * 8 / 2 = 512, about the ink of four pixels at half
    // darkness. The threshold is low enough to allow for a thin or smoothed stroke.
    const int stroke = 128 * batch.fontMetrics().horizontalAdvance(QLatin1Char('_')) / 2;
    EXPECT_GE(inkOf(batch, batch.visualItemRect(&batch.row(1))),
              inkOf(batch, batch.visualItemRect(&batch.row(0))) + stroke);

    ShellFileList& list = *form().ilist;
    // Gives the rectangle of the name cell alone, so that the size, type and date of the two files
    // do not enter the comparison. A name that is not listed gives an empty rectangle.
    const auto rowRect = [&](const char* name) {
        for (int row = 0; row < list.itemCount(); ++row)
            if (list.item(row).displayName == name)
                return list.visualRect(list.model()->index(row, FileListModel::NameColumn));
        return QRect();
    };
    EXPECT_GE(inkOf(list, rowRect("run_0001.fcs")), inkOf(list, rowRect("run 0001.fcs")) + stroke);
}

TEST_F(ReadabilityTest, LongNamesAreElidedInTheMiddleWithTheWholeNameAsTooltip)
{
    const ShellFileList& list = *form().ilist;
    const BatchList& batch = *form().batch;
    EXPECT_EQ(list.textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(batch.textElideMode(), Qt::ElideMiddle);
    int row = 0;
    // If the name is missing, the loop stops at the row count; the index is then invalid and its
    // text empty, so the assertion below fails instead of a row past the end being read.
    while (row < list.itemCount() && list.item(row).displayName != kLongName)
        ++row;
    const QModelIndex shown = list.model()->index(row, FileListModel::NameColumn);
    ASSERT_EQ(shown.data().toString(), kLongName);
    // The cell also has to hold an icon and margins, so a cell narrower than the text alone proves
    // that the name is elided.
    EXPECT_LT(list.visualRect(shown).width(), list.fontMetrics().horizontalAdvance(kLongName))
        << "the name does not fit at the default size";
    EXPECT_TRUE(shown.data(Qt::ToolTipRole).toString().endsWith(kLongName));
    EXPECT_EQ(batch.row(0).caption(), kLongName);
    EXPECT_TRUE(batch.row(0).toolTip(0).endsWith(kLongName));
}

TEST_F(ReadabilityTest, APathOrCaptionTooLongForItsLineIsElidedWithTheWholeTextAsTooltip)
{
    // Three times 64 characters make a folder name of 192, which stays below the 255 bytes that
    // common file systems allow for one name.
    const QString deep = file("a folder") + "/" + QString(kLongName).repeated(3);
    makeFolder(deep);
    form().ilist->setFolder(file("a folder"));
    // End goes to the last row, which is the long-named folder because nothing else was made in
    // this one. Entering it by keyboard lets the program itself set the path label.
    QTest::keyClick(form().ilist, Qt::Key_End);
    QTest::keyClick(form().ilist, Qt::Key_Return); // enters the long-named folder
    m_windows->prog().show();
    struct Case {
        const char* name;
        QWidget* window;
        QLabel* label;
        QString text;
        bool setByTest; ///< false: the program has set it
        bool elided;
    };
    // The order matters: the short caption follows the long one on the same label, so its row also
    // checks that the tooltip of an elided text is taken away again.
    const Case cases[] = {
        {"the input path", &form(), form().ipath, deep, false, true},
        {"the progress window's file", &m_windows->prog(), m_windows->prog().Label1,
         "File 37 of 500: " + QString(kLongName).repeated(2), true, true},
        {"a short file caption", &m_windows->prog(), m_windows->prog().Label1, "File 37 of 500: run_0001.fcs", true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setByTest)
            c.label->setText(c.text);
        // Whether a text fits depends on the label's width, so the tooltip is read after painting.
        // The label's text() must still be the whole text, as eliding concerns the drawing alone.
        c.window->grab(); // paints the label at its size
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(c.label->toolTip(), c.elided ? c.text : QString());
        EXPECT_LE(c.label->geometry().right(), c.window->width()) << "the label stays inside its window";
    }
}

TEST_F(ReadabilityTest, TheSizeColumnWidensForAFileOfMoreThanAGigabyte)
{
    QFile big(file("big.fcs"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 3 << 30 is 3221225472, too large for a 32-bit int, hence the qint64. Divided by 1024 it is
    // the 3145728 KB expected below, written with the locale's digit grouping.
    ASSERT_TRUE(big.resize(qint64{3} << 30)); // sparse: takes no room on disk
    big.close();
    ShellFileList& list = *form().ilist;
    // Taken while the listed files hold one byte apiece, so the later comparison shows that the
    // column grew because of the big file.
    const int before = list.header()->sectionSize(FileListModel::SizeColumn);
    // The file was made after the folder had been listed, so the list has to read the folder
    // again.
    QTest::keyClick(&list, Qt::Key_F5);
    int row = 0;
    while (row < list.itemCount() && list.item(row).displayName != "big.fcs")
        ++row;
    const QString size = list.model()->index(row, FileListModel::SizeColumn).data().toString();
    EXPECT_EQ(size, QLocale().toString(3 * 1024 * 1024) + " KB");
    EXPECT_GT(list.header()->sectionSize(FileListModel::SizeColumn), list.fontMetrics().horizontalAdvance(size));
    EXPECT_GT(list.header()->sectionSize(FileListModel::SizeColumn), before);
}

TEST_F(ReadabilityTest, NameTakesTheFreeWidthAndTheOtherColumnsFitTheirText)
{
    const ShellFileList& list = *form().ilist;
    const QHeaderView& titles = *list.header();
    const auto nameWidth = [&] { return titles.sectionSize(FileListModel::NameColumn); };
    // At the default size the columns may together be wider than the view, but they must not leave
    // an empty strip at its right.
    EXPECT_GE(titles.length(), list.viewport()->width());
    for (const int column : {FileListModel::SizeColumn, FileListModel::TypeColumn, FileListModel::ModifiedColumn})
        for (int row = 0; row < list.itemCount(); ++row) {
            SCOPED_TRACE(QString("column %1, row %2").arg(column).arg(row).toStdString());
            const QString text = list.model()->index(row, column).data().toString();
            // The 6 pixels leave room beside the text, so a column exactly as wide as its text
            // would fail.
            EXPECT_GE(titles.sectionSize(column), list.fontMetrics().horizontalAdvance(text) + 6);
        }

    // Once the window is wide enough for the names, Name takes the free width.
    resizeForm(form().size() + QSize(400, 0));
    // Measured after the first widening, because before it the names may need more width than is
    // free and some of the added width would go to making up for that. From here on, a name column
    // of 300 must become 500 when the window gains 200.
    const int before = nameWidth();
    EXPECT_EQ(titles.length(), list.viewport()->width());
    resizeForm(form().size() + QSize(200, 0));
    EXPECT_EQ(nameWidth(), before + 200) << "the batch and the tree keep their widths";
    EXPECT_EQ(titles.length(), list.viewport()->width());
}

TEST_F(ReadabilityTest, NamesOfFortyCharactersShowWholeAtTheDefaultSize)
{
    ASSERT_EQ(QString::fromUtf8(kFortyCharacters).size(), kWholeNameLength);
    QCoreApplication::processEvents(); // the batch measures its rows when it next draws
    const ShellFileList& list = *form().ilist;
    form().ilist->selectPaths({file(kFortyCharacters)});
    form().SpeedButton3->click();
    QCoreApplication::processEvents();
    const BatchList& batch = *form().batch;
    // "s_0001" sorts after "run_0001", so the added file is the fourth row.
    ASSERT_EQ(batch.row(3).caption(), kFortyCharacters);
    // The size hint covers text, icon and margins, so the hint less this width is what the cell
    // spends on other things. With 280 needed, a hint of 310 and a cell of 315, the text gets 315
    // - 30 = 285 and fits.
    const int needed = list.fontMetrics().horizontalAdvance(kFortyCharacters);
    int row = 0;
    while (row < list.itemCount() && list.item(row).displayName != kFortyCharacters)
        ++row;
    const QModelIndex shown = list.model()->index(row, FileListModel::NameColumn);
    ASSERT_EQ(shown.data().toString(), kFortyCharacters);
    // The cell's text area: the cell less its icon and margins.
    EXPECT_GE(list.visualRect(shown).width() - (list.sizeHintForIndex(shown).width() - needed), needed);
    const QModelIndex caption = batch.model()->index(3, 0);
    EXPECT_GE(batch.visualRect(caption).width() - (batch.sizeHintForIndex(caption).width() - needed), needed);
}

/// The part of control that shows inside its parents and its window.
QSize shownSize(const QWidget& control)
{
    // Goes up parent by parent, moving the rectangle into the parent's coordinates and cutting it
    // to the parent's area. A button 80 wide at x 250 in a panel 300 wide keeps 50. The walk ends
    // at the control's window, so a dialog is not cut to the window that owns it.
    QRect shown = control.rect();
    const QWidget* child = &control;
    for (const QWidget* parent = control.parentWidget(); parent != nullptr && !child->isWindow();
         child = parent, parent = parent->parentWidget())
        shown = QRect(child->mapToParent(shown.topLeft()), shown.size()) & parent->rect();
    return shown.size();
}

TEST_F(ReadabilityTest, EveryControlShowsWholeAtTheMinimumAndTheDefaultSize)
{
    const QSize designed = form().size();
    for (const QSize size : {designed, form().minimumSize()}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        resizeForm(size);
        // A layout that needs more room than the minimum size allows would keep the window larger,
        // and the checks below would then pass at the wrong size.
        ASSERT_EQ(form().size(), size);
        for (const QWidget* control : form().findChildren<QWidget*>()) {
            const bool view = qobject_cast<const QAbstractItemView*>(control) != nullptr;
            // Controls that show a text must fit it. The input path label is left out because it
            // elides its text by design.
            const bool captioned = qobject_cast<const QAbstractButton*>(control) != nullptr ||
                                   qobject_cast<const QLineEdit*>(control) != nullptr ||
                                   qobject_cast<const QComboBox*>(control) != nullptr ||
                                   (qobject_cast<const QLabel*>(control) != nullptr && control != form().ipath);
            // The search also finds children of dialogs owned by the form and hidden controls,
            // whose geometry says nothing about the main window.
            if (control->window() != &form() || !control->isVisible() || (!view && !captioned))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            // A view can scroll, so its minimum is enough, while a caption needs its full
            // preferred size.
            const QSize needed = view ? control->minimumSizeHint() : control->sizeHint();
            QSize shown = shownSize(*control);
            if (control == form().SpeedButton3)
                shown.rwidth() += 2; // designed to stand 2 pixels left of its panel's edge
            // Part of a control may be cut off as long as the size it needs stays visible: one 120
            // wide that needs 80 may show 80.
            EXPECT_GE(shown.width(), std::min(needed.width(), control->width()));
            EXPECT_GE(shown.height(), std::min(needed.height(), control->height()));
            EXPECT_GE(control->width(), needed.width());
            // Height is judged less strictly than width: with 26 preferred and a font 16 high, a
            // control 20 high passes, since its text still fits, but all 20 must show.
            EXPECT_GE(control->height(), std::min(needed.height(), control->fontMetrics().height()));
        }
    }
}

TEST_F(ReadabilityTest, TheViewerShowsAWholeDateAndEveryValueInItsTooltip)
{
    fcswrite::DataSetPlan plan;
    // The plan carries keywords and no events, which is enough for the viewer's summary fields.
    plan.keywords = {{"$DATE", "23-DEC-2026"}, {"$SAMPLE", "Tube 1"}, {"$INST", "Department of Cytometry"}};
    const QString path = file("dated.fcs");
    fcswrite::WriteFile(QFile::encodeName(path).toStdString(), fcswrite::BuildFile({plan}));
    Tsee& see = m_windows->see();
    see.ShowFile(QFile::encodeName(path).toStdString());
    const QLabel& date = *see.date;
    // The label draws its text inside the contents rectangle and after the indent, so that width
    // has to hold the date, not the label's whole width.
    EXPECT_GE(date.contentsRect().width() - date.indent(),
              date.fontMetrics().horizontalAdvance(QStringLiteral("23-DEC-2026")));
    EXPECT_EQ(date.toolTip(), "23-DEC-2026");
    EXPECT_EQ(see.inst->toolTip(), "Department of Cytometry");
    // The field's name ends in an underscore because operator is a C++ keyword.
    EXPECT_LE(date.geometry().right(), see.operator_->geometry().left()) << "fields do not overlap";
    see.hide();
}

TEST_F(ReadabilityTest, TheDataSetDialogGrowsToShowItsWholeText)
{
    Tdsetdlg& dialog = m_windows->dsetdlg();
    // A default QSize is invalid, which marks that no dialog has been measured yet. The first
    // caption must therefore be a short one, as its size becomes the measure for the rest.
    QSize designed;
    struct Case {
        QString caption;
        bool grows;
    };
    // One dialog is used for all four captions. The second is long but can wrap, the third holds
    // one long word that cannot, and the last is short again, to show that the dialog returns to
    // its first size.
    for (const Case& c : {Case{"a.fcs", false},
                          Case{"patient sample of the ward, tube 1 of 12, stained for CD4, CD8 and CD19.fcs", true},
                          Case{"cytoflow__Beckman_Coulter_FC500_run_0001_with_more.LMD", true}, Case{"b.fcs", false}}) {
        SCOPED_TRACE(c.caption.toStdString());
        dialog.info->setText("File " + c.caption + " contains 2 datasets. Take your choice.");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QLabel& info = *dialog.info;
        // Lines break at spaces, so the widest single word sets the least width the label needs.
        for (const QString& word : info.text().split(' '))
            EXPECT_LE(info.fontMetrics().horizontalAdvance(word), info.width()) << word.toStdString();
        // Asks for the height of the text once wrapped to the width the label really has, so a
        // last line cut off at the bottom fails.
        EXPECT_GE(info.height(), info.heightForWidth(info.width()));
        EXPECT_GE(dialog.dset->y(), info.geometry().bottom()) << "the list stays under the text";
        if (!designed.isValid())
            designed = dialog.size(); // the first, short text's
        EXPECT_EQ(dialog.size() != designed, c.grows);
        dialog.hide();
    }
}

TEST_F(ReadabilityTest, TheOutputFolderDialogIsWideEnoughForItsTitle)
{
    form().opath->setText(m_data.filePath("reports/2026/december/patient samples of the ward"));
    int width = 0;
    int titleWidth = 0;
    // Called with the dialog while the click below is still running, so it has to be set first.
    // Both widths start at 0, so if no dialog appears, 0 > 0 fails the test.
    m_seams.answer = [&](QDialog& dialog) {
        width = dialog.width();
        // Title bars are often drawn in bold, which is usually wider than the dialog's own font,
        // so the title is measured that way.
        QFont bold = dialog.font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
        return int(QDialog::Rejected);
    };
    form().SpeedButton2->click();
    EXPECT_GT(width, titleWidth);
}

} // namespace
} // namespace vembra::app::testing
