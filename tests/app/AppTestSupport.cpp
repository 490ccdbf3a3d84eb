// Shared helpers of the window tests.
#include "AppTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

namespace vembra::app::testing {

// The handlers capture this, which is why the class cannot be copied. answer is looked up when a
// dialog comes, so a test may replace it at any time, even between two runs.
SeamRecorder::SeamRecorder()
{
    m_previous = installSeamHandlers({
        [this](const QString& text) { messages.append(text); },
        [this](QDialog& dialog) { return answer ? answer(dialog) : int(QDialog::Rejected); },
        [this](const QString& path) { opened.append(path); },
    });
}

// Puts back the handlers found at construction, so nested recorders must end in the reverse order
// of their creation.
SeamRecorder::~SeamRecorder()
{
    installSeamHandlers(std::move(m_previous));
}

// A failed ASSERT leaves only this helper; the calling test is marked failed but goes on.
void writeFile(const QString& path, const QByteArray& text)
{
    makeFolder(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

// A file that cannot be opened gives the same empty result as an empty file. Tests that must tell
// them apart check that the file exists first.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void makeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

WindowSet::WindowSet(const QByteArray* settings)
{
    // The settings must be on disk before create builds the form on this folder.
    if (settings != nullptr)
        writeFile(QDir(m_programFolder.path()).filePath(QStringLiteral("vembrapp.ini")), *settings);
    create(m_programFolder.path());
}

WindowSet::WindowSet(const QString& programFolder)
{
    create(programFolder);
}

// The form comes first because Tnewf takes a reference to it, and attachWindows last because it
// needs the other four. Destruction runs backwards, so the form outlives the windows attached to
// it.
void WindowSet::create(const QString& programFolder)
{
    m_form = std::make_unique<TForm1>(programFolder);
    m_newf = std::make_unique<Tnewf>(*m_form);
    m_see = std::make_unique<Tsee>();
    m_prog = std::make_unique<Tprog>();
    m_dsetdlg = std::make_unique<Tdsetdlg>();
    m_form->attachWindows(*m_newf, *m_see, *m_prog, *m_dsetdlg);
}

WindowSet::~WindowSet() = default;

QString WindowSet::programFolder() const
{
    return QFileInfo(m_form->IniFileName).absolutePath();
}

// The output folder vanishes when the function returns, so the report is read into memory before
// that. A failed run is recorded as a test failure, yet whatever was written is still returned.
QByteArray asciiOutput(const QStringList& options, const QString& file, const QString& written)
{
    QTemporaryDir folder;
    QProcess cli;
    cli.start(QStringLiteral(VEMBRA_ASCII_EXE),
              QStringList{QStringLiteral("-q"), QStringLiteral("-o"), folder.path()} + options + QStringList{file});
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return readFile(QDir(folder.path()).filePath(written));
}

void chooseByMouse(QComboBox& box, const QString& text)
{
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    QTest::mouseClick(&box, Qt::LeftButton);
    QAbstractItemView& list = *box.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }, 5000)) << "the list opens";
    // The list ignores a release within a double-click interval of its opening (the release
    // of the click that opened it), as it would a user's.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // visualRect answers in coordinates of the viewport, so the click must go to the viewport and
    // not to the list itself.
    const QRect item = list.visualRect(box.model()->index(index, box.modelColumn()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, 5000)) << "the list closes";
}

void clickCheckBox(QCheckBox& box)
{
    // The indicator's place depends on the style, so the style is asked for it instead of assuming
    // a position.
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    QTest::mouseClick(&box, Qt::LeftButton, {}, indicator.center());
}

void clickListCheck(QListWidget& list, int entry)
{
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualItemRect(list.item(entry));
    // Without this feature the style reserves no room for a check box in the item, and the click
    // would miss it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
}

QByteArray iniText(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

} // namespace vembra::app::testing
