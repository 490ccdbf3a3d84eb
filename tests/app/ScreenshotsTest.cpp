// Pictures of every window, filled as a user meets them, written as PNG files when the
// environment variable VEMBRA_SCREENSHOTS names a folder (scripts/screenshots.sh sets it).
#include "AppTestSupport.h"

#include "app/viewer/PlotPane.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/HelpWindow.h"
#include "app/widgets/ShellFileList.h"
#include "fcswrite/FcsWriter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

/// A data set whose summary keywords are as long as real instruments write them.
fcswrite::DataSetPlan labDataSet(const char* sample)
{
    // Two events of three 16-bit values give a valid file of 12 data bytes; the pictures made from
    // it are about the keywords, added after the ones the builder has set.
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet(
        "I", "1,2", {{"FS Lin", 16, "1024"}, {"SS Log", 16, "1024"}, {"FL1 Log", 16, "1024"}}, {{1, 2, 3}, {4, 5, 6}});
    plan.keywords.insert(plan.keywords.end(), {{"$SAMPLE", sample},
                                               {"$DATE", "23-DEC-2026"},
                                               {"$OP", "A. Researcher"},
                                               {"$INST", "Department of Cytometry, University"},
                                               {"$CYT", "Beckman Coulter FC500"}});
    return plan;
}

// Skips its tests unless a folder for the pictures is named, so an ordinary run writes none. The
// tests create their windows as locals, which are gone before the temporary folder is removed.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("VEMBRA_SCREENSHOTS");
        // Skipping in SetUp leaves the test body unrun, so the tests can rely on a folder name
        // being there.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "VEMBRA_SCREENSHOTS names no folder to write the pictures to";
        makeFolder(m_folder);
    }

    // Several plans make one file with several data sets, which is what makes a run ask which one
    // to take. The path is returned for selecting or opening the file.
    QString writeFcs(const QString& name, const std::vector<fcswrite::DataSetPlan>& sets) const
    {
        const QString path = m_data.filePath(name);
        fcswrite::WriteFile(QFile::encodeName(path).toStdString(), fcswrite::BuildFile(sets));
        return path;
    }

    /// Shows window, lets it be drawn and writes its picture as name.png.
    void shoot(QWidget& window, const char* name) const
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Exposure means that the window is on screen, not that all drawing is done; the wait also
        // runs the event loop, so timers and queued repaints get their turn.
        QTest::qWait(200);
        const QString file = QDir(m_folder).filePath(QString::fromLatin1(name) + ".png");
        // The widget draws itself into the picture, so there is no window frame in it. A picture
        // that cannot be saved is reported, and the remaining ones are still taken.
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
    }

    QString m_folder;
    QTemporaryDir m_data;
    SeamRecorder m_seams;
};

