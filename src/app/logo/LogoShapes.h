// The two plots of the program's picture as filled rectangles: the logo and the icons are
// drawn from the same shapes.
#pragma once

#include <QColor>
#include <QRectF>

#include <vector>

namespace vembra::app {

/// One filled rectangle, with an outline when outline is valid.
struct LogoShape {
    QRectF rect;
    QColor fill;
    QColor outline = QColor();
};

/// The dots of two cell populations inside plot, each dot dotSize wide; from a fixed seed,
/// so that the picture never changes.
std::vector<LogoShape> dotPlotShapes(const QRectF& plot, double dotSize);

/// The bars of a one-parameter histogram filling area, gap apart.
std::vector<LogoShape> histogramShapes(const QRectF& area, double gap);

/// The program's icon on a square of kIconUnits × kIconUnits: a framed dot plot above a
/// histogram.
std::vector<LogoShape> iconShapes();

/// The icon of an FCS file on the same square: a page of keyword lines above its events'
/// dot plot and histogram.
std::vector<LogoShape> fcsFileIconShapes();

/// The side of the square iconShapes draws on.
constexpr int kIconUnits = 64;

} // namespace vembra::app
