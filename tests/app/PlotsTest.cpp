// The viewer's plot pane: its choices drive the histogram and the density plot of the data
// set shown, histogram and correlation data sets plot their stored counts, the reading ends
// with the viewer, and "Save image…" writes PNG and SVG files.
#include "AppTestSupport.h"

#include "app/viewer/PlotPane.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

using fcswrite::Parameter;
using Kind = PlotPicture::Kind;

/// Bars that are not empty: bin → count.
std::map<int, double> nonEmpty(const std::vector<double>& bars)
{
    // Leaves out the zero bars so that a test can state a histogram of many bins by its few filled
    // ones.
    std::map<int, double> shown;
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i] != 0.0)
            shown[static_cast<int>(i)] = bars[i];
    return shown;
}

/// Whether the density image colours the cell of bins (x, y), the lowest y at the bottom.
bool coloured(const PlotPicture& picture, int x, int y)
{
    // Image rows count from the top, bins from the bottom: with 256 rows, y bin 2 lies in row 256
    // - 1 - 2 = 253. White stands for a cell without events.
    return picture.density.pixel(x, picture.density.height() - 1 - y) != qRgb(255, 255, 255);
}

// Gives each test its own viewer, data folder and message recorder. A typical test writes a file,
// opens it with showPlots, waits with waitForPlots and then looks at the pane; checks made before
// that wait could meet a reading still under way.
class PlotsTest : public ::testing::Test {
protected:
    QString write(const char* name, const std::vector<fcswrite::DataSetPlan>& dataSets)
    {
        // The file lies in the temporary folder and goes with it; a second call with the same name
        // in one test would address the same path.
        const QString path = m_data.filePath(QString::fromUtf8(name));
        fcswrite::WriteFile(QFile::encodeName(path).toStdString(), fcswrite::BuildFile(dataSets));
        return path;
    }

    /// Opens path in the viewer and clicks the "Plots" tab, as a user does.
    void showPlots(const QString& path)
    {
        m_see.ShowFile(QFile::encodeName(path).toStdString());
        // The click on the tab needs a window that is on screen and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_see));
        QTabBar* tabs = m_see.pages->tabBar();
        // Index 1 is the "Plots" tab; the check after the click fails if the order of the tabs
        // changes.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(m_see.pages->currentWidget(), m_see.plots);
    }

    /// Waits until the reading of the data set shown has ended.
    bool waitForPlots() const
    {
        // Runs the event loop while it polls, so results of the reading can arrive. Any text that
        // does not begin with "Reading" counts as the end, an error text included; after 20
        // seconds it gives up and returns false.
        return QTest::qWaitFor([this] { return !pane().status->text().startsWith(QStringLiteral("Reading")); }, 20000);
    }

    /// Chooses the item of box above or below the current one with the keyboard.
    static void press(QComboBox* box, Qt::Key key)
    {
        // The key goes to the box as it would from a user, so the pane hears of the choice through
        // the box's own signals.
        box->setFocus();
        QTest::keyClick(box, key);
    }

    PlotPane& pane() const { return *m_see.plots; }

    /// Chooses filter in the save dialog's file type list with the keyboard.
    static void chooseFileType(QFileDialog& dialog, const QString& filter)
    {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setFocus();
        // Stops at the last item as well, since Down would change nothing there and a missing
        // filter would loop forever. The check below then reports it.
        while (types->currentText() != filter && types->currentIndex() + 1 < types->count())
            QTest::keyClick(types, Qt::Key_Down);
        ASSERT_EQ(types->currentText(), filter);
    }

    /// Types name into the save dialog's file name field.
    static void typeFileName(QFileDialog& dialog, const QString& name)
    {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        // The dialog may suggest a name, and typing would add to it.
        field->clear();
        QTest::keyClicks(field, name);
    }