TEST_F(Screenshots, EveryWindowAtItsSizes)
{
    // Puts a folder among the files, so that the pictures show both kinds of row.
    makeFolder(m_data.filePath(QStringLiteral("controls")));
    const QString two = writeFcs(QStringLiteral("cytoflow__Beckman_Coulter_FC500.LMD"),
                                 {labDataSet("Tube 1 CD4 FITC / CD8 PE"), labDataSet("Tube 2")});
    for (const char* name : {"run_0001.fcs", "run_0002.fcs", "gqpy_jg.fcs",
                             "2026-12-23 patient sample with a name longer than the column.fcs"})
        writeFcs(QString::fromLatin1(name), {labDataSet(name)});
    // The byte arrays behind the constData() pointers live until the end of this statement, which
    // is long enough for iniText to build its result.
    const QByteArray settings = iniText({"[Extensions]", "All Files=", ".fcs=", ".lmd=", "[Checked]", "All Files=1",
                                         "[Path]", ("Input=" + m_data.path()).toUtf8().constData(),
                                         ("Output=" + m_data.filePath("reports")).toUtf8().constData()});
    WindowSet windows(&settings);
    TForm1& form = windows.form();
    form.ilist->selectPaths(
        {two, m_data.filePath(QStringLiteral("run_0001.fcs")), m_data.filePath(QStringLiteral("gqpy_jg.fcs"))});
    form.SpeedButton3->click();

    shoot(form, "main-default");
    form.tableFormat->setCurrentIndex(form.tableFormat->findText(QStringLiteral("CSV")));
    form.scaleValues->setChecked(true);
    shoot(form, "main-tables");
    form.resize(form.minimumSize());
    shoot(form, "main-minimum");
    form.showMaximized();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry()); // no window manager maximises under Xvfb
    shoot(form, "main-maximised");

    // The click below returns after the dialog has been answered, so the picture has to be taken
    // from inside the answer. Rejecting closes the dialog without a choice.
    m_seams.answer = [&](QDialog& dialog) {
        shoot(dialog, "newfolder");
        return int(QDialog::Rejected);
    };
    form.SpeedButton2->click();

    // Opened as F3 opens it, so that "Save image" starts in the output folder.
    makeFolder(m_data.filePath(QStringLiteral("reports")));
    form.ilist->selectPaths({two});
    form.ilistDblClick();
    shoot(windows.see(), "viewer");
    windows.see().pages->setCurrentWidget(windows.see().plots);
    // The plots are not ready as soon as the page is shown. Triggering a disabled action does
    // nothing, so without this wait the dialog's picture could be missing without any failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.see().plots->saveImage->isEnabled(); }, 20000));
    m_seams.answer = [&](QDialog& dialog) {
        shoot(dialog, "viewer-save-image");
        return int(QDialog::Rejected);
    };
    windows.see().plots->saveImage->trigger();
    windows.see().hide(); // which releases the file for the run

    // The help at its first topic and at the keyboard's section.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEMBRA_HELP_FILE), form.help().helpFile()));
    form.BitBtn3->click();
    shoot(form.help(), "help");
    form.help().browser().scrollToAnchor(QStringLiteral("keyboard"));
    shoot(form.help(), "help-keyboard");
    form.help().browser().scrollToAnchor(QStringLiteral("viewer"));
    shoot(form.help(), "help-viewer");
    form.help().hide();

    // The run's own windows, photographed while the data-set dialog asks.
    m_seams.answer = [&](QDialog& dialog) {
        shoot(dialog, "datadlg");
        shoot(windows.prog(), "progress");
        return int(QDialog::Accepted);
    };
    ASSERT_GE(form.batch->rowCount(), 1);
    form.BitBtn1->click();
    // These files should all be processed without a message; any that were recorded are printed,
    // joined by "|".
    EXPECT_TRUE(m_seams.messages.isEmpty()) << m_seams.messages.join('|').toStdString();
}

