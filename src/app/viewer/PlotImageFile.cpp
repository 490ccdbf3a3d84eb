// Writes the viewer's plots to a picture file: PNG, or SVG by the name's extension.
#include "app/viewer/PlotImageFile.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace vembra::app {

namespace {

// Paints the plots once for both formats: writePlotImage chooses the format from the end of the
// name, and either branch hands paintOnWhite a painter on its own target. The plots get the area
// less 8 pixels on each side, so 1200 by 560 leaves 1184 by 544.
void paintOnWhite(QPainter& painter, QSize size, const std::vector<const PlotPicture*>& pictures)
{
    const QRectF area(QPointF(0, 0), size);
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    drawPlots(painter, area.adjusted(8, 8, -8, -8), pictures);
}

bool writeSvg(const QString& path, const std::vector<const PlotPicture*>& pictures, QSize size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Vembra plots"));
    {
        // The painter must end with this block: only then does the generator write out the
        // document, and file.error is read after it.
        QPainter painter(&svg);
        paintOnWhite(painter, size, pictures);
    }
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool writePlotImage(const QString& path, const std::vector<const PlotPicture*>& pictures, QSize size)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return writeSvg(path, pictures, size);
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paintOnWhite(painter, size, pictures);
    }
    // The format is named outright, so a path ending in ".jpg" still receives PNG data.
    return image.save(path, "PNG");
}

} // namespace vembra::app
