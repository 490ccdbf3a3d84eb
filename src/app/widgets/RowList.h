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

} // namespace vembra::app
