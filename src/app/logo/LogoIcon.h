// The program's icon drawn at any size, as a picture and as scalable vector graphics.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vembra::app {

/// The icon as a size × size picture with a transparent background.
QImage vembraIcon(int size);

/// The icon as an SVG document of the same shapes.
QByteArray vembraIconSvg();

} // namespace vembra::app
