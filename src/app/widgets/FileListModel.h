// The items of one folder as a table: Name, Size, Type and Date modified.
#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

namespace vembra::app {

/// One folder or file of the listed folder, as the file list shows it.
struct ShellItem {
    QString displayName;   ///< the name shown inside its folder
    QString path;          ///< the full path
    bool isFolder = false; ///< a folder (or a link to one)
    qint64 size = 0;       ///< bytes; 0 for a folder
    QDateTime modified;    ///< time of the last change
};

/// The "Type" text of an item: "File folder", or the extension in capitals followed by "File".
QString shellTypeName(const ShellItem& item);

/// The listed folder's folders, files and hidden items, folders first, then by name.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Decides for each item found whether it is listed.
    using AddItemHandler = std::function<bool(const ShellItem&)>;

    /// The report view's columns.
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, ColumnCount };

    /// A model listing no folder yet.
    explicit FileListModel(QObject* parent = nullptr);

    /// Reads folder's items, keeping those that addItem lets through (all when it is empty).
    void enumerate(const QString& folder, const AddItemHandler& addItem);

    /// The listed folder.
    const QString& folder() const { return m_folder; }

    /// Why the listed folder could not be read ("Cannot read folder …: reason"); empty when
    /// it was read.
    const QString& readError() const { return m_readError; }

    /// The item of a row.
    const ShellItem& item(int row) const { return m_items.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Renaming in place renames the file or folder on disk.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    /// A rename failed; text says which and why.
    void renameFailed(const QString& text);

private:
    // Looked up once: the icon theme is searched on every lookup, and every shown row asks.
    const QIcon m_folderIcon;
    const QIcon m_fileIcon;
    QString m_folder;
    QString m_readError;
    std::vector<ShellItem> m_items;
};

} // namespace vembra::app
