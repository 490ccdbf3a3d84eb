// The picture of the main window's Image1, drawn by the program itself.
#pragma once

#include <QPixmap>

namespace vembra::app {

/// The 118 × 58 picture: a small two-parameter dot plot beside a histogram and the name.
QPixmap vembraLogo();

} // namespace vembra::app
