// TForm1: construction, start-up and close with the settings file, help and exit.
#include "app/main/main.h"

#include "app/main/SelectPath.h"
#include "app/settings/ProfileFile.h"
#include "app/settings/ProfileLocation.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ChangeNotifier.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/HelpWindow.h"
#include "app/widgets/ShellFileList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace vembra::app {

namespace {

const char* const kExtensions = "Extensions";
const char* const kPath = "Path";
const char* const kChecked = "Checked";

std::string bytesOf(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

QString textOf(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/// The file name in folder, as the bytes the file system knows it by.
std::string pathIn(const QString& folder, const char* name)
{
    return QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(name))).toStdString();
}

} // namespace

TForm1::TForm1(const QString& programFolder, QWidget* parent)
    : TForm1(ProfileLocation{pathIn(programFolder, "vembrapp.ini"), pathIn(programFolder, "vembra.html")}, parent)
{
}

TForm1::TForm1(const ProfileLocation& profile, QWidget* parent) : QWidget(parent)
{
    IniFileName = QFile::decodeName(profile.iniFile.c_str());
    HelpFileName = QFile::decodeName(profile.helpFile.c_str());
    initWidgets();
    ilist->setAddItemHandler([this](const ShellItem& item) {
        bool CanAdd = true;
        ilistAddFolder(item, CanAdd);
        return CanAdd;
    });
    connectHandlers();
    FormCreate();
    ilist->setFolder(Tree->selectedPath());
    watchShownFolders();
}

TForm1::~TForm1() = default;

void TForm1::attachWindows(Tnewf& newFolder, Tsee& viewer, Tprog& progress, Tdsetdlg& dataSets)
{
    // The conversion run and the header viewer drive the other three.
    m_newf = &newFolder;
    m_see = &viewer;
    m_prog = &progress;
    m_dsetdlg = &dataSets;
}

void TForm1::connectHandlers()
{
    // The file list is linked to the tree both ways.
    connect(Tree, &ShellFolderTree::change, ilist, [this] { ilist->setFolder(Tree->selectedPath()); });
    connect(ilist, &ShellFileList::folderEntered, Tree,
            [this](const QString& folder) { runGuarded([&] { SelectPath(*Tree, bytesOf(folder)); }); });
    connectHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connectHandler(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connectHandler(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connectHandler(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connectHandler(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connectHandler(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connectHandler(fext, &QListWidget::itemChanged, this, &TForm1::fextClickCheck);
    connectHandler(Tree, &ShellFolderTree::change, this, &TForm1::TreeChange);
    connectHandler(ShellChangeNotifier1, &ChangeNotifier::change, this, &TForm1::ShellChangeChange);
    connectHandler(batch, &BatchList::itemDoubleClicked, this, &TForm1::batchDblClick);
    connectHandler(ilist, &ShellFileList::dblClick, this, &TForm1::ilistDblClick);
    connectViewerKey();
    connectHandler(ilist, &ShellFileList::addRequested, this, &TForm1::SpeedButton3Click);
    connectHandler(batch, &BatchList::deletePressed, this, &TForm1::removeSelectedEntries);
    connect(Tree, &ShellFolderTree::expansionChanged, this, &TForm1::watchShownFolders);
    connect(batch, &BatchList::dragOver, this,
            [this](QObject* source, bool* accept) { batchDragOver(source, *accept); });
    connect(batch, &BatchList::dragDropped, this, [this] { runGuarded([this] { batchDragDrop(); }); });
    connect(batch, &BatchList::filesDropped, this,
            [this](const QMimeData& drop) { runGuarded([&] { WMDropFiles(drop); }); });
}

void TForm1::FormCreate()
{
    m_help->setHelpFile(HelpFileName);
    const ProfileFile ini(QFile::encodeName(IniFileName).toStdString());
    {
        const QSignalBlocker quiet(fext);
        fext->clear();
        for (const std::string& key : ini.keyNames(kExtensions)) {
            auto* entry = new QListWidgetItem(textOf(key), fext);
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        }
        ipath->setText(QFile::decodeName(ini.readString(kPath, "Input", "").c_str()));
        opath->setText(QFile::decodeName(ini.readString(kPath, "Output", "").c_str()));
        readTableChoice(ini);
        const ProfileSection checked = ini.readSection(kChecked);
        for (int i = 0; i < fext->count(); ++i)
            if (checked.readBool(bytesOf(fext->item(i)->text()), false))
                fext->item(i)->setCheckState(Qt::Checked);
    }
    if (!ipath->text().isEmpty())
        SelectPath(*Tree, QFile::encodeName(ipath->text()).toStdString());
    setAcceptDrops(true);
}

void TForm1::FormClose()
{
    // A settings file that cannot be written is reported, and the program ends all the same:
    // a user without write access to the program's folder must still be able to quit.
    runGuarded([this] {
        try {
            writeSettings();
        } catch (const ProfileWriteError& error) {
            throw ProfileWriteError(std::string(error.what()) + ": the settings of this session are not kept");
        }
    });
    BitBtn2Click();
}

void TForm1::writeSettings() const
{
    ProfileFile ini(QFile::encodeName(IniFileName).toStdString());
    ini.writeString(kPath, "Input", QFile::encodeName(ipath->text()).toStdString());
    ini.writeString(kPath, "Output", QFile::encodeName(opath->text()).toStdString());
    writeFilterChecks(ini);
    writeTableChoice(ini);
}

void TForm1::writeFilterChecks(ProfileFile& ini) const
{
    // An entry is stored as "1" or "0", so that one unticked in this session is unticked at
    // the next start. An entry the file already reads so (a missing key reads unticked) is
    // left alone: each write rewrites the whole file, and a long list would make the close crawl.
    const ProfileSection stored = ini.readSection(kChecked);
    for (int i = 0; i < fext->count(); ++i) {
        const std::string entry = bytesOf(fext->item(i)->text());
        const bool checked = fext->item(i)->checkState() == Qt::Checked;
        if (stored.readBool(entry, false) != checked)
            ini.writeString(kChecked, entry, checked ? "1" : "0");
    }
}

void TForm1::BitBtn3Click()
{
    m_help->showContext(1);
}

void TForm1::BitBtn4Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    emit closed();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drops from the desktop come here; drags inside the program go to the batch.
    if (event->source() == nullptr && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == nullptr && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm1::dropEvent(QDropEvent* event)
{
    if (event->source() != nullptr || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    runGuarded([&] { WMDropFiles(*event->mimeData()); });
}

} // namespace vembra::app
