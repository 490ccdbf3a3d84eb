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
#include <functional>

namespace vembra::app::testing {
namespace {

/// A list-mode data set of two parameters whose values start at first.
fcswrite::DataSetPlan listData(int events, int first)
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({double((first + e) % 1024), double((first * 7 + e * 3) % 1024)});
    return fcswrite::ListModeDataSet("I", "1,2,3,4", {{"FS", 16, "1024"}, {"FL1", 16, "1024"}}, rows);
}

/// A file of data sets with the given event counts.
QByteArray fcsFile(std::initializer_list<int> eventCounts)
{
    std::vector<fcswrite::DataSetPlan> sets;
    int first = 1;
    for (int events : eventCounts)
        sets.push_back(listData(events, first += 11));
    const std::string bytes = fcswrite::BuildFile(sets);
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

class ConversionRunWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_windows = std::make_unique<WindowSet>();
        form().opath->setText(m_out.path());
        m_seams.answer = [this](QDialog& dialog) { return answerDialog(dialog); };
    }

    TForm1& form() const { return m_windows->form(); }
    Tprog& prog() const { return m_windows->prog(); }
    Tdsetdlg& dialog() const { return m_windows->dsetdlg(); }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_data.filePath(name);
        writeFile(path, bytes);
        return path;
    }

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

    void clickAscii() const { form().BitBtn1->click(); }

    std::vector<bool> ticks() const
    {
        std::vector<bool> ticked;
        for (int p = 0; p < form().batch->rowCount(); ++p)
            ticked.push_back(form().batch->row(p).isChecked());
        return ticked;
    }

    QString reportPath(const char* name) const { return m_out.filePath(QString::fromUtf8(name)); }
    QByteArray report(const char* name) const { return readFile(reportPath(name)); }

    /// The report vembra-ascii writes for file with the data sets given (counted from 1).
    QByteArray cliReport(const QString& file, const QString& dataSets = QStringLiteral("all")) const
    {
        return asciiOutput({QStringLiteral("-d"), dataSets, QStringLiteral("--decimal-separator"),
                            QString(QChar::fromLatin1(LocaleDecimalSeparator()))},
                           file, QFileInfo(file).completeBaseName() + ".txt");
    }

    /// Records what the dialog shows, unchecks the data sets in m_uncheck and closes it by
    /// "Ok" or, when m_closeBox, by its close box; checks "Don't ask me again !" when m_dontAsk.
    int answerDialog(QDialog& shown)
    {
        EXPECT_EQ(&shown, static_cast<QDialog*>(&dialog()));
        bool allChecked = true;
        QStringList items;
        for (int q = 0; q < dialog().dset->count(); ++q) {
            items.append(dialog().dset->item(q)->text());
            allChecked = allChecked && dialog().dset->item(q)->checkState() == Qt::Checked;
        }
        const QCursor* cursor = QApplication::overrideCursor();
        m_asked.push_back({dialog().info->text(), items, allChecked, prog().Label1->text(), prog().Label2->text(),
                           prog().isVisible(), cursor != nullptr && cursor->shape() == Qt::WaitCursor});
        for (int q : m_uncheck)
            dialog().dset->item(q)->setCheckState(Qt::Unchecked);
        dialog().dontask->setChecked(m_dontAsk);
        if (m_closeBox)
            return QDialog::Rejected;
        dialog().Button1->click();
        return dialog().result();
    }

    /// The run's display has ended: progress window hidden, normal cursor.
    void expectEnded() const
    {
        EXPECT_FALSE(prog().isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QTemporaryDir m_data;
    QTemporaryDir m_out;
    SeamRecorder m_seams;
    std::unique_ptr<WindowSet> m_windows;
    std::vector<Asked> m_asked;
    std::vector<int> m_uncheck;
    bool m_closeBox = false;
    bool m_dontAsk = false;
};

TEST_F(ConversionRunWindowTest, AsksOnlyForSeveralDataSetsAndItsCheckMarksDecide)
{
    const QString one = addFile(QStringLiteral("one.fcs"), fcsFile({3}));
    const QString two = addFile(QStringLiteral("two.lmd"), fcsFile({4, 2}));
    m_uncheck = {0};
    clickAscii();
    m_closeBox = true;
    m_uncheck = {1};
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
    EXPECT_EQ(m_asked[0].label1, "File: two.lmd");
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
    ASSERT_TRUE(QFileInfo::exists(reportPath("pair.txt")));
    EXPECT_EQ(report("pair.txt"), QByteArray());
    EXPECT_EQ(prog().Label2->text(), "");
    EXPECT_EQ(ticks(), std::vector<bool>({true}));
}

TEST_F(ConversionRunWindowTest, TheThirdOfFiveWithoutTheSignatureEndsTheRun)
{
    for (const char* name : {"a.fcs", "b.fcs", "c.fcs", "d.fcs", "e.fcs"})
        addFile(QString::fromUtf8(name), name[0] == 'c' ? QByteArray(200, 'x') : fcsFile({2}));
    clickAscii();
    EXPECT_EQ(ticks(), std::vector<bool>({true, true, false, false, false}));
    EXPECT_EQ(m_seams.messages, QStringList({"File " + m_data.filePath("c.fcs") + " does not look like FCS file!"}));
    for (const char* name : {"c.txt", "d.txt", "e.txt"})
        EXPECT_FALSE(QFileInfo::exists(reportPath(name))) << name;
    EXPECT_TRUE(QFileInfo::exists(reportPath("b.txt")));
    EXPECT_EQ(prog().Gauge1->value(), 2);
    expectEnded();
}

TEST_F(ConversionRunWindowTest, AMissingOutputFolderIsCreatedWithItsParents)
{
    const QString missing = m_out.filePath(QStringLiteral("missing/inner"));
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
    const QString plain = write(QStringLiteral("plain"), "x");
    form().opath->setText(plain + "/sub");
    addFile(QStringLiteral("a.fcs"), fcsFile({2}));
    addFile(QStringLiteral("b.fcs"), fcsFile({2}));
    clickAscii();
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].startsWith("Cannot create folder " + plain + "/sub: "))
        << m_seams.messages[0].toStdString();
    EXPECT_EQ(ticks(), std::vector<bool>({false, false}));
    expectEnded();
}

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
    EXPECT_TRUE(m_seams.messages[0].endsWith("\n" + second + ": not converted: its report " + reportPath("x.fcs.txt") +
                                             " is that of " + first))
        << m_seams.messages[0].toStdString();
    expectEnded();
}

