// The "ASCII" run through the real windows: the progress window, the data-set dialog, the
// batch's ticks, the messages, and reports byte for byte those of vembra-ascii.
#include "AppTestSupport.h"

#include "app/widgets/BatchList.h"
#include "fcswrite/FcsWriter.h"
#include "tools/Convert.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace vembra::app::testing {
namespace {

/// A list-mode data set of two parameters whose values start at first.
fcswrite::DataSetPlan listData(int events, int first)
{
    // With first 12, event 0 is (12, 84) and event 1 is (13, 87). The remainder keeps values below
    // the declared range of 1024.
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({double((first + e) % 1024), double((first * 7 + e * 3) % 1024)});
    return fcswrite::ListModeDataSet("I", "1,2,3,4", {{"FS", 16, "1024"}, {"FL1", 16, "1024"}}, rows);
}

/// A file of data sets with the given event counts.
QByteArray fcsFile(std::initializer_list<int> eventCounts)
{
    std::vector<fcswrite::DataSetPlan> sets;
    // Raised by 11 before each use, so the data sets start at 12, 23, 34 and so on. Their values
    // differ, and a report made from the wrong data set cannot match.
    int first = 1;
    for (int events : eventCounts)
        sets.push_back(listData(events, first += 11));
    const std::string bytes = fcswrite::BuildFile(sets);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/// A file of one list-mode data set of twelve 32-bit real parameters, events long, every
/// value the same: large files made quickly.
QByteArray floatFile(int64_t events, float value)
{
    std::vector<fcswrite::Parameter> parameters;
    for (int p = 1; p <= 12; ++p)
        parameters.push_back({QStringLiteral("P%1").arg(p).toStdString(), 32, "1024"});
    // Planned with a single event to get the keywords; the data are then replaced in bulk, which
    // avoids building a vector for every event.
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet("F", "1,2,3,4", parameters, {std::vector<double>(12, 0)});
    std::string one;
    fcswrite::AppendFloat(one, value, false);
    // 1,000,000 events of 12 values at 4 bytes make 48,000,000 bytes. The loop below fills them by
    // repeating the bytes of one value.
    plan.data.resize(static_cast<std::size_t>(events) * 12 * one.size());
    for (std::size_t i = 0; i < plan.data.size(); ++i)
        plan.data[i] = one[i % one.size()];
    // The plan still states the one event it was made from; $TOT must match the enlarged data
    // before the file is built.
    for (auto& [keyword, text] : plan.keywords)
        if (keyword == "$TOT")
            text = std::to_string(events);
    const std::string bytes = fcswrite::BuildFile({plan});
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/// What the data-set dialog showed when it was asked, and how it was answered.
struct Asked {
    QString info;
    QStringList items;
    bool allChecked;
    QString label1;
    QString label2;
    bool progressShown;
    bool hourglass;
};

// Runs the conversion through the form with real files in m_data and reports in m_out. Dialogs end
// in answerDialog, which plays the user by m_uncheck, m_closeBox and m_dontAsk and logs what it
// saw in m_asked. Reports are then compared with those vembra-ascii writes for the same input.
class ConversionRunWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_windows = std::make_unique<WindowSet>();
        form().opath->setText(m_out.path());
        // Without this the recorder would reject every dialog, and neither the check marks nor
        // m_asked would be touched.
        m_seams.answer = [this](QDialog& dialog) { return answerDialog(dialog); };
    }

    TForm1& form() const { return m_windows->form(); }
    Tprog& prog() const { return m_windows->prog(); }
    Tdsetdlg& dialog() const { return m_windows->dsetdlg(); }

    // name may contain a subfolder, which is created, so two files of one name can lie side by
    // side.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_data.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    // Puts the entry straight into the batch, past the checks of Add and openFiles. That lets a
    // test enter a file that does not exist or a caption of its own choice.
    void add(const QString& caption, const QString& path) const
    {
        form().batch->appendRow(
            std::make_unique<BatchRow>(caption, std::make_unique<TString>(QFile::encodeName(path).toStdString())));
    }

    QString addFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = write(name, bytes);
        add(name, path);
        return path;
    }

    // click() works on a window that is not shown, so most tests need not show the form.
    void clickAscii() const { form().BitBtn1->click(); }

    std::vector<bool> ticks() const
    {
        std::vector<bool> ticked;
        for (int p = 0; p < form().batch->rowCount(); ++p)
            ticked.push_back(form().batch->row(p).isChecked());
        return ticked;
    }

    // The name is that of the report, extension included, since some tests expect x.fcs.txt and
    // not x.txt.
    QString reportPath(const char* name) const { return m_out.filePath(QString::fromUtf8(name)); }
    QByteArray report(const char* name) const { return readFile(reportPath(name)); }

