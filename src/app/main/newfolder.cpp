// Tnewf: the output-folder dialog and the folder creation behind its OK button.
#include "app/main/newfolder.h"

#include "app/main/SelectPath.h"
#include "app/main/main.h"
#include "app/widgets/DesignPanel.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ShellFolderTree.h"
#include "tools/Folders.h"
#include "tools/Paths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <stdexcept>

namespace vembra::app {

namespace {

constexpr int kWidth = 358; // inner width of the 366 × 532 tool window

} // namespace

void ForceDirectories(const std::string& folder)
{
    if (folder.empty())
        throw std::runtime_error("Unable to create directory");
    if (!CreateFolderWithParents(folder).empty())
        throw std::runtime_error("Unable to create directory " + StripTrailingBackslashes(folder));
}

Tnewf::Tnewf(TForm1& form) : QDialog(nullptr, Qt::Tool), m_form(form)
{
    setObjectName(QStringLiteral("newf"));
    setWindowTitle(QStringLiteral("Enter new folder name"));
    setSizeGripEnabled(true);
    resize(kWidth, 496);
    otree = new ShellFolderTree;
    otree->setObjectName(QStringLiteral("otree"));
    otree->setAccessibleName(QStringLiteral("Folders"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(otree, 1);
    layout->addWidget(createNamePanel());
    layout->addWidget(createButtonPanel());

    connectHandler(otree, &ShellFolderTree::change, this, &Tnewf::otreeChange);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The result is OK whatever the handler does, as the button's modal result is set first.
        setResult(QDialog::Accepted);
        runGuarded([this] { OKBtnClick(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

DesignPanel* Tnewf::createNamePanel()
{
    auto* panel = new DesignPanel(QSize(kWidth, 40));
    panel->setFixedHeight(40);
    fname = new QLineEdit(QStringLiteral("New Folder"));
    fname->setObjectName(QStringLiteral("fname"));
    fname->setAccessibleName(QStringLiteral("Folder name"));
    panel->place(fname, QRect(9, 10, 336, 21), AnchorAll);
    return panel;
}

DesignPanel* Tnewf::createButtonPanel()
{
    auto* panel = new DesignPanel(QSize(kWidth, 41));
    panel->setFixedHeight(41);
    OKBtn = new QPushButton(QStringLiteral("&OK"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    panel->place(OKBtn, QRect(36, 8, 75, 25));
    panel->place(CancelBtn, QRect(132, 8, 75, 25));
    return panel;
}

void Tnewf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    fitTitle(*this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    runGuarded([this] { FormShow(); });
}

void Tnewf::FormShow()
{
    const QString output = m_form.opath->text();
    if (!output.isEmpty())
        SelectPath(*otree, QFile::encodeName(output).toStdString());
    fname->setText(output);
}

void Tnewf::otreeChange()
{
    // A rebuild of the tree (Refresh, a change notice) selects the same folder again; that is no
    // new choice, and the name the user has typed since stays in the box.
    const QString selected = otree->selectedPath();
    if (selected.isEmpty() || selected == m_copiedFolder)
        return;
    m_copiedFolder = selected;
    fname->setText(selected);
}

void Tnewf::OKBtnClick()
{
    const QString name = fname->text();
    m_form.opath->setText(name);
    const QFileInfo existing(name);
    if (existing.exists() && !existing.isDir())
        return; // an existing plain file: nothing to create or rebuild
    ForceDirectories(QFile::encodeName(name).toStdString());
    m_form.BitBtn5Click();
}

} // namespace vembra::app
