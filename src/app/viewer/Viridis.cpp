// The viridis colour map: dark blue through green to yellow, even in lightness.
#include "app/viewer/Viridis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vembra::app {

namespace {

// Ten evenly spaced colours of the map; between them it is close to linear in sRGB.
constexpr std::array<QRgb, 10> kStops = {0x440154, 0x482878, 0x3e4a89, 0x31688e, 0x26828e,
                                         0x1f9e89, 0x35b779, 0x6dcd59, 0xb4de2c, 0xfde725};

int mix(int a, int b, double f)
{
    return static_cast<int>(std::lround(a + (b - a) * f));
}

} // namespace

QRgb viridis(double t)
{
    const double at = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0) * (kStops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), kStops.size() - 2);
    const double f = at - static_cast<double>(i);
    const QRgb a = kStops[i];
    const QRgb b = kStops[i + 1];
    return qRgb(mix(qRed(a), qRed(b), f), mix(qGreen(a), qGreen(b), f), mix(qBlue(a), qBlue(b), f));
}

} // namespace vembra::app
