// Folder nodes read from the file system with QDir, on demand and synchronously.
#include "app/widgets/FolderTreeModel.h"

#include "app/widgets/FolderScan.h"

#include <QDir>
#include <QFileIconProvider>
#include <QSet>

#include <iterator>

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

QStringList FolderTreeModel::subfolderNames(const Node& node)
{
    return QDir(node.path).entryList(kFolderFilter, QDir::Name | QDir::IgnoreCase);
}

std::unique_ptr<FolderTreeModel::Node> FolderTreeModel::makeChild(Node& parent, const QString& name)
{
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(parent.path, name);
    child->parent = &parent;
    return child;
}

void FolderTreeModel::renumber(Node& node, std::size_t from)
{
    for (std::size_t row = from; row < node.children.size(); ++row)
        node.children[row]->row = static_cast<int>(row);
}

void FolderTreeModel::readChildren(Node& node)
{
    const QStringList names = subfolderNames(node);
    node.filled = true;
    if (names.isEmpty()) {
        node.hasSubfolders = false;
        return;
    }
    beginInsertRows(indexOf(&node), 0, static_cast<int>(names.size()) - 1);
    for (const QString& name : names)
        node.children.push_back(makeChild(node, name));
    renumber(node, 0);
    node.hasSubfolders = true;
    endInsertRows();
}

void FolderTreeModel::fill(const QModelIndex& index)
{
    Node* node = nodeOf(index);
    if (!node->filled)
        readChildren(*node);
}

void FolderTreeModel::sync(const QModelIndex& index)
{
    Node& node = *nodeOf(index);
    node.hasSubfolders.reset(); // an unfilled node asks the probe again, which sees a change
    if (!node.filled)
        return;
    const QStringList names = subfolderNames(node);
    removeGoneChildren(node, QSet<QString>(names.begin(), names.end()));
    insertNewChildren(node, names);
    node.hasSubfolders = !node.children.empty();
    for (const auto& child : node.children)
        sync(indexOf(child.get()));
}

void FolderTreeModel::removeGoneChildren(Node& node, const QSet<QString>& names)
{
    // One removal per run of neighbouring rows, from the bottom up: a row at a time would
    // make the view lay itself out again for each of thousands of folders gone.
    const QModelIndex parent = indexOf(&node);
    std::size_t end = node.children.size();
    while (end > 0) {
        if (names.contains(node.children[end - 1]->name)) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && !names.contains(node.children[first - 1]->name))
            --first;
        beginRemoveRows(parent, static_cast<int>(first), static_cast<int>(end) - 1);
        node.children.erase(node.children.begin() + static_cast<std::ptrdiff_t>(first),
                            node.children.begin() + static_cast<std::ptrdiff_t>(end));
        renumber(node, first);
        endRemoveRows();
        end = first;
    }
}

void FolderTreeModel::insertNewChildren(Node& node, const QStringList& names)
{
    // The kept children are in the order of names, which is sorted the same way as before;
    // each run of new names between two of them is inserted at once.
    const QModelIndex parent = indexOf(&node);
    std::size_t row = 0;
    qsizetype next = 0;
    while (next < names.size()) {
        if (row < node.children.size() && node.children[row]->name == names[next]) {
            ++row;
            ++next;
            continue;
        }
        std::vector<std::unique_ptr<Node>> run;
        while (next < names.size() && !(row < node.children.size() && node.children[row]->name == names[next]))
            run.push_back(makeChild(node, names[next++]));
        beginInsertRows(parent, static_cast<int>(row), static_cast<int>(row + run.size()) - 1);
        node.children.insert(node.children.begin() + static_cast<std::ptrdiff_t>(row),
                             std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
        renumber(node, row);
        endInsertRows();
        row += run.size();
    }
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
