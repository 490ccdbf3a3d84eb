// Enumerating a folder into list rows, renaming in place and exporting dragged items as URLs.
#include "app/widgets/FileListModel.h"

#include "app/widgets/FolderScan.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <set>

namespace vembra::app {

namespace {

ShellItem itemOf(const QString& prefix, const FolderEntry& entry)
{
    ShellItem item;
    item.displayName = entry.name;
    item.path = prefix + entry.name;
    item.isFolder = entry.isFolder;
    item.size = entry.size;
    // Kept in UTC: the local time is worked out only for the rows that are shown.
    if (entry.hasTime)
        item.modified = QDateTime::fromMSecsSinceEpoch(entry.modifiedMs, Qt::UTC);
    return item;
}

/// The text before each entry's name in its full path: the folder's absolute path and "/".
QString pathPrefix(const QString& folder)
{
    const QString absolute = QDir(folder).absolutePath();
    return absolute.endsWith(QLatin1Char('/')) ? absolute : absolute + QLatin1Char('/');
}

bool listedBefore(const ShellItem& a, const ShellItem& b)
{
    if (a.isFolder != b.isFolder)
        return a.isFolder;
    const int byName = a.displayName.compare(b.displayName, Qt::CaseInsensitive);
    return byName != 0 ? byName < 0 : a.displayName < b.displayName;
}

QString sizeText(const ShellItem& item)
{
    if (item.isFolder)
        return {};
    // Whole kilobytes, rounded up, as desktop file lists show sizes.
    return QLocale().toString((item.size + 1023) / 1024) + QStringLiteral(" KB");
}

/// Why folder cannot be listed ("Cannot read folder …: reason"), or an empty text.
QString readErrorText(const QString& folder, const QString& reason)
{
    return reason.isEmpty() ? QString() : QObject::tr("Cannot read folder %1: %2").arg(folder, reason);
}

/// Renames from to to on disk; an empty result means success, otherwise the reason.
QString renameOnDisk(const QString& from, const QString& to)
{
    std::error_code error;
    const std::filesystem::path target(QFile::encodeName(to).toStdString());
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error)))
        return QObject::tr("an item of that name exists already");
    std::filesystem::rename(QFile::encodeName(from).toStdString(), target, error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

} // namespace

QString shellTypeName(const ShellItem& item)
{
    if (item.isFolder)
        return QObject::tr("File folder");
    const QString suffix = QFileInfo(item.displayName).suffix();
    return suffix.isEmpty() ? QObject::tr("File") : suffix.toUpper() + QObject::tr(" File");
}

FileListModel::FileListModel(QObject* parent)
    : QAbstractTableModel(parent), m_folderIcon(QFileIconProvider().icon(QFileIconProvider::Folder)),
      m_fileIcon(QFileIconProvider().icon(QFileIconProvider::File))
{
}

void FileListModel::enumerate(const QString& folder, const AddItemHandler& addItem)
{
    beginResetModel();
    m_folder = folder;
    m_items.clear();
    // No folder named lists nothing.
    const FolderListing listing = folder.isEmpty() ? FolderListing{} : scanFolder(folder);
    m_readError = readErrorText(folder, listing.readError);
    const QString prefix = pathPrefix(folder);
    for (const FolderEntry& entry : listing.entries) {
        ShellItem item = itemOf(prefix, entry);
        if (!addItem || addItem(item))
            m_items.push_back(std::move(item));
    }
    std::sort(m_items.begin(), m_items.end(), listedBefore);
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ShellItem& shown = item(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case NameColumn:
            return shown.displayName;
        case SizeColumn:
            return sizeText(shown);
        case TypeColumn:
            return shellTypeName(shown);
        case ModifiedColumn:
            return shown.modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return shown.isFolder ? m_folderIcon : m_fileIcon;
    if (role == Qt::TextAlignmentRole && index.column() == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        return shown.path;
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case TypeColumn:
        return tr("Type");
    case ModifiedColumn:
        return tr("Date modified");
    default:
        return {};
    }
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != NameColumn || role != Qt::EditRole)
        return false;
    ShellItem& renamed = m_items.at(static_cast<std::size_t>(index.row()));
    const QString newName = value.toString();
    if (newName == renamed.displayName)
        return false;
    const QString target = QDir(m_folder).filePath(newName);
    QString reason = newName.isEmpty() || newName.contains(QLatin1Char('/')) ? tr("the name is empty or contains \"/\"")
                                                                             : renameOnDisk(renamed.path, target);
    if (!reason.isEmpty()) {
        emit renameFailed(tr("Unable to rename \"%1\" to \"%2\": %3.").arg(renamed.displayName, newName, reason));
        return false;
    }
    renamed.displayName = newName;
    renamed.path = target;
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
    return true;
}

QStringList FileListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* FileListModel::mimeData(const QModelIndexList& indexes) const
{
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        rows.insert(index.row());
    QList<QUrl> urls;
    for (int row : rows)
        urls.append(QUrl::fromLocalFile(item(row).path));
    auto* data = new QMimeData; // owned by the drag that asked for it
    data->setUrls(urls);
    return data;
}

Qt::DropActions FileListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

} // namespace vembra::app
