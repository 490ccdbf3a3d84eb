// The program's icon and the icon of FCS files, drawn at any size, as a picture and as
// scalable vector graphics.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vembra::app {

/// The icon as a size × size picture with a transparent background.
QImage vembraIcon(int size);

/// The icon as an SVG document of the same shapes.
QByteArray vembraIconSvg();

/// The icon of an FCS file (its MIME type's) as a size × size picture.
QImage fcsFileIcon(int size);

/// The icon of an FCS file as an SVG document of the same shapes.
QByteArray fcsFileIconSvg();

} // namespace vembra::app
