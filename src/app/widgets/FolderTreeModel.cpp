// Folder nodes read from the file system with QDir, on demand and synchronously.
#include "app/widgets/FolderTreeModel.h"

#include "app/widgets/FolderScan.h"

#include <QDir>
#include <QFileIconProvider>

namespace vembra::app {

namespace {

constexpr QDir::Filters kFolderFilter = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;

QString childPath(const QString& parent, const QString& name)
{
    return parent.endsWith(QLatin1Char('/')) ? parent + name : parent + QLatin1Char('/') + name;
}

} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_driveIcon(QFileIconProvider().icon(QFileIconProvider::Drive)),
      m_folderIcon(QFileIconProvider().icon(QFileIconProvider::Folder))
{
    auto root = std::make_unique<Node>();
    root->name = tr("File System");
    root->path = QStringLiteral("/");
    root->parent = &m_top;
    m_top.children.push_back(std::move(root));
    m_top.filled = true;
}

FolderTreeModel::~FolderTreeModel() = default;

QModelIndex FolderTreeModel::rootIndex() const
{
    return createIndex(0, 0, m_top.children.front().get());
}

FolderTreeModel::Node* FolderTreeModel::nodeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return const_cast<Node*>(&m_top);
    return static_cast<Node*>(index.internalPointer());
}

QModelIndex FolderTreeModel::indexOf(const Node* node) const
{
    if (node == nullptr || node == &m_top)
        return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

QString FolderTreeModel::path(const QModelIndex& index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

bool FolderTreeModel::isFilled(const QModelIndex& index) const
{
    return nodeOf(index)->filled;
}

void FolderTreeModel::readChildren(Node& node)
{
    const QStringList names = QDir(node.path).entryList(kFolderFilter, QDir::Name | QDir::IgnoreCase);
    node.filled = true;
    if (names.isEmpty()) {
        node.hasSubfolders = false;
        return;
    }
    beginInsertRows(indexOf(&node), 0, static_cast<int>(names.size()) - 1);
    for (const QString& name : names) {
        auto child = std::make_unique<Node>();
        child->name = name;
        child->path = childPath(node.path, name);
        child->parent = &node;
        child->row = static_cast<int>(node.children.size());
        node.children.push_back(std::move(child));
    }
    node.hasSubfolders = true;
    endInsertRows();
}

void FolderTreeModel::fill(const QModelIndex& index)
{
    Node* node = nodeOf(index);
    if (!node->filled)
        readChildren(*node);
}

void FolderTreeModel::refill(const QModelIndex& index)
{
    Node* node = nodeOf(index);
    if (!node->children.empty()) {
        beginRemoveRows(index, 0, static_cast<int>(node->children.size()) - 1);
        node->children.clear();
        endRemoveRows();
    }
    node->filled = false;
    node->hasSubfolders.reset();
    readChildren(*node);
}

QModelIndex FolderTreeModel::findFilled(const QString& path) const
{
    const Node* node = m_top.children.front().get();
    while (node->path != path) {
        const Node* next = nullptr;
        for (const auto& child : node->children)
            if (path == child->path || path.startsWith(childPath(child->path, QString())))
                next = child.get();
        if (next == nullptr)
            return {};
        node = next;
    }
    return indexOf(node);
}

void FolderTreeModel::collect(const Node& node, std::vector<QModelIndex>& out) const
{
    for (const auto& child : node.children) {
        out.push_back(indexOf(child.get()));
        collect(*child, out);
    }
}

std::vector<QModelIndex> FolderTreeModel::allNodes() const
{
    std::vector<QModelIndex> nodes;
    collect(m_top, nodes);
    return nodes;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    if (column != 0 || row < 0 || row >= static_cast<int>(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[row].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const
{
    return static_cast<int>(nodeOf(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return node->name;
    case Qt::ToolTipRole:
    case PathRole:
        return node->path;
    case Qt::DecorationRole:
        return node->parent == &m_top ? m_driveIcon : m_folderIcon;
    default:
        return {};
    }
}

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    if (node->filled)
        return !node->children.empty();
    // Looked up once per node, so that leaf folders show no expand mark.
    if (!node->hasSubfolders)
        node->hasSubfolders = m_probe.holds(node->path);
    return *node->hasSubfolders;
}

bool FolderTreeModel::canFetchMore(const QModelIndex& parent) const
{
    return !nodeOf(parent)->filled;
}

void FolderTreeModel::fetchMore(const QModelIndex& parent)
{
    fill(parent);
}

} // namespace vembra::app
