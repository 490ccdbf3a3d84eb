// One plot as the viewer draws it: a histogram's bars or a density image, with its axes.
#pragma once

#include "plot/PlotAxis.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;
class QRectF;

namespace vembra::app {

/// What one plot shows. The bars of a histogram are equal steps along its x axis; the
/// density image has the highest y values in its top row.
struct PlotPicture {
    enum class Kind { None, Histogram, Density };
    Kind kind = Kind::None;
    std::vector<double> bars; ///< histogram: the count of each step of the x axis
    bool logCounts = false;   ///< histogram: counts on a log axis
    QImage density;           ///< density: one pixel per cell
    PlotAxis x;
    PlotAxis y; ///< density only; a histogram's count axis follows its bars
    QString xTitle;
    QString yTitle;
    QString caption; ///< above the frame: what is plotted and how many events
};

/// Draws picture into area: caption, frame, the bars or the image, ticks and axis titles.
void drawPlot(QPainter& painter, const QRectF& area, const PlotPicture& picture);

/// Draws the plots that are not Kind::None side by side, each taking an equal share of area.
void drawPlots(QPainter& painter, const QRectF& area, const std::vector<const PlotPicture*>& pictures);

/// A density image of rows × columns counts given row by row, row 0 the lowest: empty cells
/// white, the others coloured by log(1 + count) on the viridis map up to the largest count.
QImage densityImage(const std::vector<uint64_t>& counts, int columns, int rows);
QImage densityImage(const std::vector<double>& counts, int columns, int rows);

/// The count axis of a histogram's bars: from 0 (or 1 on a log axis) past the largest count.
PlotAxis countAxis(const std::vector<double>& bars, bool logCounts);

} // namespace vembra::app
