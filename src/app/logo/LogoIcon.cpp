// Draws the icons' shapes into a picture, or writes them as SVG rectangles.
#include "app/logo/LogoIcon.h"

#include "app/logo/LogoShapes.h"

#include <QPainter>

namespace vembra::app {

namespace {

// Turns a list of LogoShape rectangles into either a raster image or SVG text. Both work in the
// shapes' own units: picture scales its painter to the requested size, while svg writes the
// coordinates unchanged and lets the viewBox scale them. Each public function pairs one shape list
// with one output, so a changed shape reaches both.
QByteArray number(double value)
{
    // This conversion ignores the user's locale, so the decimal mark is a point, as SVG requires.
    return QByteArray::number(value, 'g', 6);
}

QByteArray svgRect(const LogoShape& shape)
{
    QByteArray element = "  <rect x=\"" + number(shape.rect.x()) + "\" y=\"" + number(shape.rect.y()) + "\" width=\"" +
                         number(shape.rect.width()) + "\" height=\"" + number(shape.rect.height()) + "\" fill=\"" +
                         shape.fill.name().toLatin1() + '"';
    // Without a stroke attribute SVG draws no border, which matches Qt::NoPen in picture.
    if (shape.outline.isValid())
        element += " stroke=\"" + shape.outline.name().toLatin1() + "\" stroke-width=\"1\"";
    return element + "/>\n";
}

QImage picture(const std::vector<LogoShape>& shapes, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the background must be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The casts prevent integer division, which would give 0 below 64. Size 16 gives 0.25, so a
    // 2-unit line becomes half a pixel.
    painter.scale(static_cast<double>(size) / kIconUnits, static_cast<double>(size) / kIconUnits);
    for (const LogoShape& shape : shapes) {
        painter.setPen(shape.outline.isValid() ? QPen(shape.outline, 1) : QPen(Qt::NoPen));
        painter.setBrush(shape.fill);
        painter.drawRect(shape.rect);
    }
    painter.end();
    return image;
}

QByteArray svg(const std::vector<LogoShape>& shapes)
{
    const QByteArray side = QByteArray::number(kIconUnits);
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                          side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + ' ' + side + "\">\n";
    for (const LogoShape& shape : shapes)
        document += svgRect(shape);
    return document + "</svg>\n";
}

} // namespace

QImage vembraIcon(int size)
{
    return picture(iconShapes(), size);
}

QByteArray vembraIconSvg()
{
    return svg(iconShapes());
}

QImage fcsFileIcon(int size)
{
    return picture(fcsFileIconShapes(), size);
}

QByteArray fcsFileIconSvg()
{
    return svg(fcsFileIconShapes());
}

} // namespace vembra::app
