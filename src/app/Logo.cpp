// Draws the 118 × 58 picture: dots of two cell populations, a histogram and "Vembra".
#include "app/Logo.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace vembra::app {

namespace {

// Paints a logo of fixed size off screen on a 32-bit QImage and returns it as a QPixmap with an
// indexed palette. The background, framed plot, dots, histogram and lettering are laid down in
// that order, with coordinates chosen for this canvas, so a new size means revising them too.
// drawHistogram leaves its own pen on the shared painter, which is why the pen is set again before
// the text.
constexpr int kWidth = 118;
constexpr int kHeight = 58;

/// Two clusters of dots, from a fixed seed so that the picture never changes.
void drawDots(QPainter& painter, QRect plot)
{
    QRandomGenerator random(1989);
    const struct { double x, y, spread; QColor colour; } clusters[] = {
        {0.30, 0.65, 0.10, QColor(30, 110, 200)}, {0.70, 0.30, 0.09, QColor(220, 60, 40)}};
    for (const auto& cluster : clusters)
        for (int i = 0; i < 70; ++i) {
            // Box-Muller: a normal spread around the cluster's centre.
            const double r = std::sqrt(-2.0 * std::log(1.0 - random.generateDouble()));
            // Radius and angle draw in turn from one sequence, so an added or reordered draw moves
            // the dots that follow.
            const double a = 6.283185307 * random.generateDouble();
            const double x = cluster.x + cluster.spread * r * std::cos(a);
            const double y = cluster.y + cluster.spread * r * std::sin(a);
            // A dot outside the plot is dropped, not drawn again, so a cluster can show fewer than
            // 70.
            if (x > 0 && x < 1 && y > 0 && y < 1)
                painter.fillRect(QRectF(plot.left() + x * plot.width(),
                                        plot.top() + y * plot.height(), 1.5, 1.5),
                                 cluster.colour);
        }
}

void drawHistogram(QPainter& painter, QRect area)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 150, 90));
    const int bars = 12;
    const double barWidth = static_cast<double>(area.width()) / bars;
    for (int i = 0; i < bars; ++i) {
        // The bell peaks at bar 4, where t is 0 and the bar takes the full height; by bar 11 it is
        // down to about the 15 percent base.
        const double t = (i - 4.0) / 2.2;
        const double height = area.height() * (0.15 + 0.85 * std::exp(-t * t));
        painter.drawRect(QRectF(area.left() + i * barWidth, area.bottom() - height,
                                barWidth - 1, height));
    }
}

} // namespace

QPixmap vembraLogo()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 244));
    QPainter painter(&image);
    const QRect plot(4, 4, 50, 50);
    painter.fillRect(plot, Qt::white);
    painter.setPen(QColor(90, 90, 90));
    // A one-pixel pen outlines a rectangle one pixel beyond its width and height, so the shrinking
    // keeps the frame inside the plot.
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    drawDots(painter, plot.adjusted(2, 2, -2, -2));
    drawHistogram(painter, QRect(60, 6, 54, 26));
    painter.setPen(QColor(25, 45, 95));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(56, 34, 62, 20), Qt::AlignCenter, QStringLiteral("Vembra"));
    painter.end();
    // A picture of 256 colours at most, as the window's bitmap is.
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
}

} // namespace vembra::app
