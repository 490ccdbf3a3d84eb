// Column widths of a string grid from the widest text of each column.
#include "app/viewer/AutoSizeColumns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace vembra::app {

namespace {

int textWidth(const QFontMetrics& metrics, const QTableWidgetItem* item)
{
    return item == nullptr ? 0 : metrics.horizontalAdvance(item->text());
}

/// The widest text of column c: its fixed top cell and every cell below it.
int widestInColumn(const QTableWidget& grid, const QFontMetrics& metrics, int c)
{
    int widest = textWidth(metrics, grid.horizontalHeaderItem(c));
    for (int r = 0; r < grid.rowCount(); ++r)
        widest = std::max(widest, textWidth(metrics, grid.item(r, c)));
    return widest;
}

/// The widest text of the fixed first column: the row labels (its top cell holds no text).
int widestRowLabel(const QTableWidget& grid, const QFontMetrics& metrics)
{
    int widest = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        widest = std::max(widest, textWidth(metrics, grid.verticalHeaderItem(r)));
    return widest;
}

} // namespace

void AutoSizeColumns(QTableWidget& grid)
{
    const QFontMetrics metrics = grid.fontMetrics();
    const int spare = metrics.horizontalAdvance(QStringLiteral("0"));
    const int defaultWidth = grid.horizontalHeader()->defaultSectionSize();
    const auto fitted = [&](int widest) { return widest > 0 ? widest + spare : defaultWidth; };
    // The vertical header is sized by its own width, not by a section of the horizontal one.
    if (!grid.verticalHeader()->isHidden())
        grid.verticalHeader()->setFixedWidth(fitted(widestRowLabel(grid, metrics)));
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.horizontalHeader()->resizeSection(c, fitted(widestInColumn(grid, metrics, c)));
}

} // namespace vembra::app