    /// Four parameters, FSC and SSC not first; FL1 logarithmic.
    fcswrite::DataSetPlan cells() const
    {
        // The order matters to the tests: Time is item 0, SSC-H 1, FSC-H 2 and FL1-H 3 in the
        // boxes. "0,0" means a linear scale, "4,1" four decades starting at 1.
        const std::vector<Parameter> pars = {{"Time", 16, "1024", "0,0"},
                                             {"SSC-H", 16, "1024", "0,0"},
                                             {"FSC-H", 16, "1024", "0,0"},
                                             {"FL1-H", 16, "1024", "4,1"}};
        // Values follow the parameter order, so the first event has SSC-H 8, FSC-H 4 and FL1-H
        // 1023.
        fcswrite::DataSetPlan plan =
            fcswrite::ListModeDataSet("I", "1,2", pars, {{0, 8, 4, 1023}, {1, 8, 4, 512}, {2, 1020, 1020, 0}});
        // A longer name for the fourth parameter, which the boxes and titles show in brackets:
        // "FL1-H (CD3)".
        plan.keywords.push_back({"$P4S", "CD3"});
        return plan;
    }

    // The order of these members counts: the viewer is destroyed first, while its data folder and
    // the recorder still exist.
    SeamRecorder m_seams;
    QTemporaryDir m_data;
    Tsee m_see;
};

TEST_F(PlotsTest, FirstPlotsShowForwardAgainstSideScatter)
{
    showPlots(write("cells.fcs", {cells()}));
    ASSERT_TRUE(waitForPlots());
    EXPECT_EQ(pane().status->text(), QStringLiteral("3 events"));
    // Forward scatter is found by name: by position, Time and SSC-H would come first.
    EXPECT_EQ(pane().densityX->currentText(), QStringLiteral("FSC-H"));
    EXPECT_EQ(pane().densityY->currentText(), QStringLiteral("SSC-H"));
    EXPECT_EQ(pane().histogramParameter->currentText(), QStringLiteral("FSC-H"));
    EXPECT_EQ(pane().histogramParameter->itemText(3), QStringLiteral("FL1-H (CD3)"));

    const PlotPicture& density = pane().density();
    // The pixel checks below need an image, so a picture of another kind ends the test here.
    ASSERT_EQ(density.kind, Kind::Density);
    EXPECT_EQ(density.xTitle, QStringLiteral("FSC-H [channel]"));
    EXPECT_EQ(density.yTitle, QStringLiteral("SSC-H [channel]"));
    EXPECT_EQ(density.caption, QStringLiteral("FSC-H against SSC-H \u2014 3 events"));
    // Events (FSC, SSC) = (4, 8) twice and (1020, 1020): bins (1, 2) and (255, 255).
    EXPECT_TRUE(coloured(density, 1, 2));
    EXPECT_TRUE(coloured(density, 255, 255));
    // The mirrored cell must stay white; it would be coloured if x and y were swapped.
    EXPECT_FALSE(coloured(density, 2, 1));
    // The cell of two events is coloured brighter than the cell of one.
    EXPECT_GT(qGreen(density.density.pixel(1, 255 - 2)), qGreen(density.density.pixel(255, 0)));
}