    /// The report vembra-ascii writes for file with the data sets given (counted from 1).
    QByteArray cliReport(const QString& file, const QString& dataSets = QStringLiteral("all")) const
    {
        // The windows write numbers with the decimal separator of the locale, so the program is
        // given the same one; otherwise reports could differ on a machine that uses a comma.
        return asciiOutput({QStringLiteral("-d"), dataSets, QStringLiteral("--decimal-separator"),
                            QString(QChar::fromLatin1(LocaleDecimalSeparator()))},
                           file, QFileInfo(file).completeBaseName() + ".txt");
    }

    /// Records what the dialog shows, unchecks the data sets in m_uncheck and closes it by
    /// "Ok" or, when m_closeBox, by its close box; checks "Don't ask me again !" when m_dontAsk.
    int answerDialog(QDialog& shown)
    {
        // Any other dialog during a run is unexpected and is marked as a failure here.
        EXPECT_EQ(&shown, static_cast<QDialog*>(&dialog()));
        bool allChecked = true;
        QStringList items;
        for (int q = 0; q < dialog().dset->count(); ++q) {
            items.append(dialog().dset->item(q)->text());
            allChecked = allChecked && dialog().dset->item(q)->checkState() == Qt::Checked;
        }
        // The override cursor is null when none is set, so it is tested before its shape is read.
        const QCursor* cursor = QApplication::overrideCursor();
        // Recorded before the marks are changed, so allChecked tells how the dialog opened and not
        // how the test left it.
        m_asked.push_back({dialog().info->text(), items, allChecked, prog().Label1->text(), prog().Label2->text(),
                           prog().isVisible(), cursor != nullptr && cursor->shape() == Qt::WaitCursor});
        for (int q : m_uncheck)
            dialog().dset->item(q)->setCheckState(Qt::Unchecked);
        dialog().dontask->setChecked(m_dontAsk);
        // The marks set above stay in the dialog, so a test can check that closing the window
        // keeps them.
        if (m_closeBox)
            return QDialog::Rejected;
        // The recorder replaces the dialog's own event loop, so the button is pressed by hand and
        // the result it sets is passed on.
        dialog().Button1->click();
        return dialog().result();
    }

