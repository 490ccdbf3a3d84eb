// Shared settings of the windows' row lists and trees.
#include "app/widgets/RowList.h"

#include <QTreeView>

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

} // namespace vembra::app