TEST_F(PlotsTest, ChoicesRedrawTheHistogramAndTheDensityPlot)
{
    showPlots(write("cells.fcs", {cells()}));
    ASSERT_TRUE(waitForPlots());
    struct Case {
        const char* name;
        // A pointer to member names the box without a pane, so the table does not depend on the
        // fixture's object.
        QComboBox* PlotPane::*box;
        Qt::Key key;
        int presses;
        std::function<void(const PlotPane&)> check;
    };
    // The histogram starts on FSC-H, the density plot on FSC-H against SSC-H.
    const Case cases[] = {
        {"histogram of FL1-H on a log axis", &PlotPane::histogramParameter, Qt::Key_Down, 1,
         [](const PlotPane& p) {
             // FL1-H values 0, 512 and 1023 divided by 4 give bins 0, 128 and 255, one event in
             // each. The bins follow the channels even though the axis is logarithmic.
             EXPECT_EQ(nonEmpty(p.histogram().bars), (std::map<int, double>{{0, 1}, {128, 1}, {255, 1}}));
             EXPECT_EQ(p.histogram().x.scale, AxisScale::Log);
             EXPECT_EQ(p.histogram().xTitle, QStringLiteral("FL1-H (CD3) [scale value, log]"));
             // Four decades from 1 end at 10^4.
             EXPECT_DOUBLE_EQ(p.histogram().x.high, 1e4);
         }},
        {"histogram of SSC-H", &PlotPane::histogramParameter, Qt::Key_Up, 2,
         [](const PlotPane& p) {
             // Two events share the value 8, hence 2 in bin 2; 1020 falls into bin 255.
             EXPECT_EQ(nonEmpty(p.histogram().bars), (std::map<int, double>{{2, 2}, {255, 1}}));
             EXPECT_EQ(p.histogram().xTitle, QStringLiteral("SSC-H [channel]"));
             EXPECT_EQ(p.histogram().x.scale, AxisScale::Linear);
         }},
        {"density of FSC-H against FL1-H", &PlotPane::densityY, Qt::Key_Down, 2,
         [](const PlotPane& p) {
             EXPECT_EQ(p.density().yTitle, QStringLiteral("FL1-H (CD3) [scale value, log]"));
             // FSC-H 4 goes with FL1-H 1023 and 512, giving cells (1, 255) and (1, 128); FSC-H
             // 1020 goes with 0, giving (255, 0).
             EXPECT_TRUE(coloured(p.density(), 1, 255));
             EXPECT_TRUE(coloured(p.density(), 1, 128));
             EXPECT_TRUE(coloured(p.density(), 255, 0));
             // This cell was filled while SSC-H was on the y axis, so a picture that was not
             // redrawn fails here.
             EXPECT_FALSE(coloured(p.density(), 1, 2));
         }},
    };
    // The cases run on one pane and build on each other: one press down moves the histogram from
    // item 2 to 3, two up from there reach item 1. Reordering them changes what is selected. The
    // density box starts at item 1 and reaches 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.presses; ++i)
            press(pane().*c.box, c.key);
        c.check(pane());
    }
}

TEST_F(PlotsTest, LogCountsCheckBoxTurnsTheCountAxis)
{
    showPlots(write("cells.fcs", {cells()}));
    ASSERT_TRUE(waitForPlots());
    // Grabbed before the click as the picture to compare with.
    const QImage linear = pane().canvas->grab().toImage();
    // Aims at the box itself near the left edge, because the middle of a wide check box can lie
    // beyond its clickable text.
    QTest::mouseClick(pane().logCounts, Qt::LeftButton, {}, QPoint(6, pane().logCounts->height() / 2));
    EXPECT_TRUE(pane().logCounts->isChecked());
    EXPECT_TRUE(pane().histogram().logCounts);
    // The flag alone would not show that the canvas was painted again, so the pixels are compared
    // too.
    EXPECT_NE(pane().canvas->grab().toImage(), linear);
}

TEST_F(PlotsTest, HistogramDataSetPlotsItsStoredCounts)
{
    fcswrite::DataSetPlan plan;
    // $MODE U marks stored histograms instead of events. $P1R and $P2R give their lengths, three
    // and two channels.
    plan.keywords = {{"$BYTEORD", "1,2"}, {"$DATATYPE", "I"}, {"$MODE", "U"}, {"$PAR", "2"},
                     {"$TOT", "12"},      {"$P1N", "FL1"},    {"$P1B", "16"}, {"$P1R", "3"},
                     {"$P1E", "4,1"},     {"$P2N", "FL2"},    {"$P2B", "16"}, {"$P2R", "2"}};
    // The histograms lie one after the other, two bytes a count: 5, 0, 7 belong to FL1 and 1, 2 to
    // FL2.
    for (int count : {5, 0, 7, 1, 2})
        fcswrite::AppendInteger(plan.data, static_cast<uint64_t>(count), 2, false);
    showPlots(write("histograms.fcs", {plan}));
    ASSERT_TRUE(waitForPlots());
    EXPECT_EQ(pane().histogram().bars, (std::vector<double>{5, 0, 7}));
    EXPECT_EQ(pane().histogram().yTitle, QStringLiteral("Count"));
    // Separate histograms do not tell which values occurred together, so there is no density plot
    // and its box is disabled.
    EXPECT_EQ(pane().density().kind, Kind::None);
    EXPECT_FALSE(pane().densityX->isEnabled());
    // 5 + 0 + 7 = 12.
    EXPECT_EQ(pane().status->text(), QStringLiteral("12 counted"));
    press(pane().histogramParameter, Qt::Key_Down);
    EXPECT_EQ(pane().histogram().bars, (std::vector<double>{1, 2}));
    // 1 + 2 = 3, although $TOT says 12: the number is the sum of the histogram shown.
    EXPECT_EQ(pane().status->text(), QStringLiteral("3 counted"));
    EXPECT_EQ(pane().histogram().caption, QStringLiteral("FL2 \u2014 3 counted"));
}

