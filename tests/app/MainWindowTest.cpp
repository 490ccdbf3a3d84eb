// The main window as a whole: its named controls, the picture, help, exit and the error handler.
#include "AppTestSupport.h"

#include "app/widgets/BatchList.h"
#include "app/widgets/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vembra::app::testing {
namespace {

// Looks the controls up by object name, so renaming one in the form breaks this test even when the
// window looks the same.
TEST(MainWindowTest, ControlsCarryTheirNamesAndCaptions)
{
    struct Case {
        const char* name;
        QString caption;
    };
    // An entry must name a button or a label, because the caption is read through one of these two
    // types. Captions stand here without their mnemonic mark.
    const Case cases[] = {
        {"SpeedButton2", "..."},
        {"SpeedButton3", "Add"},
        {"SpeedButton4", "Remove Checked"},
        {"BitBtn2", "Clear ALL"},
        {"BitBtn5", "Refresh"},
        {"BitBtn1", "ASCII"},
        {"BitBtn3", "Help !"},
        {"BitBtn4", "Exit"},
        {"Label2", "Batch to convert"},
        {"fextlabel", "File Extensions"},
        {"opathLabel", "Output Path"},
    };
    // Declared before the windows, so it is destroyed after them and still records whatever they
    // report while closing.
    SeamRecorder seams;
    const WindowSet windows;
    const TForm1& form = windows.form();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vembra shell"));
    // The underlined mnemonic letter is the only change to a caption; no two share a letter.
    QSet<QChar> mnemonics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const QString shown = button != nullptr ? button->text() : qobject_cast<const QLabel*>(control)->text();
        // Takes the mark out before comparing: a control showing "&Add" would match the caption
        // "Add".
        EXPECT_EQ(QString(shown).remove(QLatin1Char('&')), c.caption);
        const qsizetype mark = shown.indexOf(QLatin1Char('&'));
        // Three dots hold no letter to underline, so this caption must have no mark and skips the
        // mnemonic checks below.
        if (c.caption == "...") {
            EXPECT_EQ(mark, -1);
            continue;
        }
        // Has to stop the test, not just record a failure: with a mark of -1 the lines below would
        // look at the wrong character.
        ASSERT_GE(mark, 0) << "no mnemonic";
        EXPECT_EQ(shown.count(QLatin1Char('&')), 1);
        EXPECT_TRUE(shown.at(mark + 1).isLetter());
        // Compared in lower case because Alt shortcuts ignore case: "&Add" and "&ascii" would both
        // claim Alt+A.
        EXPECT_FALSE(mnemonics.contains(shown.at(mark + 1).toLower())) << "shared mnemonic";
        mnemonics.insert(shown.at(mark + 1).toLower());
    }
    for (const char* name :
         {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7", "Splitter1", "Splitter2", "ipath",
          "Tree", "ilist", "opath", "batch", "Image1", "fext", "ShellChangeNotifier1"}) {
        SCOPED_TRACE(name);
        // Searched as QObject rather than QWidget, so a named child that is not a widget is found
        // too.
        EXPECT_NE(form.findChild<QObject*>(QString::fromLatin1(name)), nullptr);
    }
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(118, 58));
    EXPECT_EQ(form.fext->accessibleName(), QStringLiteral("File Extensions"));
    // Reached by Tab; a click leaves the focus where it was.
    EXPECT_EQ(form.SpeedButton2->focusPolicy(), Qt::TabFocus);
}

TEST(MainWindowTest, HelpShowsTheHelpFileBesideTheProgramAtItsFirstTopic)
{
    SeamRecorder seams;
    const WindowSet windows;
    TForm1& form = windows.form();
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    // No help file has been put in place yet, so the click must end in one message that names the
    // expected path, with the help window still hidden.
    EXPECT_EQ(seams.messages, QStringList{QStringLiteral("Cannot find the help file ") + form.help().helpFile()});
    EXPECT_FALSE(form.help().isVisible());

    // QFile::copy refuses to overwrite, so success also proves that the file was absent during the
    // first click. The second click must then find it without a new window being made.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEMBRA_HELP_FILE), form.help().helpFile()));
    QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(form.help().isVisible());
    EXPECT_EQ(form.help().browser().source().fragment(), QStringLiteral("context1"));
    EXPECT_EQ(form.help().browser().documentTitle(), QStringLiteral("Vembra help"));
    EXPECT_TRUE(form.help().browser().toPlainText().contains(QStringLiteral("vembrapp.ini")));
}

