// The batch list view: rows that own their paths, grid lines, and the drag-and-drop hand-over.
#include "app/widgets/BatchList.h"

#include "app/widgets/RowList.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace vembra::app {

namespace {

/// Draws each row as usual and a grid line under it, in a pixel row of its own so that the
/// line never covers the text's descenders or an underscore.
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 2) + 1);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem above(option);
        above.rect.setBottom(option.rect.bottom() - 1);
        QStyledItemDelegate::paint(painter, above, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

/// The name of the folder that holds path ("dupA" for "/data/dupA/x.fcs"): entries of one
/// caption from different folders read apart.
QString folderNameOf(const QString& path)
{
    return QFileInfo(path).dir().dirName();
}

} // namespace

BatchRow::BatchRow(const QString& caption, std::unique_ptr<TString> path)
    : QTreeWidgetItem(QStringList{caption}), m_path(std::move(path))
{
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled |
             Qt::ItemNeverHasChildren);
    setCheckState(0, Qt::Unchecked);
    const QString whole = QString::fromStdString(m_path->Value);
    setText(1, folderNameOf(whole));
    for (int column = 0; column < 2; ++column)
        setToolTip(column, whole);
}

BatchList::BatchList(QWidget* parent) : QTreeWidget(parent)
{
    setUpRowList(*this);
    setColumnCount(2);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setItemDelegate(new GridLineDelegate(this));
    header()->setStretchLastSection(false);
    trackRows();
}

BatchList::~BatchList()
{
    // The base class empties the model after this class's members are gone.
    model()->disconnect(this);
}

void BatchList::trackRows()
{
    // Followed through the model, so that every way of adding, taking or clearing rows counts.
    const QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            for (int index = first; index <= last; ++index)
                m_paths.insert(row(index).path().Value);
    });
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    for (int index = first; index <= last; ++index)
                        if (const auto held = m_paths.find(row(index).path().Value); held != m_paths.end())
                            m_paths.erase(held);
            });
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_paths.clear(); });
    connect(rows, &QAbstractItemModel::rowsInserted, this, &BatchList::measureSoon);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &BatchList::measureSoon);
    connect(rows, &QAbstractItemModel::modelReset, this, &BatchList::measureSoon);
}

void BatchList::measureSoon()
{
    // Rows added or removed one at a time are measured once, when the window next draws.
    if (m_measureDue)
        return;
    m_measureDue = true;
    QTimer::singleShot(0, this, &BatchList::measureColumns);
}

void BatchList::measureColumns()
{
    m_measureDue = false;
    header()->resizeSection(1, wholeNameWidth(*this, 1));
    m_captionWidth = wholeNameWidth(*this, 0);
    fitColumns();
}

void BatchList::fitColumns()
{
    giveColumnTheRoom(*this, 0, m_captionWidth);
}

bool BatchList::viewportEvent(QEvent* event)
{
    // The viewport narrows as well when a scroll bar appears.
    if (event->type() == QEvent::Resize)
        fitColumns();
    return QTreeWidget::viewportEvent(event);
}

BatchRow& BatchList::row(int index) const
{
    return *static_cast<BatchRow*>(topLevelItem(index));
}

void BatchList::appendRow(std::unique_ptr<BatchRow> row)
{
    addTopLevelItem(row.release()); // the list owns its rows
}

void BatchList::deleteRow(int index)
{
    std::unique_ptr<QTreeWidgetItem> taken(takeTopLevelItem(index));
}

bool BatchList::offer(QDropEvent* event)
{
    // A drag from another program carries the desktop's files; they are taken as dropped files.
    if (event->source() == nullptr)
        return event->mimeData()->hasUrls();
    bool accept = false;
    emit dragOver(event->source(), &accept);
    return accept;
}

void BatchList::dragEnterEvent(QDragEnterEvent* event)
{
    if (offer(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void BatchList::dragMoveEvent(QDragMoveEvent* event)
{
    if (offer(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void BatchList::dropEvent(QDropEvent* event)
{
    if (!offer(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (event->source() == nullptr)
        emit filesDropped(*event->mimeData());
    else
        emit dragDropped(event->source());
}

void BatchList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        emit deletePressed();
    else
        QTreeWidget::keyPressEvent(event);
}

} // namespace vembra::app
