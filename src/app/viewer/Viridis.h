// The viridis colour map: dark blue through green to yellow, even in lightness.
#pragma once

#include <QRgb>

namespace vembra::app {

/// The colour of t (0 to 1, clamped) on the viridis map.
QRgb viridis(double t);

} // namespace vembra::app