TEST_F(ConversionRunWindowTest, TruncatedDataAreToldLeftUntickedAndTheRunGoesOn)
{
    QByteArray cut = fcsFile({2});
    cut.chop(1);
    const QString cutPath = addFile(QStringLiteral("cut.fcs"), cut);
    addFile(QStringLiteral("whole.fcs"), fcsFile({2}));
    clickAscii();
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_TRUE(m_seams.messages[0].contains(cutPath)) << m_seams.messages[0].toStdString();
    EXPECT_TRUE(m_seams.messages[0].endsWith("holds only 1 of its 2 events")) << m_seams.messages[0].toStdString();
    EXPECT_EQ(ticks(), std::vector<bool>({false, true}));
    expectEnded();
}

/// A valid file whose header points at TEXT the core refuses: random text in its place, or
/// an end beyond the file's last byte.
QByteArray corruptText(bool beyondTheEnd)
{
    QByteArray bytes = fcsFile({2});
    const qsizetype textStart = bytes.mid(10, 8).trimmed().toLongLong();
    const qsizetype textEnd = bytes.mid(18, 8).trimmed().toLongLong();
    if (beyondTheEnd) {
        bytes.replace(18, 8, QByteArray::number(bytes.size() + 100).rightJustified(8, ' '));
        return bytes;
    }
    // The delimiter stays; the keywords after it are letters from a fixed sequence.
    uint32_t state = 12345;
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
        m_seams.messages.clear();
        form().BitBtn2Click();
        const QString path = addFile(QStringLiteral("bad.fcs"), corruptText(c.beyondTheEnd));
        QTest::mouseClick(form().BitBtn1, Qt::LeftButton, {}, form().BitBtn1->rect().center());
        ASSERT_EQ(m_seams.messages.size(), 1);
        EXPECT_TRUE(m_seams.messages[0].contains(path)) << m_seams.messages[0].toStdString();
        EXPECT_TRUE(m_seams.messages[0].endsWith(QString::fromUtf8(c.message))) << m_seams.messages[0].toStdString();
        EXPECT_EQ(ticks(), std::vector<bool>({false}));
        EXPECT_FALSE(QFileInfo::exists(reportPath("bad.txt"))) << "no report left";
        expectEnded();
    }
}