    /// The run's display has ended: progress window hidden, normal cursor.
    void expectEnded() const
    {
        // A run must restore both on each way out, so tests of errors and of cancelling call this
        // as well.
        EXPECT_FALSE(prog().isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The folders and the recorder stand before the windows and so outlive them.
    QTemporaryDir m_data;
    QTemporaryDir m_out;
    SeamRecorder m_seams;
    std::unique_ptr<WindowSet> m_windows;
    std::vector<Asked> m_asked;
    // Counted from 0 like the rows of the dialog, whereas cliReport counts data sets from 1:
    // unchecking 0 of two leaves "2".
    std::vector<int> m_uncheck;
    bool m_closeBox = false;
    bool m_dontAsk = false;
};

// Two runs in one test. In the first only two.lmd asks, and without its first data set the report
// must equal data set 2. In the second the dialog is closed by its close box with the middle of
// three unchecked, and the report must equal data sets 1 and 3.
TEST_F(ConversionRunWindowTest, AsksOnlyForSeveralDataSetsAndItsCheckMarksDecide)
{
    const QString one = addFile(QStringLiteral("one.fcs"), fcsFile({3}));
    const QString two = addFile(QStringLiteral("two.lmd"), fcsFile({4, 2}));
    m_uncheck = {0};
    clickAscii();
    m_closeBox = true;
    m_uncheck = {1};
    // Takes two.lmd out, so the second run converts one.fcs again, which does not ask, and then
    // three.fcs.
    form().batch->deleteRow(1);
    const QString three = addFile(QStringLiteral("three.fcs"), fcsFile({2, 5, 6}));
    clickAscii();

    ASSERT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(m_asked[0].info, "File two.lmd contains 2 datasets. Take your choice.");
    EXPECT_EQ(m_asked[0].items, QStringList({"DataSet 0", "DataSet 1"}));
    EXPECT_EQ(m_asked[1].info, "File three.fcs contains 3 datasets. Take your choice.");
    EXPECT_EQ(m_asked[1].items, QStringList({"DataSet 0", "DataSet 1", "DataSet 2"}));
    for (const Asked& asked : m_asked) {
        EXPECT_TRUE(asked.allChecked);
        EXPECT_TRUE(asked.progressShown);
        EXPECT_TRUE(asked.hourglass);
        EXPECT_EQ(asked.label2, "");
    }
    EXPECT_EQ(m_asked[0].label1, "File 2 of 2: two.lmd");
    EXPECT_EQ(report("one.txt"), cliReport(one));
    EXPECT_EQ(report("two.txt"), cliReport(two, QStringLiteral("2")));
    EXPECT_EQ(report("three.txt"), cliReport(three, QStringLiteral("1,3")));
    EXPECT_EQ(ticks(), std::vector<bool>({true, true}));
    expectEnded();
}

TEST_F(ConversionRunWindowTest, DontAskMeAgainHoldsForTheRestOfTheProgram)
{
    const QString first = addFile(QStringLiteral("first.fcs"), fcsFile({2, 3}));
    const QString second = addFile(QStringLiteral("second.fcs"), fcsFile({4, 1}));
    m_uncheck = {1};
    m_dontAsk = true;
    clickAscii();
    EXPECT_EQ(report("first.txt"), cliReport(first, QStringLiteral("1")));
    EXPECT_EQ(report("second.txt"), cliReport(second));

    form().BitBtn2->click();
    const QString third = addFile(QStringLiteral("third.fcs"), fcsFile({1, 2, 3}));
    clickAscii();
    EXPECT_EQ(m_asked.size(), 1u);
    EXPECT_TRUE(dialog().dontask->isChecked());
    EXPECT_EQ(report("third.txt"), cliReport(third));
}

TEST_F(ConversionRunWindowTest, EveryDataSetUncheckedGivesAnEmptyReportAndATick)
{
    addFile(QStringLiteral("pair.fcs"), fcsFile({2, 3}));
    m_uncheck = {0, 1};
    clickAscii();
    // Checked first because report() gives the same empty bytes for a missing file.
    ASSERT_TRUE(QFileInfo::exists(reportPath("pair.txt")));
    EXPECT_EQ(report("pair.txt"), QByteArray());
    EXPECT_EQ(prog().Label2->text(), "");
    // A file with nothing chosen counts as converted, so its entry is ticked.
    EXPECT_EQ(ticks(), std::vector<bool>({true}));
}

// The bad file stands first, so the two behind it show that the run goes on. The user hears of it
// twice: once when it is met, and once in the closing line that counts 2 converted and 1 not.
TEST_F(ConversionRunWindowTest, AFileWithoutTheSignatureIsToldSkippedAndSummedUpAtTheEnd)
{
    addFile(QStringLiteral("garbage.fcs"), QByteArray(200, 'x'));
    const QString floats = addFile(QStringLiteral("float_list.fcs"), floatFile(40, 3));
    const QString good = addFile(QStringLiteral("good.fcs"), fcsFile({2}));
    clickAscii();
    EXPECT_EQ(ticks(), std::vector<bool>({false, true, true}));
    EXPECT_EQ(m_seams.messages,
              QStringList({"File " + m_data.filePath("garbage.fcs") + " does not look like FCS file!",
                           QStringLiteral("2 converted, 1 not: garbage.fcs \u2014 does not look like FCS file!")}));
    EXPECT_FALSE(QFileInfo::exists(reportPath("garbage.txt")));
    EXPECT_EQ(report("float_list.txt"), cliReport(floats));
    EXPECT_EQ(report("good.txt"), cliReport(good));
    // The skipped file counts towards the gauge too, or it would stop short of full.
    EXPECT_EQ(prog().Gauge1->text(), "100%");
    expectEnded();
}

TEST_F(ConversionRunWindowTest, AMissingOutputFolderIsCreatedWithItsParents)
{
    const QString missing = m_out.filePath(QStringLiteral("missing/inner"));
    // The slash at the end must not lead to a doubled one or to a folder without a name.
    form().opath->setText(missing + "/");
    addFile(QStringLiteral("a.fcs"), fcsFile({2}));
    addFile(QStringLiteral("b.fcs"), fcsFile({2}));
    clickAscii();
    EXPECT_TRUE(m_seams.messages.isEmpty()) << m_seams.messages.join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(missing + "/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(missing + "/b.txt"));
    EXPECT_EQ(ticks(), std::vector<bool>({true, true}));
    expectEnded();
}

TEST_F(ConversionRunWindowTest, AnOutputFolderThatCannotBeCreatedIsToldOnceAndNothingIsTicked)
{
    // A plain file stands where the parent folder would have to be, so creating sub fails whatever
    // rights the user has.
    const QString plain = write(QStringLiteral("plain"), "x");
    form().opath->setText(plain + "/sub");
    addFile(QStringLiteral("a.fcs"), fcsFile({2}));
    addFile(QStringLiteral("b.fcs"), fcsFile({2}));
    clickAscii();
    // Two entries but one message: the folder is the same for both, so the failure is not repeated
    // for each file.
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].startsWith("Cannot create folder " + plain + "/sub: "))
        << m_seams.messages[0].toStdString();
    EXPECT_EQ(ticks(), std::vector<bool>({false, false}));
    expectEnded();
}

// x.fcs and x.lmd would both become x.txt, and the second would overwrite the first. Both
// therefore take their whole names, x.fcs.txt and x.lmd.txt, and x.txt must not appear at all.
TEST_F(ConversionRunWindowTest, CaptionsOfOneReportFromTwoFoldersWriteTheirWholeNamesWithANote)
{
    const QString first = write(QStringLiteral("dupA/x.fcs"), fcsFile({5}));
    const QString second = write(QStringLiteral("dupB/x.lmd"), fcsFile({3}));
    add(QStringLiteral("x.fcs"), first);
    add(QStringLiteral("x.lmd"), second);
    clickAscii();
    EXPECT_EQ(report("x.fcs.txt"), cliReport(first));
    EXPECT_EQ(report("x.lmd.txt"), cliReport(second));
    EXPECT_FALSE(QFileInfo::exists(reportPath("x.txt")));
    EXPECT_EQ(ticks(), std::vector<bool>({true, true}));
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_EQ(m_seams.messages[0], "note: " + first + " and " + second + " would write the same report " +
                                       reportPath("x.txt") +
                                       "; each writes its whole file name plus .txt instead: x.fcs.txt and x.lmd.txt");
    expectEnded();
}

TEST_F(ConversionRunWindowTest, ASecondFileOfOneNameIsToldNotConvertedAndTheFirstKeepsItsReport)
{
    const QString first = write(QStringLiteral("dupA/x.fcs"), fcsFile({5}));
    const QString second = write(QStringLiteral("dupB/x.fcs"), fcsFile({1, 1}));
    const QString other = write(QStringLiteral("dupB/y.fcs"), fcsFile({2}));
    form().openFiles({first, second, other}); // as "vembra dupA/x.fcs dupB/x.fcs dupB/y.fcs" starts
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    QTest::mouseClick(form().BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(m_asked.empty()); // the left-out file of two data sets is never opened
    EXPECT_EQ(report("x.fcs.txt"), cliReport(first));
    EXPECT_EQ(report("y.txt"), cliReport(other));
    EXPECT_FALSE(QFileInfo::exists(reportPath("x.txt")));
    EXPECT_EQ(ticks(), std::vector<bool>({true, false, true}));
    ASSERT_EQ(m_seams.messages.size(), 1);
    // Only the end is compared: the line about the file left out follows other text in the same
    // message box.
    EXPECT_TRUE(m_seams.messages[0].endsWith("\n" + second + ": not converted: its report " + reportPath("x.fcs.txt") +
                                             " is that of " + first))
        << m_seams.messages[0].toStdString();
    expectEnded();
}

TEST_F(ConversionRunWindowTest, TruncatedDataAreToldLeftUntickedAndTheRunGoesOn)
{
    QByteArray cut = fcsFile({2});
    // Two events of two 16-bit values take 8 bytes. With the last byte gone 7 are left, which hold
    // one whole event of 4 bytes, hence "1 of its 2".
    cut.chop(1);
    const QString cutPath = addFile(QStringLiteral("cut.fcs"), cut);
    addFile(QStringLiteral("whole.fcs"), fcsFile({2}));
    clickAscii();
    ASSERT_EQ(m_seams.messages.size(), 2);
    EXPECT_TRUE(m_seams.messages[0].contains(cutPath)) << m_seams.messages[0].toStdString();
    EXPECT_TRUE(m_seams.messages[0].endsWith("holds only 1 of its 2 events")) << m_seams.messages[0].toStdString();
    // The closing line repeats the reason in full, so the file's message is used to build the
    // expected text.
    EXPECT_EQ(m_seams.messages[1], QStringLiteral("1 converted, 1 not: cut.fcs \u2014 ") + m_seams.messages[0]);
    EXPECT_EQ(ticks(), std::vector<bool>({false, true}));
    expectEnded();
}

/// A valid file whose header points at TEXT the core refuses: random text in its place, or
/// an end beyond the file's last byte.
QByteArray corruptText(bool beyondTheEnd)
{
    // The FCS header gives the first and last byte of TEXT as numbers in two fields of 8
    // characters, at offsets 10 and 18.
    QByteArray bytes = fcsFile({2});
    const qsizetype textStart = bytes.mid(10, 8).trimmed().toLongLong();
    const qsizetype textEnd = bytes.mid(18, 8).trimmed().toLongLong();
    if (beyondTheEnd) {
        // Padded to 8 characters so that the field keeps its width and nothing behind it moves.
        bytes.replace(18, 8, QByteArray::number(bytes.size() + 100).rightJustified(8, ' '));
        return bytes;
    }
    // The delimiter stays; the keywords after it are letters from a fixed sequence.
    uint32_t state = 12345;
    // The end in the header is the last byte of TEXT itself, so the loop includes it.
    for (qsizetype at = textStart + 1; at <= textEnd; ++at) {
        state = state * 1103515245u + 12345u;
        bytes[at] = static_cast<char>('A' + (state >> 16) % 26);
    }
    return bytes;
}

TEST_F(ConversionRunWindowTest, ACorruptTextIsToldLeftUntickedAndWritesNoReport)
{
    struct Case {
        const char* name;
        bool beyondTheEnd;
        const char* message; ///< how the message ends
    } cases[] = {{"random TEXT", false, "has no \"$PAR\" keyword"}, {"TEXT beyond the end", true, "bytes)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and batch are emptied for each case, so the counts below belong to one file.
        m_seams.messages.clear();
        form().BitBtn2Click();
        const QString path = addFile(QStringLiteral("bad.fcs"), corruptText(c.beyondTheEnd));
        QTest::mouseClick(form().BitBtn1, Qt::LeftButton, {}, form().BitBtn1->rect().center());
        // The batch has one entry, and the file's own message is enough: no closing line follows,
        // unlike in the runs of several files.
        ASSERT_EQ(m_seams.messages.size(), 1);
        EXPECT_TRUE(m_seams.messages[0].contains(path)) << m_seams.messages[0].toStdString();
        EXPECT_TRUE(m_seams.messages[0].endsWith(QString::fromUtf8(c.message))) << m_seams.messages[0].toStdString();
        EXPECT_EQ(ticks(), std::vector<bool>({false}));
        EXPECT_FALSE(QFileInfo::exists(reportPath("bad.txt"))) << "no report left";
        expectEnded();
    }
}

// With the output folder set to the input folder, data.txt would be its own report. Writing it
// would destroy the input, so the run must refuse that entry and still convert whole.fcs.
TEST_F(ConversionRunWindowTest, AnInputNamedLikeItsReportIsToldLeftUntickedAndKept)
{
    form().opath->setText(m_data.path());
    const QByteArray bytes = fcsFile({2});
    const QString input = addFile(QStringLiteral("data.txt"), bytes);
    addFile(QStringLiteral("whole.fcs"), fcsFile({2}));
    clickAscii();
    ASSERT_EQ(m_seams.messages.size(), 2);
    EXPECT_EQ(m_seams.messages[0], "Cannot create " + input + ": it is the input file");
    EXPECT_EQ(m_seams.messages[1], QStringLiteral("1 converted, 1 not: data.txt \u2014 ") + m_seams.messages[0]);
    // Compares every byte, since a file that was only opened for writing would already be empty.
    EXPECT_EQ(readFile(input), bytes);
    EXPECT_EQ(ticks(), std::vector<bool>({false, true}));
    expectEnded();
}

// A file that cannot be opened ends the whole run, unlike one with bad content, which is skipped.
// a.fcs before it stays converted and ticked, c.fcs behind it is not written, and the only message
// is the error itself.
TEST_F(ConversionRunWindowTest, AnOpenErrorEndsTheRunShowsItsMessageAndCleansUp)
{
    addFile(QStringLiteral("a.fcs"), fcsFile({2}));
    const QString gone = m_data.filePath(QStringLiteral("gone.fcs"));
    add(QStringLiteral("gone.fcs"), gone);
    addFile(QStringLiteral("c.fcs"), fcsFile({2}));
    clickAscii();
    EXPECT_EQ(m_seams.messages, QStringList({"Cannot open file " + gone + ": No such file or directory"}));
    EXPECT_EQ(ticks(), std::vector<bool>({true, false, false}));
    EXPECT_FALSE(QFileInfo::exists(reportPath("c.txt")));
    expectEnded();
}

// After a run the progress window keeps its last state, which is read here. last.fcs has data sets
// of 7 and 3 events, so the events gauge must end at 3 of 3 and the label must name "DataSet 1",
// counted from 0.
TEST_F(ConversionRunWindowTest, GaugesAndLabelsShowTheLastFileAndItsLastListModeDataSet)
{
    // Large enough that its lines are formatted by the worker threads.
    const QString big = addFile(QStringLiteral("big.fcs"), fcsFile({30000}));
    addFile(QStringLiteral("last.fcs"), fcsFile({7, 3}));
    m_dontAsk = true;
    clickAscii();
    EXPECT_EQ(report("big.txt"), cliReport(big));
    EXPECT_EQ(prog().Label1->text(), "File 2 of 2: last.fcs");
    EXPECT_EQ(prog().Label2->text(), "DataSet 1");
    // The batch gauge counts bytes of input over all files, not files or events.
    const int bytes = static_cast<int>(QFileInfo(big).size() + QFileInfo(m_data.filePath("last.fcs")).size());
    EXPECT_EQ(prog().Gauge1->maximum(), bytes);
    EXPECT_EQ(prog().Gauge1->value(), bytes);
    EXPECT_EQ(prog().Gauge2->maximum(), 3);
    EXPECT_EQ(prog().Gauge2->value(), 3);
    EXPECT_EQ(prog().Gauge2->text(), "100%");
    EXPECT_FALSE(prog().isModal());
    expectEnded();
}

// Files without bytes would give a gauge with maximum 0 that cannot fill, so the entries are
// counted instead. Neither file can be converted, yet the gauge must end at 100%.
TEST_F(ConversionRunWindowTest, ABatchOfEmptyFilesIsGaugedByItsEntries)
{
    addFile(QStringLiteral("a.fcs"), QByteArray());
    addFile(QStringLiteral("b.fcs"), QByteArray());
    clickAscii();
    EXPECT_EQ(ticks(), std::vector<bool>({false, false}));
    EXPECT_EQ(prog().Gauge1->text(), "100%") << "a batch that holds no bytes still ends full";
    expectEnded();
}

TEST_F(ConversionRunWindowTest, AnEmptyBatchWritesNothing)
{
    clickAscii();
    EXPECT_TRUE(QDir(m_out.path()).isEmpty());
    // A Qt progress bar with a range from 0 to 0 shows a busy animation and no percentage; a
    // maximum of 1 keeps it at "0%".
    EXPECT_EQ(prog().Gauge1->maximum(), 1);
    EXPECT_EQ(prog().Gauge1->text(), "0%");
    EXPECT_TRUE(m_seams.messages.isEmpty());
    expectEnded();
}

// Each case does something to the main window from inside the dialog of pair.fcs, when the run is
// under way. If it took effect, the batch would be emptied or the window closed; both are checked
// after the run and after any events still waiting.
TEST_F(ConversionRunWindowTest, InputDuringTheRunIsDiscardedNotCarriedOutAfterIt)
{
    struct Case {
        const char* name;
        std::function<void(TForm1&)> input; ///< what the user does while the dialog of the run is up
    };
    // Posts the event instead of sending it, so it waits in the queue and may come up only after
    // the dialog has closed. Qt deletes a posted event, hence the plain new.
    const auto press = [](QWidget* target, QEvent::Type type) {
        const QPointF at = QRectF(target->rect()).center();
        QCoreApplication::postEvent(
            target, new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    };
    const Case cases[] = {
        {"a click on Clear ALL, queued",
         [&](TForm1& form) {
             press(form.BitBtn2, QEvent::MouseButtonPress);
             press(form.BitBtn2, QEvent::MouseButtonRelease);
         }},
        {"a click on Clear ALL, sent at once", [](TForm1& form) { QTest::mouseClick(form.BitBtn2, Qt::LeftButton); }},
        {"a click on Exit", [](TForm1& form) { QTest::mouseClick(form.BitBtn4, Qt::LeftButton); }},
        {"the close box of the main window",
         [](TForm1& form) { QCoreApplication::postEvent(form.windowHandle(), new QCloseEvent); }},
        {"Space on Clear ALL",
         [](TForm1& form) {
             form.BitBtn2->setFocus();
             QTest::keyClick(form.BitBtn2, Qt::Key_Space);
         }},
    };
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    m_dontAsk = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().BitBtn2->click();
        addFile(QStringLiteral("first.fcs"), fcsFile({2}));
        addFile(QStringLiteral("pair.fcs"), fcsFile({2, 3}));
        addFile(QStringLiteral("last.fcs"), fcsFile({4}));
        // Watches the form's signal, because a window that was closed and shown again would still
        // look visible.
        bool closed = false;
        const auto connection = QObject::connect(&form(), &TForm1::closed, [&] { closed = true; });
        const auto answer = m_seams.answer;
        // Wraps the usual answer: first the user's input, then the dialog is closed as in other
        // tests. The wrapper refers to locals of this round, so the old answer must be put back
        // before the round ends.
        m_seams.answer = [&](QDialog& shown) {
            c.input(form());
            return answer(shown);
        };
        clickAscii();
        // Delivers what is still queued. Without it, input that was only postponed would go
        // unnoticed.
        QCoreApplication::processEvents();
        m_seams.answer = answer;
        QObject::disconnect(connection);
        EXPECT_EQ(form().batch->rowCount(), 3);
        EXPECT_EQ(ticks(), std::vector<bool>({true, true, true}));
        EXPECT_FALSE(closed);
        EXPECT_TRUE(form().isVisible());
        expectEnded();
    }
    // After the run the windows take orders again.
    QTest::mouseClick(form().BitBtn2, Qt::LeftButton);
    EXPECT_EQ(form().batch->rowCount(), 0);
}

// Six small files of 5 to 10 events. If the run blocked the event loop until its end, the timer
// could not fire between the files and seen would stay too short.
TEST_F(ConversionRunWindowTest, TheWindowsAreServedDuringTheRunAndSeeTheFilesGaugeAdvance)
{
    constexpr int kFiles = 6;
    for (int f = 0; f < kFiles; ++f)
        addFile(QStringLiteral("run%1.fcs").arg(f), fcsFile({5 + f}));
    // A timer stands for the window system's events (expose, ping): each time it is served
    // while the progress window is up, it looks at the batch gauge as a repaint would.
    std::vector<int> seen;
    QTimer looker;
    // An interval of 0 fires each time the event loop is served, so it looks as often as possible.
    looker.setInterval(0);
    QObject::connect(&looker, &QTimer::timeout, [&] {
        if (prog().isVisible()) {
            seen.push_back(prog().Gauge1->value());
            // grab() paints the widget into a picture, so the gauge must be fit to be drawn in the
            // middle of a run.
            EXPECT_FALSE(prog().Gauge1->grab().isNull());
        }
    });
    looker.start();
    clickAscii();
    looker.stop();
    ASSERT_GE(seen.size(), 2u);
    // The looks must include the empty gauge at the start and the full one at the end, and the
    // values may not fall in between.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), prog().Gauge1->maximum());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    expectEnded();
}

/// Waits, without serving events, until done holds (a worker thread makes it so); false
/// when it has not after a generous while.
bool waitUntil(const std::function<bool()>& done)
{
    // At most 3000 waits of 10 ms, about 30 seconds. The condition is tested once more on return,
    // so success during the last wait still counts. As no events are served, only work on other
    // threads can make it true.
    for (int i = 0; i < 3000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// Four files: first.fcs is finished, big.fcs is being written, pair.fcs is asking and after.fcs is
// waiting. Cancelling must keep the first and leave no trace of the others, whether it comes by
// mouse or by key.
TEST_F(ConversionRunWindowTest, CancelStopsTheRunAtOnceKeepsTheFinishedAndLeavesNoPartialReport)
{
    struct Case {
        const char* name;
        std::function<void(Tprog&)> input;
    };
    const Case cases[] = {
        {"a click on Cancel",
         [](Tprog& prog) {
             QTest::mouseClick(prog.CancelButton, Qt::LeftButton, {}, prog.CancelButton->rect().center());
         }},
        {"Esc", [](Tprog& prog) { QTest::keyClick(prog.CancelButton, Qt::Key_Escape); }},
    };
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    // 48,000,000 bytes of data, so that the report is still being written when the user cancels.
    const QByteArray big = floatFile(1'000'000, 3.25F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().BitBtn2->click();
        // Removes the reports of the round before. A first.txt left over would end the wait below
        // at once and prove nothing; the run creates the folder again.
        QDir(m_out.path()).removeRecursively();
        addFile(QStringLiteral("first.fcs"), fcsFile({2}));
        addFile(QStringLiteral("big.fcs"), big);
        addFile(QStringLiteral("pair.fcs"), fcsFile({2, 3}));
        addFile(QStringLiteral("after.fcs"), fcsFile({4}));
        m_seams.messages.clear();
        // The data-set dialog of pair.fcs comes while big.fcs is being written: the first
        // report is awaited, then the user cancels and closes the dialog.
        const auto answer = m_seams.answer;
        bool bigWriting = false;
        m_seams.answer = [&](QDialog& shown) {
            EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(reportPath("first.txt")); }));
            // Noted here and checked after the run: had big.txt been there already, the test would
            // not have cancelled a file in the making.
            bigWriting = !QFileInfo::exists(reportPath("big.txt"));
            c.input(prog());
            return answer(shown);
        };
        clickAscii();
        m_seams.answer = answer;
        EXPECT_TRUE(bigWriting);
        EXPECT_EQ(ticks(), std::vector<bool>({true, false, false, false}));
        // The closing line replaces the list of files not converted; those that were cancelled are
        // not reported one by one.
        EXPECT_EQ(m_seams.messages, QStringList({"Cancelled: 1 of 4 converted"}));
        // No partial report and no temporary of one.
        EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({"first.txt"}));
        expectEnded();
    }
}

// The click on the main window comes while the dialog is up, when a window manager would otherwise
// raise the main window over the progress. What keeps the order is the transient parent, so that
// is what the test reads.
TEST_F(ConversionRunWindowTest, TheProgressWindowStaysAboveTheMainWindowThroughAClickOnIt)
{
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    addFile(QStringLiteral("pair.fcs"), fcsFile({2, 3}));
    const auto answer = m_seams.answer;
    bool visible = false;
    QWindow* above = nullptr;
    m_seams.answer = [&](QDialog& shown) {
        QTest::mouseClick(form().opath, Qt::LeftButton, {}, form().opath->rect().center());
        QCoreApplication::processEvents();
        visible = prog().isVisible();
        // windowHandle() is null until a native window exists; above then stays null and the
        // comparison fails without a crash.
        above = prog().windowHandle() != nullptr ? prog().windowHandle()->transientParent() : nullptr;
        return answer(shown);
    };
    clickAscii();
    m_seams.answer = answer;
    EXPECT_TRUE(visible);
    EXPECT_EQ(above, form().windowHandle()) << "kept above the main window by the window manager";
    expectEnded();
}

// big.fcs takes far longer than the two behind it, so those can be done while it is still being
// written. The display must stay with big.fcs and not jump to whichever file was worked on last.
TEST_F(ConversionRunWindowTest, TheProgressShowsTheOldestUnfinishedEntryAndTheBatchByBytes)
{
    const QString big = addFile(QStringLiteral("big.fcs"), floatFile(400'000, 1.5F));
    const QString bad = addFile(QStringLiteral("bad.fcs"), QByteArray(300, 'x')); // settled by the run's thread
    const QString b = addFile(QStringLiteral("b.fcs"), fcsFile({3}));
    const qint64 bytes = QFileInfo(big).size() + QFileInfo(bad).size() + QFileInfo(b).size();
    const QStringList names = {"big", "bad", "b"};
    // Each time the windows are served, the file on show must be the oldest not yet written:
    // every report before it is there already (bad.fcs has none), and the events gauge is
    // its own.
    QTimer looker;
    looker.setInterval(0);
    int looks = 0;
    int lastBatch = 0;
    QObject::connect(&looker, &QTimer::timeout, [&] {
        const QString label = prog().Label1->text();
        // Before the first file is announced the label is empty, and outside the run there is
        // nothing to judge.
        if (!prog().isVisible() || label.isEmpty())
            return;
        ++looks;
        // "File 1 of 3: big.fcs" gives "big.fcs" after the last space and "big" before the dot,
        // which is index 0. An unknown name gives -1 and fails the next check.
        const int shown = static_cast<int>(names.indexOf(label.section(' ', -1).section('.', 0, 0)));
        ASSERT_GE(shown, 0) << label.toStdString();
        EXPECT_EQ(label, QStringLiteral("File %1 of 3: %2.fcs").arg(shown + 1).arg(names[shown]));
        for (int earlier = 0; earlier < shown; ++earlier)
            EXPECT_TRUE(earlier == 1 || QFileInfo::exists(m_out.filePath(names[earlier] + ".txt")))
                << label.toStdString() << " on show before " << names[earlier].toStdString() << " is written";
        // Only b.fcs has 3 events, so a maximum of 3 while big.fcs is on show would mean that the
        // gauge belongs to another file.
        if (shown == 0) {
            EXPECT_NE(prog().Gauge2->maximum(), 3) << "the gauge of a later file";
        }
        // Files may finish out of order, but the batch gauge must not move back.
        EXPECT_GE(prog().Gauge1->value(), lastBatch);
        lastBatch = prog().Gauge1->value();
    });
    looker.start();
    clickAscii();
    looker.stop();
    // Without a single look the checks in the timer would have passed unseen.
    EXPECT_GT(looks, 0);
    EXPECT_EQ(prog().Gauge1->maximum(), bytes);
    EXPECT_EQ(prog().Gauge1->value(), bytes);
    expectEnded();
}

// A progress bar counts in int, while files can hold more, so the gauge must scale without losing
// the exact percentage. Shares are rounded down: 2 of 3 is 66%, and 4,999,999,999 of 5,000,000,000
// is 99%, so 100% appears only at the very end.
TEST(BarGaugeTest, ShowsTheExactPercentageOfCountsBeyondTheBarsRange)
{
    struct Case {
        int64_t maximum;
        int64_t position;
        const char* shown;
    };
    // 1,850,000,000 is exactly 37% of 5,000,000,000, and one less must show 36%. INT64_MAX is odd,
    // so its half rounded down lies just under 50% and shows 49%, while one more shows 50%.
    // Multiplying such counts by 100 would overflow 64 bits.
    const Case cases[] = {
        {0, 0, "0%"},
        {2, 1, "50%"},
        {3, 2, "66%"},
        {2147483647, 2147483646, "99%"},
        {5'000'000'000, 0, "0%"},
        {5'000'000'000, 1'850'000'000, "37%"},
        {5'000'000'000, 1'849'999'999, "36%"},
        {5'000'000'000, 4'999'999'999, "99%"},
        {5'000'000'000, 5'000'000'000, "100%"},
        {INT64_MAX, INT64_MAX / 2, "49%"},
        {INT64_MAX, INT64_MAX / 2 + 1, "50%"},
        {INT64_MAX, INT64_MAX, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maximum) + " " + std::to_string(c.position));
        QProgressBar bar;
        bar.setFormat(QStringLiteral("%p%"));
        BarGauge gauge(bar);
        gauge.SetMaximum(c.maximum);
        gauge.SetPosition(c.position);
        EXPECT_EQ(bar.text(), c.shown);
        EXPECT_EQ(bar.minimum(), 0);
    }
}

// At 150 of 200 the maximum falls to 100: the position follows it down to 100, which shows "100%".
// With a maximum of 0 the gauge counts as empty, as in the first case of the table above.
TEST(BarGaugeTest, ANewMaximumBelowThePositionDrawsThePositionBack)
{
    QProgressBar bar;
    bar.setFormat(QStringLiteral("%p%"));
    BarGauge gauge(bar);
    gauge.SetMaximum(200);
    gauge.SetPosition(150);
    gauge.SetMaximum(100);
    EXPECT_EQ(bar.text(), "100%");
    gauge.SetMaximum(0);
    EXPECT_EQ(bar.text(), "0%");
}

} // namespace
} // namespace vembra::app::testing
