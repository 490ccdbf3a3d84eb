// Fits the columns of a string grid to their texts.
#pragma once

class QTableWidget;

namespace vembra::app {

/// Gives each column of grid the width of its widest text, fixed cells included, measured with
/// the grid's font, plus the width of "0"; a column without text gets the grid's default column
/// width. The grid's fixed top row is its horizontal header; a visible vertical header is its
/// fixed first column and is sized the same way.
void AutoSizeColumns(QTableWidget& grid);

} // namespace vembra::app