TEST_F(ConversionRunWindowTest, AnInputNamedLikeItsReportIsToldLeftUntickedAndKept)
{
    form().opath->setText(m_data.path());
    const QByteArray bytes = fcsFile({2});
    const QString input = addFile(QStringLiteral("data.txt"), bytes);
    addFile(QStringLiteral("whole.fcs"), fcsFile({2}));
    clickAscii();
    ASSERT_EQ(m_seams.messages.size(), 1);
    EXPECT_EQ(m_seams.messages[0], "Cannot create " + input + ": it is the input file");
    EXPECT_EQ(readFile(input), bytes);
    EXPECT_EQ(ticks(), std::vector<bool>({false, true}));
    expectEnded();
}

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

TEST_F(ConversionRunWindowTest, GaugesAndLabelsShowTheLastFileAndItsLastListModeDataSet)
{
    // Large enough that its lines are formatted by the worker threads.
    const QString big = addFile(QStringLiteral("big.fcs"), fcsFile({30000}));
    addFile(QStringLiteral("last.fcs"), fcsFile({7, 3}));
    m_dontAsk = true;
    clickAscii();
    EXPECT_EQ(report("big.txt"), cliReport(big));
    EXPECT_EQ(prog().Label1->text(), "File: last.fcs");
    EXPECT_EQ(prog().Label2->text(), "DataSet 1");
    EXPECT_EQ(prog().Gauge1->maximum(), 2);
    EXPECT_EQ(prog().Gauge1->value(), 2);
    EXPECT_EQ(prog().Gauge2->maximum(), 3);
    EXPECT_EQ(prog().Gauge2->value(), 3);
    EXPECT_EQ(prog().Gauge2->text(), "100%");
    EXPECT_FALSE(prog().isModal());
    expectEnded();
}

TEST_F(ConversionRunWindowTest, AnEmptyBatchWritesNothing)
{
    clickAscii();
    EXPECT_TRUE(QDir(m_out.path()).isEmpty());
    EXPECT_EQ(prog().Gauge1->maximum(), 1);
    EXPECT_EQ(prog().Gauge1->text(), "0%");
    EXPECT_TRUE(m_seams.messages.isEmpty());
    expectEnded();
}

TEST_F(ConversionRunWindowTest, InputDuringTheRunIsDiscardedNotCarriedOutAfterIt)
{
    struct Case {
        const char* name;
        std::function<void(TForm1&)> input; ///< what the user does while the dialog of the run is up
    };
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
        bool closed = false;
        const auto connection = QObject::connect(&form(), &TForm1::closed, [&] { closed = true; });
        const auto answer = m_seams.answer;
        m_seams.answer = [&](QDialog& shown) {
            c.input(form());
            return answer(shown);
        };
        clickAscii();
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

TEST_F(ConversionRunWindowTest, TheWindowsAreServedDuringTheRunAndSeeTheFilesGaugeAdvance)
{
    constexpr int kFiles = 6;
    for (int f = 0; f < kFiles; ++f)
        addFile(QStringLiteral("run%1.fcs").arg(f), fcsFile({5 + f}));
    // A timer stands for the window system's events (expose, ping): each time it is served
    // while the progress window is up, it looks at the files gauge as a repaint would.
    std::vector<int> seen;
    QTimer looker;
    looker.setInterval(0);
    QObject::connect(&looker, &QTimer::timeout, [&] {
        if (prog().isVisible()) {
            seen.push_back(prog().Gauge1->value());
            EXPECT_FALSE(prog().Gauge1->grab().isNull());
        }
    });
    looker.start();
    clickAscii();
    looker.stop();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), kFiles);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    expectEnded();
}

TEST(BarGaugeTest, ShowsTheExactPercentageOfCountsBeyondTheBarsRange)
{
    struct Case {
        int64_t maximum;
        int64_t position;
        const char* shown;
    };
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
