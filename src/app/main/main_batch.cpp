// TForm1: the extension filter and the batch (Add, drag from the file list, desktop drops,
// Remove Checked, Clear ALL).
#include "app/main/main.h"

#include "app/main/SelectPath.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ShellFileList.h"
#include "tools/Paths.h"
#include "tools/TString.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

namespace vembra::app {

namespace {

// Filters the file list by extension and fills or empties the batch. The Add button and a drop
// from the file list both run SpeedButton3Click, desktop drops go through WMDropFiles, and names
// to open go through openFiles; all of them end in addBatchEntry, which turns away a path the
// batch already holds. The filter keeps no copy of the check marks: they are read from fext at
// each question, so a click there only has to refresh the file list.
std::string lowerAscii(std::string text)
{
    // Bytes outside A to Z stay as they are, so a UTF-8 name is not damaged.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

bool TForm1::ExtensionAllowed(const std::string& name) const
{
    // An empty list filters nothing; returning here also keeps item(0) below from being null.
    if (fext->count() == 0)
        return true;
    // Entry 0 is the all-files switch, whatever its text.
    if (fext->item(0)->checkState() == Qt::Checked)
        return true;
    // Only the name is lower-cased: an entry matches when its own text is lower case and in the
    // form ExtensionOf returns.
    const std::string extension = lowerAscii(ExtensionOf(name));
    for (int i = 1; i < fext->count(); ++i) {
        const QListWidgetItem* entry = fext->item(i);
        if (entry->checkState() == Qt::Checked && entry->text().toLocal8Bit().toStdString() == extension)
            return true;
    }
    return false;
}

void TForm1::ilistAddFolder(const ShellItem& AFolder, bool& CanAdd) const
{
    CanAdd = true;
    // Folders pass whatever is checked, so the user can still enter them.
    if (AFolder.isFolder)
        return;
    CanAdd = ExtensionAllowed(AFolder.displayName.toLocal8Bit().toStdString());
}

void TForm1::fextClickCheck()
{
    ilist->refresh();
}

// Takes ownership of the path; for a duplicate it is freed on return and the existing row stays as
// it was.
void TForm1::addBatchEntry(const QString& caption, std::unique_ptr<TString> path)
{
    if (batch->holdsPath(path->Value))
        return;
    batch->appendRow(std::make_unique<BatchRow>(caption, std::move(path)));
}

void TForm1::SpeedButton3Click()
{
    for (int row : ilist->selectedRows()) {
        const ShellItem& item = ilist->item(row);
        if (item.isFolder)
            continue;
        addBatchEntry(item.displayName, std::make_unique<TString>(QFile::encodeName(item.path).toStdString()));
    }
}

void TForm1::batchDragOver(QObject* Source, bool& Accept) const
{
    // Only drags that start in the file list are taken, which lets batchDragDrop work from that
    // list's selection.
    Accept = Source == ilist;
}

void TForm1::batchDragDrop()
{
    SpeedButton3Click();
}

void TForm1::WMDropFiles(const QMimeData& drop)
{
    // The whole path of every dropped name is taken: a name cut short would name another file.
    for (const QUrl& url : drop.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString name = url.toLocalFile();
        const QFileInfo attributes(name);
        if (!attributes.exists() || attributes.isDir())
            continue;
        const std::string path = QFile::encodeName(name).toStdString();
        if (!ExtensionAllowed(path))
            continue;
        addBatchEntry(QFile::decodeName(FileNamePart(path).c_str()), std::make_unique<TString>(path));
    }
}

// Unlike a desktop drop, the names are not put to the extension filter. The tree then moves to the
// folder of the first existing file, even if the batch already held it.
void TForm1::openFiles(const QStringList& names)
{
    QString firstFolder;
    for (const QString& name : names) {
        const QFileInfo attributes(name);
        if (!attributes.exists() || attributes.isDir())
            continue;
        // Made absolute, so the entry does not depend on the current directory.
        const std::string path = QFile::encodeName(attributes.absoluteFilePath()).toStdString();
        addBatchEntry(attributes.fileName(), std::make_unique<TString>(path));
        if (firstFolder.isEmpty())
            firstFolder = attributes.absolutePath();
    }
    if (!firstFolder.isEmpty())
        SelectPath(*Tree, QFile::encodeName(firstFolder).toStdString());
}

void TForm1::SpeedButton4Click()
{
    // From the last row up: deleting a row shifts only rows already visited. A run checks the rows
    // it has converted, so this clears them too.
    for (int row = batch->rowCount() - 1; row >= 0; --row)
        if (batch->row(row).isChecked())
            batch->deleteRow(row);
}

void TForm1::removeSelectedEntries()
{
    for (int row = batch->rowCount() - 1; row >= 0; --row)
        if (batch->row(row).isSelected())
            batch->deleteRow(row);
}

void TForm1::BitBtn2Click()
{
    batch->clear();
}

} // namespace vembra::app
