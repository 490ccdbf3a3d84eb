// Navigation, selection and the context menu of the file list.
#include "app/widgets/ShellFileList.h"

#include "app/widgets/FileProperties.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/RowList.h"
#include "app/widgets/Seams.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace vembra::app {

ShellFileList::ShellFileList(QWidget* parent)
    : QTreeView(parent), m_model(new FileListModel(this)), m_menu(new QMenu(this))
{
    setModel(m_model);
    setUpRowList(*this);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed); // F2 and the menu's Rename
    setDragDropMode(QAbstractItemView::DragOnly);
    sizeColumns();
    connect(m_model, &FileListModel::renameFailed, this, [](const QString& text) { showError(text); });

    m_menu->addAction(tr("&Open"), this, [this] { runGuarded([this] { openFirstSelected(); }); });
    m_menu->addAction(tr("&Rename"), this, [this] { renameCurrent(); });
    m_menu->addAction(tr("&Properties"), this, [this] { runGuarded([this] { showProperties(); }); });
}

void ShellFileList::sizeColumns()
{
    // Each column but Name fits the widest text it shows and its title; Name takes the width
    // they leave and follows the list's width, yet shows names of up to 40 characters whole.
    QHeaderView& titles = *header();
    titles.setStretchLastSection(false);
    fitColumn(FileListModel::ModifiedColumn, QStringLiteral("8888-88-88 88:88"));
    fitListedColumns();
}

void ShellFileList::fitListedColumns()
{
    fitSizeColumn();
    fitTypeColumn();
    m_wholeNameWidth = wholeNameWidth(*this, FileListModel::NameColumn);
    fitNameColumn();
}

void ShellFileList::fitNameColumn()
{
    giveColumnTheRoom(*this, FileListModel::NameColumn, m_wholeNameWidth);
}

void ShellFileList::fitTypeColumn()
{
    // As wide as the types listed need: "FCS File" is narrower than "File folder".
    QString widest;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString type = shellTypeName(m_model->item(row));
        if (fontMetrics().horizontalAdvance(type) > fontMetrics().horizontalAdvance(widest))
            widest = type;
    }
    fitColumn(FileListModel::TypeColumn, widest);
}

void ShellFileList::fitColumn(FileListModel::Column column, const QString& widest)
{
    // The cell's text margins on both sides, and a digit's width besides.
    const int spare = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                      fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QString title = m_model->headerData(column, Qt::Horizontal).toString();
    header()->resizeSection(column, spare + std::max(fontMetrics().horizontalAdvance(widest),
                                                     header()->fontMetrics().horizontalAdvance(title)));
}

void ShellFileList::fitSizeColumn()
{
    // Wide enough for files below 1 GB, and wider where the folder holds a larger one.
    QString widest = QLocale().toString(999'999) + QStringLiteral(" KB");
    int largest = -1;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (largest < 0 || m_model->item(row).size > m_model->item(largest).size)
            largest = row;
    if (largest >= 0) {
        const QString text = m_model->index(largest, FileListModel::SizeColumn).data().toString();
        if (fontMetrics().horizontalAdvance(text) > fontMetrics().horizontalAdvance(widest))
            widest = text;
    }
    fitColumn(FileListModel::SizeColumn, widest);
}

void ShellFileList::setAddItemHandler(FileListModel::AddItemHandler handler)
{
    m_addItem = std::move(handler);
}

void ShellFileList::setFolder(const QString& folder)
{
    QStringList keep;
    if (folder == m_model->folder())
        for (int row : selectedRows())
            keep.append(m_model->item(row).path);
    m_model->enumerate(folder, m_addItem);
    fitListedColumns();
    selectPaths(keep);
}

void ShellFileList::refresh()
{
    setFolder(m_model->folder());
}

bool ShellFileList::isSelected(int row) const
{
    return selectionModel()->isRowSelected(row, QModelIndex());
}

std::vector<int> ShellFileList::selectedRows() const
{
    // Read as ranges: asking row by row walks every range for each row.
    std::vector<bool> selected(static_cast<std::size_t>(m_model->rowCount()));
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[static_cast<std::size_t>(row)] = true;
    std::vector<int> rows;
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row])
            rows.push_back(static_cast<int>(row));
    return rows;
}

