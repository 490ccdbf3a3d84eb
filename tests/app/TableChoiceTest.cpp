// The choice of the report or tables beside the output path: its controls driven as a user
// does, kept in the settings file, and runs that write the tables vembra-ascii writes.
#include "AppTestSupport.h"

#include "app/settings/ProfileFile.h"
#include "app/widgets/BatchList.h"
#include "fcswrite/FcsWriter.h"
#include "tools/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace vembra::app::testing {
namespace {

/// What the controls show.
struct Shown {
    QString format;
    bool scale;
    bool compensate;
    bool checksEnabled;
};

Shown shownBy(const TForm1& form)
{
    // checksEnabled is true when both boxes can be used; false does not tell whether one or both
    // are disabled.
    return {form.tableFormat->currentText(), form.scaleValues->isChecked(), form.compensate->isChecked(),
            form.scaleValues->isEnabled() && form.compensate->isEnabled()};
}

void expectShown(const TForm1& form, const Shown& expected)
{
    const Shown shown = shownBy(form);
    EXPECT_EQ(shown.format, expected.format);
    EXPECT_EQ(shown.scale, expected.scale);
    EXPECT_EQ(shown.compensate, expected.compensate);
    EXPECT_EQ(shown.checksEnabled, expected.checksEnabled);
}

/// Clicks box when it does not show checked.
void setByMouse(QCheckBox& box, bool checked)
{
    // A click toggles, so it is sent when the state differs and not otherwise. ASSERT_EQ in this
    // void helper ends the helper, not the test that called it. A click changes nothing on a
    // disabled box, so a format that allows the boxes must be chosen first.
    if (box.isChecked() != checked)
        clickCheckBox(box);
    ASSERT_EQ(box.isChecked(), checked) << box.objectName().toStdString();
}

/// The main window shown, so that the mouse reaches its controls.
void showForm(TForm1& form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

TEST(TableChoiceSettingsTest, StartUpReadsTheChoiceAndFallsBackToTheReport)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        Shown expected;
    };
    // Compensate=1 without a ScaleValues line still ticks both, as compensated values are scale
    // values. Excel falls back to Report but keeps ScaleValues=1 as a tick in a disabled box; yes
    // and x1 are no integers and read as unticked, and CSV2 is not taken for CSV.
    const Case cases[] = {
        {"a settings file of an earlier version", {"[Path]", "Output=/out"}, {"Report", false, false, false}},
        {"CSV in scale values",
         {"[Tables]", "Format=CSV", "ScaleValues=1", "Compensate=0"},
         {"CSV", true, false, true}},
        {"names without regard to case", {"[TABLES]", "format=tsv", "compensate=1"}, {"TSV", true, true, true}},
        {"an unknown format", {"[Tables]", "Format=Excel", "ScaleValues=1"}, {"Report", true, false, false}},
        {"garbage", {"[Tables]", "Format=", "ScaleValues=yes", "Compensate=x1"}, {"Report", false, false, false}},
        {"a format with more after it", {"[Tables]", "Format=CSV2"}, {"Report", false, false, false}},
    };
    SeamRecorder seams;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray settings = iniText(c.lines);
        const WindowSet windows(&settings);
        expectShown(windows.form(), c.expected);
        // tableOptions() must agree with the shown text on whether this is the report, so that
        // what the user sees is what the form hands out.
        EXPECT_EQ(windows.form().tableOptions().format == TableFormat::Report, c.expected.format == "Report");
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

TEST(TableChoiceSettingsTest, TheChoiceMadeWithTheMouseIsSavedAtCloseAndReadBack)
{
    struct Case {
        const char* format;
        bool clickScale;
        bool clickCompensate;
        Shown expected;
        const char* stored[3];
    };
    // Each case starts from the state the one before it left.
    const Case cases[] = {
        {"TSV", true, false, {"TSV", true, false, true}, {"TSV", "1", "0"}},
        {"CSV", false, true, {"CSV", true, true, true}, {"CSV", "1", "1"}},
        {"CSV", true, false, {"CSV", false, false, true}, {"CSV", "0", "0"}},
        {"Report", false, false, {"Report", false, false, false}, {"Report", "0", "0"}},
    };
    SeamRecorder seams;
    WindowSet first;
    // All later window sets use this folder and so share one settings file. The first close writes
    // it with the defaults, and first stays in scope until the loop is done.
    const QString folder = first.programFolder();
    first.form().close();
    // Traced from Report with both boxes off: scale on gives 1, 0; compensate on gives 1, 1; scale
    // off takes compensate with it, 0, 0; the last case picks Report, which disables both boxes.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.clickScale ? " scale" : "") + (c.clickCompensate ? " compensate" : ""));
        WindowSet windows(folder);
        TForm1& form = windows.form();
        showForm(form);
        // The format comes before the boxes, because under Report they are disabled and a click
        // would be lost.
        chooseByMouse(*form.tableFormat, QString::fromLatin1(c.format));
        if (c.clickScale)
            clickCheckBox(*form.scaleValues);
        if (c.clickCompensate)
            clickCheckBox(*form.compensate);
        expectShown(form, c.expected);
        QTest::mouseClick(form.BitBtn4, Qt::LeftButton);

        const ProfileFile written(QFile::encodeName(windows.iniFile()).toStdString());
        EXPECT_EQ(written.readString("Tables", "Format", "?"), c.stored[0]);
        EXPECT_EQ(written.readString("Tables", "ScaleValues", "?"), c.stored[1]);
        EXPECT_EQ(written.readString("Tables", "Compensate", "?"), c.stored[2]);
        const WindowSet again(folder);
        expectShown(again.form(), c.expected);
        again.form().close();
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

TEST(TableChoiceControlsTest, CompensatedValuesAreScaleValuesAndTheReportTakesNeither)
{
    SeamRecorder seams;
    WindowSet windows;
    TForm1& form = windows.form();
    showForm(form);
    clickCheckBox(*form.scaleValues);
    expectShown(form, {"Report", false, false, false}); // the report has no use for them

    form.tableFormat->setFocus(Qt::OtherFocusReason);
    // Down moves one entry along the list, from Report to CSV and, further below, from CSV to TSV;
    // the two boxes become usable with the first step.
    QTest::keyClick(form.tableFormat, Qt::Key_Down);
    expectShown(form, {"CSV", false, false, true});
    clickCheckBox(*form.compensate);
    expectShown(form, {"CSV", true, true, true});
    // Unticking scale values has to clear compensate as well, since compensation without scale
    // values is not a state the controls may show.
    clickCheckBox(*form.scaleValues);
    expectShown(form, {"CSV", false, false, true});
    QTest::keyClick(form.tableFormat, Qt::Key_Down);
    expectShown(form, {"TSV", false, false, true});
    const TableOptions options = form.tableOptions();
    EXPECT_EQ(options.format, TableFormat::Tsv);
    EXPECT_FALSE(options.labels);
}

/// A list-mode data set with a spillover matrix over FL1 and FL2, a log parameter, a gain
/// and a time step, so that scale values and compensation change every column.
fcswrite::DataSetPlan compensableDataSet(int first)
{
    std::vector<std::vector<double>> rows;
    // The modulo keeps both channels below the range of 1024. With first = 3, event 1 is 3 + 37 =
    // 40, 15 + 101 = 116 and time 4. Another first gives other rows, so the data sets of one file
    // cannot be mistaken for one another.
    for (int e = 0; e < 6; ++e)
        rows.push_back({double((first + 37 * e) % 1024), double((first * 5 + 101 * e) % 1024), double(first + e)});
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet(
        "I", "1,2,3,4", {{"FL1", 16, "1024", "0,0", "2"}, {"FL2", 16, "1024", "4,1"}, {"Time", 16, "1024"}}, rows);
    // The matrix text gives its size and parameters, then the values row by row: 1, 0.25 for FL1
    // and 0.125, 1 for FL2, so a quarter of FL1 shows up in FL2 and an eighth of FL2 in FL1.
    // $TIMESTEP turns time 3 into 0.03 seconds.
    plan.keywords.insert(plan.keywords.end(), {{"$SPILLOVER", "2,FL1,FL2,1,0.25,0.125,1"}, {"$TIMESTEP", "0.01"}});
    return plan;
}

QByteArray bytesOf(const std::vector<fcswrite::DataSetPlan>& sets)
{
    const std::string bytes = fcswrite::BuildFile(sets);
    // The size is passed along because the binary data holds NUL bytes, at which a plain char
    // pointer would stop.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class TableRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_windows = std::make_unique<WindowSet>();
        showForm(form());
        form().opath->setText(m_out.path());
        // The first data set of a file of several is left out in the data-set dialog.
        m_seams.answer = [this](QDialog&) {
            // Item 0 is the first data set. result() is read after the click on Button1, as it is
            // the click that settles the result this answer passes on.
            m_windows->dsetdlg().dset->item(0)->setCheckState(Qt::Unchecked);
            m_windows->dsetdlg().Button1->click();
            return m_windows->dsetdlg().result();
        };
    }

    TForm1& form() const { return m_windows->form(); }

    QString add(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_data.filePath(name);
        writeFile(path, bytes);
        addPath(name, path);
        return path;
    }

    void addPath(const QString& caption, const QString& path) const
    {
        form().batch->appendRow(
            std::make_unique<BatchRow>(caption, std::make_unique<TString>(QFile::encodeName(path).toStdString())));
    }

    std::vector<bool> ticks() const
    {
        std::vector<bool> ticked;
        for (int p = 0; p < form().batch->rowCount(); ++p)
            ticked.push_back(form().batch->row(p).isChecked());
        return ticked;
    }

    QStringList written() const { return QDir(m_out.path()).entryList(QDir::Files, QDir::Name); }

    SeamRecorder m_seams;
    QTemporaryDir m_data;
    QTemporaryDir m_out;
    // Members are destroyed in reverse order of declaration, so the windows go first, while the
    // recorder and the two temporary folders still exist.
    std::unique_ptr<WindowSet> m_windows;
};

TEST_F(TableRunTest, ARunWritesTheTablesVembraAsciiWrites)
{
    struct Case {
        const char* format;
        bool scale;
        bool compensate;
        QStringList options; ///< of vembra-ascii
        const char* extension;
    };
    // Compensate alone must equal scale plus compensate: the last TSV row passes no --values to
    // the tool, the last CSV row does, and the window has both boxes ticked in both.
    const Case cases[] = {
        {"CSV", false, false, {"--format", "csv"}, ".csv"},
        {"TSV", false, false, {"--format", "tsv"}, ".tsv"},
        {"CSV", true, false, {"--format", "csv", "--values", "scale"}, ".csv"},
        {"TSV", true, true, {"--format", "tsv", "--compensate"}, ".tsv"},
        {"CSV", true, true, {"--format", "csv", "--values", "scale", "--compensate"}, ".csv"},
    };
    const QString one = add(QStringLiteral("one.fcs"), bytesOf({compensableDataSet(3)}));
    const QString two = add(QStringLiteral("two.lmd"), bytesOf({compensableDataSet(5), compensableDataSet(700)}));
    // A real instrument's file with its own spillover matrix, where the samples are present.
    const QString real = QStringLiteral(VEMBRA_SAMPLES_DIR "/FlowKit__index_sorted_example.fcs");
    const bool withReal = QFileInfo::exists(real);
    if (withReal)
        addPath(QStringLiteral("sorted.fcs"), real);
    const QString separator(QChar::fromLatin1(LocaleDecimalSeparator()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // A finished run leaves its rows ticked, as ticks() checks below; clearing them lets the
        // next case show that its own run did the work.
        for (int p = 0; p < form().batch->rowCount(); ++p)
            form().batch->row(p).setChecked(false);
        chooseByMouse(*form().tableFormat, QString::fromLatin1(c.format));
        // Compensate is set last, since it also checks Scale values.
        setByMouse(*form().scaleValues, c.scale);
        setByMouse(*form().compensate, c.compensate);
        QTest::mouseClick(form().BitBtn1, Qt::LeftButton);

        EXPECT_TRUE(m_seams.messages.isEmpty()) << m_seams.messages.join('|').toStdString();
        const QStringList options = c.options + QStringList{"--decimal-separator", separator};
        const QString ext = QString::fromLatin1(c.extension);
        const QByteArray table = readFile(m_out.filePath("one" + ext));
        EXPECT_FALSE(table.isEmpty());
        EXPECT_EQ(table, asciiOutput(options, one, "one" + ext));
        EXPECT_EQ(readFile(m_out.filePath("two-2" + ext)),
                  asciiOutput(options + QStringList{"-d", "2"}, two, "two-2" + ext));
        QStringList expected{"one" + ext, "two-2" + ext};
        if (withReal) {
            // The table takes its name from the batch caption, sorted.fcs, while vembra-ascii
            // names its output after the file itself, so the two sides ask for different names.
            EXPECT_EQ(readFile(m_out.filePath("sorted" + ext)),
                      asciiOutput(options, real, QFileInfo(real).completeBaseName() + ext));
            expected.append("sorted" + ext);
        }
        expected.sort();
        EXPECT_EQ(written(), expected) << "no report, no table of the data set left out";
        EXPECT_EQ(ticks(), std::vector<bool>(withReal ? 3 : 2, true));
        // Three cases write .csv and two .tsv, so a table left behind could pass for the one a
        // later case should write.
        for (const QString& name : written())
            QFile::remove(m_out.filePath(name));
    }
}

TEST_F(TableRunTest, AFileWithoutASpilloverMatrixIsToldAndTheRunGoesOn)
{
    fcswrite::DataSetPlan plain = compensableDataSet(9);
    plain.keywords.erase(std::remove_if(plain.keywords.begin(), plain.keywords.end(),
                                        [](const auto& keyword) { return keyword.first == "$SPILLOVER"; }),
                         plain.keywords.end());
    const QString without = add(QStringLiteral("plain.fcs"), bytesOf({plain}));
    add(QStringLiteral("after.fcs"), bytesOf({compensableDataSet(3)}));
    chooseByMouse(*form().tableFormat, QStringLiteral("CSV"));
    clickCheckBox(*form().compensate);
    QTest::mouseClick(form().BitBtn1, Qt::LeftButton);

    // The first message comes from the failing file; the second sums up the run and quotes the
    // first word for word. The row that failed stays unticked and gets no table, while after.fcs
    // behind it is converted.
    ASSERT_EQ(m_seams.messages.size(), 2);
    EXPECT_EQ(m_seams.messages[0],
              "File " + without + ": data set 1: cannot compensate: no spillover matrix ($SPILLOVER)");
    EXPECT_EQ(m_seams.messages[1], QStringLiteral("1 converted, 1 not: plain.fcs \u2014 ") + m_seams.messages[0]);
    EXPECT_EQ(written(), QStringList{"after.csv"});
    EXPECT_EQ(ticks(), std::vector<bool>({false, true}));
}

} // namespace
} // namespace vembra::app::testing
