// The shapes of the dot plot, the histogram and the icons made of the two.
#include "app/logo/LogoShapes.h"

#include <QRandomGenerator>

#include <cmath>

namespace vembra::app {

// Computes the rectangles of the two plots and composes the two icons from them. The plot
// functions fit whatever rectangle they are given, while the icon functions place them at fixed
// coordinates on the 64-unit square. List order is paint order, so pages and plot backgrounds come
// before the dots and bars that lie on them.
std::vector<LogoShape> dotPlotShapes(const QRectF& plot, double dotSize)
{
    // Each dot takes two numbers from this generator, so one more or one fewer draw would move all
    // later dots.
    QRandomGenerator random(1989);
    // Centres and spreads are fractions of the plot, with y growing downwards: 0.30, 0.65 lies
    // left and below the middle.
    const struct {
        double x, y, spread;
        QColor colour;
    } clusters[] = {{0.30, 0.65, 0.10, QColor(30, 110, 200)}, {0.70, 0.30, 0.09, QColor(220, 60, 40)}};
    std::vector<LogoShape> dots;
    for (const auto& cluster : clusters)
        for (int i = 0; i < 70; ++i) {
            // Box-Muller: a normal spread around the cluster's centre.
            const double r = std::sqrt(-2.0 * std::log(1.0 - random.generateDouble()));
            // A full turn in radians. generateDouble() stays below 1, so the subtraction above
            // keeps log() away from 0.
            const double a = 6.283185307 * random.generateDouble();
            const double x = cluster.x + cluster.spread * r * std::cos(a);
            const double y = cluster.y + cluster.spread * r * std::sin(a);
            // Dots outside the plot are dropped, not moved to its edge, so fewer than 140 may be
            // returned.
            if (x > 0 && x < 1 && y > 0 && y < 1)
                dots.push_back(
                    {QRectF(plot.left() + x * plot.width(), plot.top() + y * plot.height(), dotSize, dotSize),
                     cluster.colour});
        }
    return dots;
}

std::vector<LogoShape> histogramShapes(const QRectF& area, double gap)
{
    const int bars = 12;
    const double barWidth = area.width() / bars;
    std::vector<LogoShape> shapes;
    for (int i = 0; i < bars; ++i) {
        // The peak is bar 4, where t is 0 and the height is 0.15 + 0.85, the full area. Bar 0 has
        // t of about -1.82 and reaches about 0.18 of it.
        const double t = (i - 4.0) / 2.2;
        const double height = area.height() * (0.15 + 0.85 * std::exp(-t * t));
        shapes.push_back(
            {QRectF(area.left() + i * barWidth, area.bottom() - height, barWidth - gap, height), QColor(40, 150, 90)});
    }
    return shapes;
}

std::vector<LogoShape> iconShapes()
{
    const QColor frame(90, 90, 90);
    const QRectF plot(6, 4, 52, 34);
    const QRectF histogram(8, 42, 48, 18);
    std::vector<LogoShape> shapes{{QRectF(2, 1, 60, 62), QColor(250, 250, 244), frame}, {plot, Qt::white, frame}};
    // The inset keeps dot origins clear of the frame, whose one-unit outline reaches half a unit
    // into the plot.
    for (const LogoShape& dot : dotPlotShapes(plot.adjusted(1.5, 1.5, -1.5, -1.5), 2.5))
        shapes.push_back(dot);
    for (const LogoShape& bar : histogramShapes(histogram, 1))
        shapes.push_back(bar);
    return shapes;
}

std::vector<LogoShape> fcsFileIconShapes()
{
    const QColor frame(90, 90, 90);
    const QColor keywordLine(150, 150, 150);
    const QRectF plot(15, 19, 34, 23);
    std::vector<LogoShape> shapes{{QRectF(10, 1, 44, 62), Qt::white, frame},
                                  {QRectF(15, 6, 22, 2), keywordLine},
                                  {QRectF(15, 10, 32, 2), keywordLine},
                                  {QRectF(15, 14, 27, 2), keywordLine},
                                  {plot, Qt::white, frame}};
    for (const LogoShape& dot : dotPlotShapes(plot.adjusted(1.5, 1.5, -1.5, -1.5), 2))
        shapes.push_back(dot);
    for (const LogoShape& bar : histogramShapes(QRectF(16, 45, 32, 14), 1))
        shapes.push_back(bar);
    return shapes;
}

} // namespace vembra::app
