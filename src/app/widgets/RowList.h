// The look and behaviour that the row lists and trees of the windows share.
#pragma once

class QAbstractItemView;
class QTreeView;

namespace vembra::app {

/// Keeps a view's selection in its active colours while another control has the focus.
void keepSelectionVisible(QAbstractItemView& view);

/// The settings the file list and the batch share: uniform rows selected whole, several at a
/// time, dragged as copies, without an expand column, long names elided in the middle, the
/// selection visible without focus.
void setUpRowList(QTreeView& view);

/// Names up to this many characters long show whole in the file list and the batch at the
/// main window's default size; longer ones are elided in the middle.
constexpr int kWholeNameLength = 40;

/// The width column of view needs to show each row's text whole up to kWholeNameLength
/// characters, with the row's icon or check box and the cell's margins; 0 without rows.
int wholeNameWidth(const QTreeView& view, int column);

/// Sizes column of view to the room the other columns leave in the viewport, but never
/// narrower than wanted: a wider column is scrolled to.
void giveColumnTheRoom(QTreeView& view, int column, int wanted);

} // namespace vembra::app