TEST_F(PlotsTest, CorrelationDataSetPlotsItsMatrix)
{
    fcswrite::DataSetPlan plan;
    // $MODE C marks a stored matrix of $P1R by $P2R cells, here 3 by 2, with one byte a cell.
    plan.keywords = {{"$DATATYPE", "I"}, {"$MODE", "C"}, {"$PAR", "2"}, {"$TOT", "9"}, {"$P1N", "X"},
                     {"$P1B", "8"},      {"$P1R", "3"},  {"$P2N", "Y"}, {"$P2B", "8"}, {"$P2R", "2"}};
    // The length is given because the data holds zero bytes, at the first of which a plain C
    // string would end.
    plan.data = std::string("\x01\x00\x02\x00\x06\x00", 6); // row of Y channel 0, then of channel 1
    showPlots(write("matrix.fcs", {plan}));
    ASSERT_TRUE(waitForPlots());
    const PlotPicture& density = pane().density();
    ASSERT_EQ(density.kind, Kind::Density);
    // One pixel a cell, not spread over 256 bins.
    EXPECT_EQ(density.density.size(), QSize(3, 2));
    // The rows are 1, 0, 2 for Y channel 0 and 0, 6, 0 for channel 1, so cells (0, 0), (2, 0) and
    // (1, 1) are filled. Reading the matrix by columns would colour others.
    EXPECT_TRUE(coloured(density, 0, 0));
    EXPECT_FALSE(coloured(density, 1, 0));
    EXPECT_TRUE(coloured(density, 2, 0));
    EXPECT_TRUE(coloured(density, 1, 1));
    EXPECT_FALSE(coloured(density, 0, 1));
    EXPECT_EQ(density.xTitle, QStringLiteral("X [channel]"));
    EXPECT_EQ(pane().histogram().kind, Kind::None);
    EXPECT_FALSE(pane().histogramParameter->isEnabled());
    // 1 + 2 + 6 = 9.
    EXPECT_EQ(pane().status->text(), QStringLiteral("9 counted"));
}

TEST_F(PlotsTest, DataThatCannotBeReadIsToldInThePane)
{
    // A variable-width ASCII value that is no number.
    showPlots(write("bad.fcs", {fcswrite::VariableAsciiDataSet({{"A"}}, 2, "12,abc,")}));
    ASSERT_TRUE(waitForPlots());
    EXPECT_TRUE(pane().status->text().startsWith(QStringLiteral("Cannot plot: ")))
        << pane().status->text().toStdString();
    // The error stays in the pane, so a user who only wanted the text pages is not stopped by a
    // message box.
    EXPECT_TRUE(m_seams.messages.isEmpty());
    // Without a picture there is nothing to save.
    EXPECT_FALSE(pane().saveImage->isEnabled());
}

TEST_F(PlotsTest, ChangingTheDataSetPlotsTheNewOne)
{
    // Many events make it likely that the first reading is still running when the second data set
    // is chosen; the expected result is the same if it has already ended.
    std::vector<std::vector<double>> many(200000, {1.0, 2.0});
    fcswrite::DataSetPlan first =
        fcswrite::ListModeDataSet("F", "1,2,3,4", {{"FSC-A", 32, "1024"}, {"SSC-A", 32, "1024"}}, many);
    fcswrite::DataSetPlan second =
        fcswrite::ListModeDataSet("I", "1,2", {{"FS", 16, "1024"}, {"SS", 16, "1024"}}, {{512, 4}});
    showPlots(write("two.fcs", {first, second}));
    // Chosen while the first data set may still be read: that reading ends unseen.
    m_see.dataset->setFocus();
    QTest::keyClick(m_see.dataset, Qt::Key_Down);
    ASSERT_TRUE(waitForPlots());
    // A late result of the first data set would show 200000 events here.
    EXPECT_EQ(pane().status->text(), QStringLiteral("1 event"));
    EXPECT_EQ(pane().histogram().caption, QStringLiteral("FS \u2014 1 event"));
    // 512 / 4 = 128, and the single event gives a count of 1.
    EXPECT_EQ(nonEmpty(pane().histogram().bars), (std::map<int, double>{{128, 1}}));
}

