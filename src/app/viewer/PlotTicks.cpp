// Tick marks of a plot's axis: round values of a linear axis, the decades of a log axis.
#include "app/viewer/PlotTicks.h"

#include <cmath>

namespace vembra::app {

namespace {

/// The smallest step of 1, 2 or 5 times a power of ten that cuts span into at most 6 parts.
double roundStep(double span)
{
    // The span must be positive and finite, which linearTicks checks. For 262144 the rough step is
    // about 43691 and the power 10000; 1 and 2 times that fall short, so the step is 50000. A
    // rough step of 7 passes 5 and gets 10.
    const double rough = span / 6.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= rough)
            return m * power;
    return 10.0 * power;
}

QString valueText(double value)
{
    // Shortened when at most one decimal remains: 2500000 gives "2.5M", while 1250000 falls
    // through to "1250k" and 12500 is written out.
    if (std::fabs(value) >= 1e6 && std::fmod(value, 1e5) == 0.0)
        return QString::number(value / 1e6, 'g', 6) + QLatin1Char('M');
    if (std::fabs(value) >= 1e4 && std::fmod(value, 1e3) == 0.0)
        return QString::number(value / 1e3, 'g', 6) + QLatin1Char('k');
    return QString::number(value, 'g', 6);
}

std::vector<Tick> linearTicks(const PlotAxis& axis)
{
    std::vector<Tick> ticks;
    const double span = axis.high - axis.low;
    // The negated test also rejects a NaN span.
    if (!(span > 0.0) || !std::isfinite(span))
        return ticks;
    const double step = roundStep(span);
    // Starts at the first multiple of step not below the axis start. The small tolerance keeps a
    // last tick that rounding pushed just past the end, and prints a near-zero sum as "0".
    for (double v = std::ceil(axis.low / step) * step; v <= axis.high + step * 1e-9; v += step)
        ticks.push_back({axis.Fraction(v), valueText(std::fabs(v) < step * 1e-9 ? 0.0 : v)});
    return ticks;
}

std::vector<Tick> logTicks(const PlotAxis& axis)
{
    std::vector<Tick> ticks;
    if (!(axis.low > 0.0) || !(axis.high > axis.low) || !std::isfinite(axis.high))
        return ticks;
    // The 1e-9 margins keep a decade at either end when log10 comes out slightly off a whole
    // number; an axis from 1 to 10000 gets exponents 0 to 4.
    const int first = static_cast<int>(std::ceil(std::log10(axis.low) - 1e-9));
    const int last = static_cast<int>(std::floor(std::log10(axis.high) + 1e-9));
    for (int e = first; e <= last && ticks.size() < 40; ++e)
        ticks.push_back({axis.Fraction(std::pow(10.0, e)), decadeText(e)});
    return ticks;
}

} // namespace

QString decadeText(int exponent)
{
    // A table, because superscript 1, 2 and 3 do not lie beside the other digits in Unicode.
    static const QChar digits[] = {u'\u2070', u'\u00b9', u'\u00b2', u'\u00b3', u'\u2074',
                                   u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    QString text = QStringLiteral("10");
    if (exponent < 0)
        text += QChar(u'\u207b');
    // The sign has been written already, so the digits come from the absolute value: -3 gives
    // "10⁻³".
    for (const QChar c : QString::number(std::abs(exponent)))
        text += digits[c.digitValue()];
    return text;
}

std::vector<Tick> ticksOf(const PlotAxis& axis)
{
    return axis.scale == AxisScale::Log ? logTicks(axis) : linearTicks(axis);
}

} // namespace vembra::app