void ShellFileList::selectPaths(const QStringList& paths)
{
    // One range per run of neighbouring rows, found in one pass over the list.
    const QSet<QString> wanted(paths.begin(), paths.end());
    QItemSelection selection;
    int runStart = -1;
    for (int row = 0; row <= m_model->rowCount(); ++row) {
        const bool chosen = row < m_model->rowCount() && wanted.contains(m_model->item(row).path);
        if (chosen && runStart < 0)
            runStart = row;
        if (!chosen && runStart >= 0) {
            selection.select(m_model->index(runStart, 0), m_model->index(row - 1, FileListModel::ColumnCount - 1));
            runStart = -1;
        }
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int ShellFileList::firstSelected() const
{
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

void ShellFileList::enter(QString folder)
{
    // Taken by value: listing the folder replaces the item the path may have come from.
    setFolder(folder);
    emit folderEntered(folder);
}

void ShellFileList::openItem(int row)
{
    const ShellItem& chosen = m_model->item(row);
    if (chosen.isFolder)
        enter(chosen.path);
    else
        openWithDefaultApplication(chosen.path);
}

void ShellFileList::openFirstSelected()
{
    const int row = firstSelected();
    if (row >= 0)
        openItem(row);
}

void ShellFileList::enterOrAdd()
{
    const int row = firstSelected();
    if (row < 0)
        return;
    if (m_model->item(row).isFolder)
        enter(m_model->item(row).path);
    else
        emit addRequested();
}

void ShellFileList::goUp()
{
    const QString current = m_model->folder();
    if (current.isEmpty() || current == QLatin1String("/"))
        return;
    enter(QFileInfo(current).absolutePath());
}

void ShellFileList::showProperties()
{
    const int row = firstSelected();
    if (row < 0)
        return;
    FileProperties dialog(m_model->item(row), this);
    execModal(dialog);
}

void ShellFileList::renameCurrent()
{
    const int row = firstSelected();
    if (row >= 0)
        edit(m_model->index(row, FileListModel::NameColumn));
}

void ShellFileList::keyPressEvent(QKeyEvent* event)
{
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enterKey && (event->modifiers() & Qt::AltModifier))
        runGuarded([this] { showProperties(); });
    else if (enterKey)
        runGuarded([this] { enterOrAdd(); });
    else if (event->key() == Qt::Key_Backspace && state() != QAbstractItemView::EditingState)
        runGuarded([this] { goUp(); });
    else if (event->key() == Qt::Key_F5)
        runGuarded([this] { refresh(); });
    else
        QTreeView::keyPressEvent(event);
}

void ShellFileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // A folder is entered; a file goes only to the header viewer (dblClick), since the
    // desktop's program for a data file is seldom more than a text editor on binary bytes.
    runGuarded([this] {
        const int row = firstSelected();
        if (row >= 0 && m_model->item(row).isFolder)
            enter(m_model->item(row).path);
    });
    emit dblClick();
}

bool ShellFileList::viewportEvent(QEvent* event)
{
    // The viewport narrows as well when a scroll bar appears.
    if (event->type() == QEvent::Resize)
        fitNameColumn();
    return QTreeView::viewportEvent(event);
}

void ShellFileList::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (m_model->rowCount() > 0 || m_model->readError().isEmpty())
        return;
    // A folder that cannot be read says so where its items would stand.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_model->readError());
}

void ShellFileList::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex clicked = indexAt(event->pos());
    if (clicked.isValid() && !isSelected(clicked.row()))
        selectPaths({m_model->item(clicked.row()).path});
    if (firstSelected() >= 0)
        m_menu->popup(event->globalPos());
}

} // namespace vembra::app
