// The shell folder tree: synchronous expansion, selection and rebuilding of nodes.
#include "app/widgets/ShellFolderTree.h"

#include "app/widgets/FolderTreeModel.h"
#include "app/widgets/RowList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace vembra::app {

namespace {

/// The hourglass for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ShellFolderTree::ShellFolderTree(QWidget* parent) : QTreeView(parent), m_model(new FolderTreeModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    keepSelectionVisible(*this);

    const QModelIndex root = m_model->rootIndex();
    expandNode(root);
    selectNode(root);
    // The selection, not the current index: a mouse click moves the current index before it
    // selects, so a handler of the current index's change would read the previous folder.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_rebuilding)
            emit change();
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& node) {
        readAgainOnOpening(node);
        emit expansionChanged();
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& node) {
        m_collapsed.insert(m_model->path(node));
        emit expansionChanged();
    });
}

QString ShellFolderTree::selectedPath() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : m_model->path(selected.front());
}

void ShellFolderTree::selectNode(const QModelIndex& node)
{
    selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
    scrollTo(node);
}

void ShellFolderTree::expandNode(const QModelIndex& node)
{
    m_model->fill(node);
    expand(node);
}

QModelIndex ShellFolderTree::topVisibleNode() const
{
    const QModelIndex atTop = indexAt(QPoint(1, 1));
    if (atTop.isValid() || m_model->rowCount() == 0)
        return atTop;
    // A view that has not been laid out on screen yet shows its first node at the top.
    return viewport()->height() > 0 ? QModelIndex() : m_model->rootIndex();
}

QStringList ShellFolderTree::expandedPaths() const
{
    QStringList paths;
    for (const QModelIndex& node : m_model->allNodes())
        if (isExpanded(node))
            paths.append(m_model->path(node));
    return paths;
}

void ShellFolderTree::rebuildNode(const QModelIndex& node)
{
    if (!node.isValid())
        return;
    const WaitCursor hourglass;
    const QString selected = selectedPath();
    const QString top = m_model->path(topVisibleNode());

    // In place: the folders that remain keep their nodes, and with them their expansion.
    m_rebuilding = true;
    m_model->sync(node);
    restoreSelection(selected);
    m_rebuilding = false;
    emit change();
    const QModelIndex topAgain = m_model->findFilled(top);
    if (topAgain.isValid())
        scrollTo(topAgain, QAbstractItemView::PositionAtTop);
}

void ShellFolderTree::readAgainOnOpening(const QModelIndex& node)
{
    // A collapsed folder is not watched: what changed in it meanwhile shows when it opens.
    if (m_rebuilding || !m_collapsed.remove(m_model->path(node)))
        return;
    const QString selected = selectedPath();
    m_rebuilding = true;
    m_model->sync(node);
    restoreSelection(selected);
    m_rebuilding = false;
    if (selectedPath() != selected)
        emit change();
}

void ShellFolderTree::restoreSelection(const QString& path)
{
    // A selected folder that has gone leaves its nearest remaining parent selected.
    QString candidate = path;
    QModelIndex node = m_model->findFilled(candidate);
    while (!node.isValid() && !candidate.isEmpty() && candidate != QLatin1String("/")) {
        candidate = candidate.left(qMax(1, static_cast<int>(candidate.lastIndexOf('/'))));
        node = m_model->findFilled(candidate);
    }
    if (node.isValid())
        selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
}

void ShellFolderTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex clicked = indexAt(event->position().toPoint());
        if (clicked.isValid())
            selectNode(clicked);
    }
    QTreeView::mousePressEvent(event);
}

} // namespace vembra::app
