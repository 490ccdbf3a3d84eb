// The folders of the file system as a tree model whose nodes read their sub-folders on demand.
#pragma once

#include "app/widgets/FolderScan.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vembra::app {

/// Folders only (hidden ones included), rooted at the file system's root "/", which is the one
/// top-level node. A node reads its sub-folders synchronously, the first time it is filled.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    /// Role under which data() gives a node's full path.
    static constexpr int PathRole = Qt::UserRole + 1;

    /// A model holding the root node, not yet filled.
    explicit FolderTreeModel(QObject* parent = nullptr);
    ~FolderTreeModel() override;

    /// The index of the root node "/".
    QModelIndex rootIndex() const;

    /// The full path of a node's folder; "/" for the root, empty for an invalid index.
    QString path(const QModelIndex& index) const;

    /// True once a node's sub-folders have been read.
    bool isFilled(const QModelIndex& index) const;

    /// Reads a node's sub-folders when it has not been filled yet.
    void fill(const QModelIndex& index);

    /// Reads again the sub-folders of a filled node and of the filled nodes below it, in
    /// place: folders gone are removed, new ones inserted, the others kept as they are (with
    /// the view's expansion and selection of them).
    void sync(const QModelIndex& index);

    /// The node of path among the nodes read so far, or an invalid index.
    QModelIndex findFilled(const QString& path) const;

    /// Every node read so far, a parent before its children, in top-to-bottom order.
    std::vector<QModelIndex> allNodes() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Node {
        QString name;
        QString path;
        Node* parent = nullptr;
        int row = 0;
        bool filled = false;
        mutable std::optional<bool> hasSubfolders;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    static QStringList subfolderNames(const Node& node);
    static std::unique_ptr<Node> makeChild(Node& parent, const QString& name);
    static void renumber(Node& node, std::size_t from);
    void readChildren(Node& node);
    void removeGoneChildren(Node& node, const QSet<QString>& names);
    void insertNewChildren(Node& node, const QStringList& names);
    void collect(const Node& node, std::vector<QModelIndex>& out) const;

    // Looked up once: the icon theme is searched on every lookup, and every shown node asks.
    const QIcon m_driveIcon;
    const QIcon m_folderIcon;
    mutable SubfolderProbe m_probe; // a Refresh reads again only the folders that changed
    Node m_top;                     // invisible; its one child is the root "/"
};

} // namespace vembra::app