TEST_F(PlotsTest, ClosingTheViewerEndsTheReadingAndReleasesTheFile)
{
    // Large enough that the viewer is likely to be closed in the middle of the reading.
    std::vector<std::vector<double>> many(300000, {1.0, 2.0, 3.0});
    const QString path = write(
        "big.fcs",
        {fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}, {"B", 32, "1024"}, {"C", 32, "1024"}}, many)});
    showPlots(path);
    // Follows the click on the tab without any wait, so the close itself has to end the reading.
    m_see.close();
    EXPECT_FALSE(m_see.Reader);
    SilentSink sink;
    // Opening the same file again must succeed as soon as close has returned, without an event
    // loop running in between.
    EXPECT_NO_THROW(TFCStream(QFile::encodeName(path).toStdString(), sink));
    // Delivers what the ended reading may have left in the event queue; none of it may lead to a
    // message.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_seams.messages.isEmpty());
}

TEST_F(PlotsTest, SaveImageWritesPngOrSvg)
{
    showPlots(write("cells.fcs", {cells()}));
    ASSERT_TRUE(waitForPlots());
    struct Case {
        const char* name;
        const char* filter; // the file type chosen in the dialog
        const char* typed;  // as the user types it into the dialog
        const char* file;   // what must be written
    };
    // The chosen file type adds its extension to a bare name, while a typed extension wins over
    // the type and keeps its capitals: "figure.SVG" becomes an SVG although PNG is chosen.
    const Case cases[] = {
        {"PNG", "PNG image (*.png)", "plots", "plots.png"},
        {"SVG", "SVG image (*.svg)", "plots", "plots.svg"},
        {"SVG by its extension", "PNG image (*.png)", "figure.SVG", "figure.SVG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the click, because the dialog opens and is answered while the click is being
        // handled. The references it captures are valid for that time.
        m_seams.answer = [&](QDialog& dialog) {
            // A cast to a reference throws if some other dialog comes up, so the answer cannot go
            // to the wrong one.
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(m_data.path());
            chooseFileType(files, QString::fromLatin1(c.filter));
            typeFileName(files, QString::fromLatin1(c.typed));
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(pane().saveImageButton, Qt::LeftButton);
        const QString written = m_data.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::exists(written)) << written.toStdString();
        // Case matters in this comparison, so "figure.SVG" goes to the SVG branch like
        // "plots.svg".
        if (written.endsWith(QStringLiteral(".png"))) {
            // Names the format instead of letting Qt detect it: a file with other contents loads
            // as an empty image and fails the size check.
            const QImage image(written, "PNG");
            EXPECT_EQ(image.size(), QSize(1200, 560));
        } else {
            const QByteArray svg = readFile(written);
            EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
            // The caption must be in the file as text, not as drawn outlines.
            EXPECT_TRUE(svg.contains("FSC-H against SSC-H"));
            EXPECT_TRUE(QSvgRenderer(written).isValid());
        }
    }
    EXPECT_TRUE(m_seams.messages.isEmpty()) << m_seams.messages.join('|').toStdString();
}

TEST_F(PlotsTest, ImageThatCannotBeWrittenIsTold)
{
    showPlots(write("cells.fcs", {cells()}));
    ASSERT_TRUE(waitForPlots());
    struct Case {
        const char* name;
        const char* typed; // a folder stands where the file should go
    };
    const Case cases[] = {{"PNG", "picture.png"}, {"SVG", "drawing.svg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_data.filePath(QString::fromLatin1(c.typed));
        // A folder under the target name makes the writing fail whatever the user's rights are,
        // even for root.
        makeFolder(path);
        // The exact list is compared below, so the message of the case before has to go.
        m_seams.messages.clear();
        m_seams.answer = [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(m_data.path());
            typeFileName(files, QString::fromLatin1(c.typed));
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(pane().saveImageButton, Qt::LeftButton);
        // The path in the message is the one typed, as the name already has its extension.
        EXPECT_EQ(m_seams.messages, QStringList{QStringLiteral("Cannot write the image ") + path});
    }
}

} // namespace
} // namespace vembra::app::testing
