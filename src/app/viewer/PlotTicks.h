// Tick marks of a plot's axis: round values of a linear axis, the decades of a log axis.
#pragma once

#include "plot/PlotAxis.h"

#include <QString>

#include <vector>

namespace vembra::app {

/// A tick: where it lies along the axis (0 at its start, 1 at its end) and its label.
struct Tick {
    double fraction = 0.0;
    QString text;
};

/// The ticks of axis: on a linear axis 3 to 6 steps of 1, 2 or 5 times a power of ten
/// ("50k" for 50000, "20M" for 20000000), on a log axis every decade within it ("10³").
std::vector<Tick> ticksOf(const PlotAxis& axis);

/// A power of ten as "10" and the exponent in superscript digits.
QString decadeText(int exponent);

} // namespace vembra::app
