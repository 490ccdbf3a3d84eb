// The windows from the keyboard: Tab order, mnemonics, Enter in the file list, Delete in the
// batch, and the names assistive tools read.
#include "AppTestSupport.h"

#include "app/widgets/BatchList.h"
#include "app/widgets/HelpWindow.h"
#include "app/widgets/ShellFileList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vembra::app::testing {
namespace {

/// A mnemonic presses its button as an animated click, which ends this many milliseconds later.
constexpr int kAnimatedClick = 250;

// Sends key events to the windows over a folder with three files and a subfolder, then checks
// focus, batch entries and recorded messages. The main window must be active before a test starts:
// QApplication::focusWidget(), which receives many of the keys, is null while no window of the
// program is active.
class KeyboardTest : public ::testing::Test {
public: // the cases of a table reach the fixture through a reference
    void SetUp() override
    {
        for (const char* name : {"a.fcs", "b.fcs", "c.fcs"})
            writeFile(file(name), "x");
        makeFolder(file("inner"));
        // Starts the file list in the test's own folder, so the files can be selected without
        // moving through the tree. The text is a member because the windows are given a pointer to
        // it.
        m_settings = iniText({"[Path]", ("Input=" + m_data.path().toStdString()).c_str()});
        m_windows = std::make_unique<WindowSet>(&m_settings);
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    TForm1& form() const { return m_windows->form(); }
    QString file(const char* name) const { return m_data.filePath(QString::fromUtf8(name)); }

    QStringList captions() const
    {
        QStringList shown;
        for (int i = 0; i < form().batch->rowCount(); ++i)
            shown.append(form().batch->row(i).caption());
        return shown;
    }

    void addAll()
    {
        form().ilist->selectPaths({file("a.fcs"), file("b.fcs"), file("c.fcs")});
        // click() acts at once, unlike a mnemonic's animated click, so the batch is filled when
        // this returns.
        form().SpeedButton3->click();
    }

    /// CSV chosen, its check boxes clear.
    void chooseTable()
    {
        form().tableFormat->setCurrentIndex(form().tableFormat->findText(QStringLiteral("CSV")));
        // Both boxes start clear, so a tick found after a mnemonic can only come from that key.
        form().scaleValues->setChecked(false);
        form().compensate->setChecked(false);
    }

    SeamRecorder m_seams;
    QTemporaryDir m_data;
    QByteArray m_settings;
    std::unique_ptr<WindowSet> m_windows;
};

TEST_F(KeyboardTest, TabReachesEveryControlFromTheTopLeftToTheBottomRight)
{
    // Tree stands at both ends because Tab has to come round in a circle: 17 names, 16 key
    // presses.
    const QStringList expected = {"Tree",       "ilist",   "opath",        "SpeedButton2", "tableFormat", "scaleValues",
                                  "compensate", "batch",   "SpeedButton3", "SpeedButton4", "BitBtn2",     "fext",
                                  "BitBtn5",    "BitBtn1", "BitBtn3",      "BitBtn4",      "Tree"};
    // With a table chosen, the check boxes of its values take part.
    form().tableFormat->setCurrentIndex(form().tableFormat->findText(QStringLiteral("CSV")));
    form().Tree->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // If the focus is lost, an empty name is recorded, which shows the step where it happened.
        reached.append(QApplication::focusWidget() == nullptr ? QString() : QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(reached, expected.mid(1));

    // Tab has just returned to Tree, so one step back must wrap round to the last control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form().BitBtn4);
}

TEST_F(KeyboardTest, TabFollowsTheSecondaryWindowsFromTopToBottom)
{
    struct Case {
        QWidget* window;
        QWidget* first;
        // Names reached by Tab, starting after the first control and ending with it again, so the
        // length of the list is also the number of key presses.
        QStringList after;
    };
    const Case cases[] = {
        {&m_windows->see(), m_windows->see().dataset, {"params", "table", "closeButton", "dataset"}},
        {&m_windows->newf(), m_windows->newf().otree, {"fname", "OKBtn", "CancelBtn", "otree"}},
        {&m_windows->dsetdlg(), m_windows->dsetdlg().dontask, {"dset", "Button1", "dontask"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->show();
        c.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        c.first->setFocus(Qt::OtherFocusReason);
        QStringList reached;
        for (qsizetype i = 0; i < c.after.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(reached, c.after);
        // Leaves the screen to the next window, which has to become active to receive the focus.
        c.window->hide();
    }
}

TEST_F(KeyboardTest, AltWithTheUnderlinedLetterWorksTheControl)
{
    struct Case {
        const char* name;
        Qt::Key key;
        // The functions get the fixture as an argument and capture nothing; before prepares what
        // the key needs, and check looks at the outcome.
        std::function<void(KeyboardTest&)> before;
        std::function<void(KeyboardTest&)> check;
    };
    const Case cases[] = {
        {"Add", Qt::Key_A,
         [](KeyboardTest& t) {
             // The subfolder is selected along with the file, and only the file may enter the
             // batch.
             t.form().ilist->selectPaths({t.file("b.fcs"), t.file("inner")});
         },
         [](KeyboardTest& t) { EXPECT_EQ(t.captions(), QStringList{"b.fcs"}); }},
        {"Remove Checked", Qt::Key_R,
         [](KeyboardTest& t) {
             t.addAll();
             // Row 1 is b.fcs, so a.fcs and c.fcs must remain.
             t.form().batch->row(1).setChecked(true);
         },
         [](KeyboardTest& t) {
             EXPECT_EQ(t.captions(), QStringList({"a.fcs", "c.fcs"}));
         }},
        {"Clear ALL", Qt::Key_C, [](KeyboardTest& t) { t.addAll(); },
         [](KeyboardTest& t) { EXPECT_EQ(t.form().batch->rowCount(), 0); }},
        {"Help !", Qt::Key_H, [](KeyboardTest&) {}, [](KeyboardTest& t) { EXPECT_EQ(t.m_seams.messages.size(), 1); }},
        {"Output Path", Qt::Key_O, [](KeyboardTest&) {},
         [](KeyboardTest& t) { EXPECT_EQ(QApplication::focusWidget(), t.form().opath); }},
        {"Batch to convert", Qt::Key_B, [](KeyboardTest&) {},
         [](KeyboardTest& t) { EXPECT_EQ(QApplication::focusWidget(), t.form().batch); }},
        {"File Extensions", Qt::Key_F, [](KeyboardTest&) {},
         [](KeyboardTest& t) { EXPECT_EQ(QApplication::focusWidget(), t.form().fext); }},
        {"Format", Qt::Key_M, [](KeyboardTest&) {},
         [](KeyboardTest& t) { EXPECT_EQ(QApplication::focusWidget(), t.form().tableFormat); }},
        {"Scale values", Qt::Key_V, [](KeyboardTest& t) { t.chooseTable(); },
         [](KeyboardTest& t) {
             // Scaling can be had alone, so Compensate has to stay clear here.
             EXPECT_TRUE(t.form().scaleValues->isChecked());
             EXPECT_FALSE(t.form().compensate->isChecked());
         }},
        {"Compensate", Qt::Key_P, [](KeyboardTest& t) { t.chooseTable(); },
         [](KeyboardTest& t) {
             // Compensate brings Scale values with it: both were clear before, and the one key
             // ticks both.
             EXPECT_TRUE(t.form().compensate->isChecked());
             EXPECT_TRUE(t.form().scaleValues->isChecked());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form().BitBtn2->click();
        // The cases share one window and one recorder. Help expects exactly one message, so
        // earlier ones must not be counted.
        m_seams.messages.clear();
        // Gives each case the same starting point, so a control found with the focus afterwards
        // got it from the key.
        form().Tree->setFocus(Qt::OtherFocusReason);
        c.before(*this);
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        // The button's action comes only when the animated click ends, so checking earlier would
        // still see the old state.
        QTest::qWait(kAnimatedClick);
        c.check(*this);
    }

    // Exit closes the main window, so it stays out of the table and comes after every other case.
    QSignalSpy closed(&form(), &TForm1::closed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTest::qWait(kAnimatedClick);
    EXPECT_EQ(closed.count(), 1) << "Alt+X is Exit";
}

TEST_F(KeyboardTest, EnterOnSelectedFilesAddsThemAsAddDoes)
{
    form().ilist->setFocus(Qt::OtherFocusReason);
    form().ilist->selectPaths({file("a.fcs"), file("c.fcs")});
    QTest::keyClick(form().ilist->viewport(), Qt::Key_Return);
    EXPECT_EQ(captions(), QStringList({"a.fcs", "c.fcs"}));
    EXPECT_TRUE(m_seams.opened.isEmpty()) << "no other program is started";

    // The keypad's Enter is a key code of its own and has to work like Return. Pressing it with
    // the same files adds nothing new.
    QTest::keyClick(form().ilist->viewport(), Qt::Key_Enter);
    EXPECT_EQ(captions(), QStringList({"a.fcs", "c.fcs"})) << "no entry twice";
    // Enter must not move the list to another folder either.
    EXPECT_EQ(form().ilist->folder(), m_data.path());
}

TEST_F(KeyboardTest, DeleteRemovesTheSelectedBatchEntries)
{
    addAll();
    BatchList& batch = *form().batch;
    batch.setFocus(Qt::OtherFocusReason);
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
    // list itself.
    const auto rowCentre = [&](int row) { return batch.visualItemRect(&batch.row(row)).center(); };
    QTest::mouseClick(batch.viewport(), Qt::LeftButton, {}, rowCentre(0));
    // Ctrl adds row 2 to the selection and leaves row 1 out, so b.fcs is the one entry that stays.
    QTest::mouseClick(batch.viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(2));
    QTest::keyClick(batch.viewport(), Qt::Key_Delete);
    EXPECT_EQ(captions(), QStringList{"b.fcs"});

    // Clearing the selection keeps the current row, so this shows that Delete goes by selection
    // and not by the current entry.
    batch.clearSelection();
    QTest::keyClick(batch.viewport(), Qt::Key_Delete);
    EXPECT_EQ(captions(), QStringList{"b.fcs"}) << "nothing selected, nothing removed";
}

TEST_F(KeyboardTest, SpaceTicksAndUnticksTheCurrentBatchEntry)
{
    addAll();
    BatchList& batch = *form().batch;
    batch.setFocus(Qt::OtherFocusReason);
    // The click makes row 1 current without ticking it; had it ticked the entry, Space would clear
    // it and the next check would fail.
    QTest::mouseClick(batch.viewport(), Qt::LeftButton, {}, batch.visualItemRect(&batch.row(1)).center());
    QTest::keyClick(batch.viewport(), Qt::Key_Space);
    EXPECT_TRUE(batch.row(1).isChecked());
    EXPECT_FALSE(batch.row(0).isChecked());
    QTest::keyClick(batch.viewport(), Qt::Key_Space);
    EXPECT_FALSE(batch.row(1).isChecked());
}

/// Every control a user can reach in window, by Tab or by the mouse, without a name.
QStringList unnamedControls(const QWidget& window)
{
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Other windows (the help window, a drop-down's list) are asked on their own.
        if (!(control->focusPolicy() & Qt::TabFocus) || qobject_cast<QScrollBar*>(control) != nullptr ||
            control->window() != &window)
            continue;
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        // A control with no accessible interface counts as unnamed too. The class name is added
        // because the object name may be empty.
        if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty())
            unnamed.append(control->objectName() + " (" + control->metaObject()->className() + ")");
    }
    return unnamed;
}

TEST_F(KeyboardTest, EveryControlHasAnAccessibleName)
{
    // Only the main window has been shown; the others are asked while hidden.
    const QWidget* windows[] = {&form(), &m_windows->newf(), &m_windows->see(), &m_windows->prog(),
                                &m_windows->dsetdlg()};
    for (const QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        // Comparing with an empty list instead of testing for emptiness makes a failure print the
        // controls concerned.
        EXPECT_EQ(unnamedControls(*window), QStringList());
    }
}

} // namespace
} // namespace vembra::app::testing
