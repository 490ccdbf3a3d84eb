// Shared settings of the windows' row lists and trees.
#include "app/widgets/RowList.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace vembra::app {

void keepSelectionVisible(QAbstractItemView& view)
{
    QPalette colours = view.palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setBrush(QPalette::Inactive, role, colours.brush(QPalette::Active, role));
    view.setPalette(colours);
}

void setUpRowList(QTreeView& view)
{
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setDragEnabled(true);
    view.setDefaultDropAction(Qt::CopyAction);
    // A name too long for its column keeps its start and its extension; the tooltip shows it whole.
    view.setTextElideMode(Qt::ElideMiddle);
    keepSelectionVisible(view);
}

int wholeNameWidth(const QTreeView& view, int column)
{
    // Measured by text alone, then one cell asked what it adds, so that a list of 20,000 rows
    // is measured quickly.
    const QAbstractItemModel& rows = *view.model();
    const QFontMetrics metrics = view.fontMetrics();
    int widest = -1;
    int widestText = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString text = rows.index(row, column).data().toString();
        const int width = metrics.horizontalAdvance(text.left(kWholeNameLength));
        if (width > widestText || widest < 0) {
            widest = row;
            widestText = width;
        }
    }
    if (widest < 0)
        return 0;
    const QModelIndex cell = rows.index(widest, column);
    const int whole = metrics.horizontalAdvance(cell.data().toString());
    return view.sizeHintForIndex(cell).width() - whole + widestText;
}

void giveColumnTheRoom(QTreeView& view, int column, int wanted)
{
    QHeaderView& titles = *view.header();
    int others = 0;
    for (int section = 0; section < titles.count(); ++section)
        if (section != column && !titles.isSectionHidden(section))
            others += titles.sectionSize(section);
    titles.resizeSection(column, std::max(wanted, view.viewport()->width() - others));
}

} // namespace vembra::app