/// Runs the test under way again in a child on an offscreen screen of 640 x 480 with window
/// frames, smaller than the help's designed size; true in that child.
bool onSmallScreen()
{
    // The variable marks the child. Without this test the child would start a child of its own,
    // and so on without end.
    if (qEnvironmentVariableIsSet("VEMBRA_SMALL_SCREEN"))
        return true;
    // Lives until the function returns, which is after the wait for the child, so the child can
    // read the screen description when it starts.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    writeFile(config, R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
        "width": 640, "height": 480, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Suite and name of the running test become the child's filter, for instance
    // MainWindowTest.HelpFitsTheScreenAndEscOrCtrlWClosesIt, so the child runs nothing else.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    environment.insert(QStringLiteral("VEMBRA_SMALL_SCREEN"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Both output channels go into one stream, so a failure message below shows all that the child
    // printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    EXPECT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 alone would not do: a filter that matches no test can also end with 0. The
    // summary line proves that one test ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // The parent must leave its test at once on false; the child's result has already been
    // recorded by the checks above.
    return false;
}

TEST(MainWindowTest, HelpFitsTheScreenAndEscOrCtrlWClosesIt)
{
    if (!onSmallScreen())
        return;
    SeamRecorder seams;
    const WindowSet windows;
    TForm1& form = windows.form();
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEMBRA_HELP_FILE), form.help().helpFile()));
    HelpWindow& help = form.help();
    const QRect room = help.screen()->availableGeometry();
    // Makes sure that the screen description took effect; on a larger screen the fit below would
    // prove nothing.
    ASSERT_EQ(room.size(), QSize(640, 480));
    // The help is opened anew for each shortcut, so the second round also shows that a closed help
    // window can be opened again.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
        // Key presses act as shortcuts only in the active window, so the keys have to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
        // Measures the window with its frame, which is why the screen description asks for frame
        // margins: a client area of exactly 480 rows would fit, but its title bar would not.
        EXPECT_TRUE(room.contains(help.frameGeometry()))
            << help.frameGeometry().width() << " x " << help.frameGeometry().height();
        // Sent to the text browser, where the focus of a reading user is, so the browser must not
        // swallow the keys.
        QTest::keySequence(&help.browser(), keys);
        EXPECT_FALSE(help.isVisible());
    }
}

TEST(MainWindowTest, ExitAndTheCloseBoxBehaveTheSame)
{
    struct Case {
        const char* name;
        std::function<void(TForm1&)> close;
    };
    const Case cases[] = {
        {"Exit", [](TForm1& form) { QTest::mouseClick(form.BitBtn4, Qt::LeftButton); }},
        {"close box", [](TForm1& form) { form.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorder and windows are made anew for each way of closing, so the second case does not
        // start from a closed form or an emptied batch.
        SeamRecorder seams;
        const WindowSet windows;
        TForm1& form = windows.form();
        form.show();
        // Gives the batch something to lose; with an empty list the row count of 0 below would
        // hold before closing as well.
        form.batch->appendRow(
            std::make_unique<BatchRow>(QStringLiteral("a.fcs"), std::make_unique<TString>("/x/a.fcs")));
        QSignalSpy closed(&form, &TForm1::closed);
        c.close(form);
        // Exactly one signal: a way of closing that passes through the close handler twice would
        // be noticed here.
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.batch->rowCount(), 0);
        EXPECT_TRUE(QFileInfo(windows.iniFile()).isFile());
    }
}

/// An object whose event handler fails, as a window handler may.
class FailingObject : public QObject {
public:
    // Throws for any event at all, so the type of the event sent does not matter.
    bool event(QEvent*) override { throw std::runtime_error("'x' is not a valid integer value"); }
};

TEST(ApplicationTest, AnErrorLeavingAnEventHandlerIsShownAndTheLoopGoesOn)
{
    SeamRecorder seams;
    FailingObject failing;
    QEvent event(QEvent::User);
    // The exception has to be caught on the way back through sendEvent, which then reports the
    // event as not handled. If it came through, the test would fail here instead of reaching the
    // message check.
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    EXPECT_EQ(seams.messages, QStringList{QStringLiteral("'x' is not a valid integer value")});
}

} // namespace
} // namespace vembra::app::testing
