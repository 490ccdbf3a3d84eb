// Draws the 118 × 58 picture: dots of two cell populations, a histogram and "Vembra".
#include "app/logo/Logo.h"

#include "app/logo/LogoShapes.h"

#include <QImage>
#include <QPainter>

namespace vembra::app {

namespace {

constexpr int kWidth = 118;
constexpr int kHeight = 58;

void fill(QPainter& painter, const std::vector<LogoShape>& shapes)
{
    for (const LogoShape& shape : shapes)
        painter.fillRect(shape.rect, shape.fill);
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
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    fill(painter, dotPlotShapes(plot.adjusted(2, 2, -2, -2), 1.5));
    fill(painter, histogramShapes(QRect(60, 6, 54, 26), 1));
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