TEST_F(Screenshots, ProgressMidRunAndTheSummary)
{
    // A large file first, so that the run is photographed while it is written, then a file
    // the run cannot read, for the summary.
    std::vector<fcswrite::Parameter> parameters;
    for (int p = 1; p <= 12; ++p)
        parameters.push_back({QStringLiteral("FL%1").arg(p).toStdString(), 32, "1024"});
    // Built with a single event to get the keywords for twelve parameters; the data and the event
    // count are replaced below, which avoids a million vectors in memory.
    fcswrite::DataSetPlan large = fcswrite::ListModeDataSet("F", "1,2,3,4", parameters, {std::vector<double>(12, 0)});
    // One million events of 12 values of 4 bytes are 48,000,000 bytes. As all bytes are equal, the
    // byte order does not matter, and each value reads as a float of about 3.0.
    large.data.assign(std::size_t{1'000'000} * 12 * 4, '\x40');
    // The builder counted one event; the count has to match the new data before the file is
    // written.
    for (auto& [keyword, text] : large.keywords)
        if (keyword == "$TOT")
            text = "1000000";
    WindowSet windows;
    TForm1& form = windows.form();
    form.opath->setText(m_data.filePath(QStringLiteral("reports")));
    for (const char* name : {"2026-12-23 sorted plate 4.fcs", "garbage.fcs", "run_0002.fcs"}) {
        // The first letter picks the content: "2" gets the large data set, "g" becomes 300 bytes
        // of "x", and "r" a small ordinary one.
        const QString path = name[0] == 'g'
                                 ? m_data.filePath(QString::fromLatin1(name))
                                 : writeFcs(QString::fromLatin1(name), {name[0] == '2' ? large : labDataSet(name)});
        if (name[0] == 'g')
            writeFile(path, QByteArray(300, 'x'));
        // The rows go straight into the batch, without the file list, so the large file stays
        // first. A row takes over the string that holds its path.
        form.batch->appendRow(std::make_unique<BatchRow>(
            QString::fromLatin1(name), std::make_unique<TString>(QFile::encodeName(path).toStdString())));
    }
    bool shot = false;
    QTimer looker;
    // With an interval of 0 the timer fires whenever the event loop runs, so it gets its look each
    // time the run handles events.
    looker.setInterval(0);
    QObject::connect(&looker, &QTimer::timeout, [&] {
        if (!shot && windows.prog().isVisible() && windows.prog().Gauge2->value() > 0) {
            // Set before the picture is taken: shoot waits in an event loop of its own, in which
            // this timer fires again and would start a second picture inside the first.
            shot = true;
            shoot(windows.prog(), "progress-mid-run");
        }
    });
    // Started before the click because the click returns when the run is over.
    looker.start();
    form.BitBtn1->click();
    looker.stop();
    EXPECT_TRUE(shot);
    // The box below shows the last message, and an empty list has none to take.
    ASSERT_FALSE(m_seams.messages.isEmpty());
    // During the run the message was recorded, so the box is rebuilt from its text for the
    // picture, and shown without waiting for an answer.
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), m_seams.messages.last(),
                    QMessageBox::Ok, &form);
    shoot(box, "summary");
}

TEST_F(Screenshots, ViewerPlotsOfThreeSamples)
{
    struct Shot {
        QString file;
        const char* name;
    };
    // A 16-bit FCS 2.0 file, a float FCS 3.1 file and a histogram file (the bundled one:
    // the real samples are all list mode).
    const Shot shots[] = {
        {QStringLiteral(VEMBRA_SAMPLES_DIR "/FlowCal__Data002_FACSCantoII_FCS2.0.fcs"), "viewer-plots-fcs2-int16"},
        {QStringLiteral(VEMBRA_SAMPLES_DIR "/FlowIO__G11_AttuneNxT.fcs"), "viewer-plots-fcs31-float"},
        {QStringLiteral(VEMBRA_BUNDLED_SAMPLES "/histograms.fcs"), "viewer-plots-histogram"},
    };
    Tsee see;
    see.resize(1100, 760);
    // The two parts add up to 755, which leaves 5 of the height of 760 for the splitter's handle.
    see.Splitter1->setSizes({560, 195});
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // A missing sample counts as a failure but does not keep the others from being
        // photographed.
        if (!QFile::exists(shot.file)) {
            ADD_FAILURE() << "no sample " << shot.file.toStdString();
            continue;
        }
        see.ShowFile(QFile::encodeName(shot.file).toStdString());
        see.pages->setCurrentWidget(see.plots);
        // The file is read while the event loop runs, and a picture taken too early would show the
        // status text instead of the plots.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !see.plots->status->text().startsWith("Reading"); }, 20000));
        shoot(see, shot.name);
    }
    // The designed size, as the viewer opens.
    see.resize(684, 564);
    // The same sum for the smaller window: 326 above, 5 for the handle and 233 below make 564. The
    // file shown last stays open for this picture.
    see.Splitter1->setSizes({564 - 233 - 5, 233});
    shoot(see, "viewer-plots-designed-size");
}

} // namespace
} // namespace vembra::app::testing
