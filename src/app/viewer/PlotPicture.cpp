// One plot as the viewer draws it: a histogram's bars or a density image, with its axes.
#include "app/viewer/PlotPicture.h"

#include "app/viewer/PlotTicks.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace vembra::app {

namespace {

// The viridis colour map: dark blue through green to yellow, even in lightness. Ten evenly
// spaced colours of the map; between them it is close to linear in sRGB.
constexpr std::array<QRgb, 10> kStops = {0x440154, 0x482878, 0x3e4a89, 0x31688e, 0x26828e,
                                         0x1f9e89, 0x35b779, 0x6dcd59, 0xb4de2c, 0xfde725};

// f runs from 0 to 1 between a and b; rounding to nearest rather than truncating keeps the
// channels from drifting darker: mix(38, 31, 0.5) is 34.5 and gives 35.
int mix(int a, int b, double f)
{
    return static_cast<int>(std::lround(a + (b - a) * f));
}

/// The colour of t (0 to 1, clamped) on the viridis map.
QRgb viridis(double t)
{
    // NaN is replaced first, because clamp would pass it on and converting it to an index is
    // undefined. The ten stops span nine intervals, so t = 0.5 lands at 4.5, halfway between stops
    // 4 and 5.
    const double at = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0) * (kStops.size() - 1);
    // Capped at 8 so that stop i + 1 exists: t = 1 gives at = 9, i = 8 and f = 1, which is exactly
    // the last stop.
    const std::size_t i = std::min(static_cast<std::size_t>(at), kStops.size() - 2);
    const double f = at - static_cast<double>(i);
    const QRgb a = kStops[i];
    const QRgb b = kStops[i + 1];
    return qRgb(mix(qRed(a), qRed(b), f), mix(qGreen(a), qGreen(b), f), mix(qBlue(a), qBlue(b), f));
}

// Room around the frame for tick labels and axis titles, in pixels.
constexpr double kLeft = 58, kRight = 14, kTop = 24, kBottom = 42;
constexpr double kTick = 4;

const QColor kFrame(60, 60, 60);
const QColor kBars(49, 104, 142); // a viridis blue

/// y of a count on the count axis, within frame.
double countY(const PlotAxis& counts, const QRectF& frame, double count)
{
    // Painter y grows downwards, so the height is taken off the bottom edge; the clamp keeps a
    // count beyond the axis inside the frame.
    return frame.bottom() - std::clamp(counts.Fraction(count), 0.0, 1.0) * frame.height();
}

void drawBars(QPainter& painter, const QRectF& frame, const PlotPicture& picture, const PlotAxis& counts)
{
    // The 1 stands in for an empty histogram, which would otherwise divide by zero.
    const double step = frame.width() / static_cast<double>(std::max<std::size_t>(picture.bars.size(), 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBars);
    for (std::size_t i = 0; i < picture.bars.size(); ++i) {
        const double n = picture.bars[i];
        // Written as !(n > 0.0) so that NaN is skipped as well as zero; on a log axis a count
        // below its lower end has no place to be drawn.
        if (!(n > 0.0) || (picture.logCounts && n < counts.low))
            continue;
        const double top = countY(counts, frame, n);
        // Bars at least a pixel wide, so that a narrow plot of many channels shows them all.
        painter.drawRect(QRectF(frame.left() + i * step, top, std::max(step, 1.0), frame.bottom() - top));
    }
}

void drawXTicks(QPainter& painter, const QRectF& frame, const PlotAxis& axis)
{
    const QFontMetricsF metrics(painter.font());
    for (const Tick& tick : ticksOf(axis)) {
        const double x = frame.left() + tick.fraction * frame.width();
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + kTick));
        const double width = metrics.horizontalAdvance(tick.text);
        // drawText at a point takes the left end of the baseline: half the width centres the label
        // under its tick, and the ascent drops the baseline so that the text hangs below the mark.
        painter.drawText(QPointF(x - width / 2, frame.bottom() + kTick + metrics.ascent() + 1), tick.text);
    }
}

void drawYTicks(QPainter& painter, const QRectF& frame, const PlotAxis& axis)
{
    const QFontMetricsF metrics(painter.font());
    for (const Tick& tick : ticksOf(axis)) {
        const double y = frame.bottom() - tick.fraction * frame.height();
        painter.drawLine(QPointF(frame.left() - kTick, y), QPointF(frame.left(), y));
        const double width = metrics.horizontalAdvance(tick.text);
        // The label ends 2 pixels short of the tick, and a baseline about half the ascent below y
        // centres its digits on the mark.
        painter.drawText(QPointF(frame.left() - kTick - 2 - width, y + metrics.ascent() / 2 - 1), tick.text);
    }
}

// Called last by drawPlot: the bold font set for the caption stays on the painter until drawPlot
// restores it, and ticks drawn afterwards would come out bold.
void drawTitles(QPainter& painter, const QRectF& area, const QRectF& frame, const PlotPicture& picture)
{
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QRectF(frame.left(), area.bottom() - metrics.height() - 2, frame.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter, picture.xTitle);
    painter.save();
    // With the origin at the frame's mid-height and a turn of -90 degrees, x runs up the page and
    // y to the right. A rectangle as wide as the frame is high, centred on the origin, thus
    // centres the title beside the frame, reading upwards.
    painter.translate(area.left() + 2, frame.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), metrics.height()), Qt::AlignCenter, picture.yTitle);
    painter.restore();
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(frame.left(), area.top() + 2, frame.width(), kTop - 4), Qt::AlignLeft | Qt::AlignVCenter,
                     picture.caption);
}

template <typename Count>
QImage colourMapped(const std::vector<Count>& counts, int columns, int rows)
{
    // At least one pixel each way, since a QImage of zero size is null and cannot be filled.
    QImage image(std::max(columns, 1), std::max(rows, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    const double most = counts.empty() ? 0.0 : static_cast<double>(*std::max_element(counts.begin(), counts.end()));
    // Scales the largest count to 1 on the colour map. With a largest count of 99, a cell of 9
    // gets log(10) / log(100) = 0.5, the middle colour. Without any counts the scale is 0 and the
    // image stays white.
    const double scale = most > 0.0 ? 1.0 / std::log1p(most) : 0.0;
    for (int row = 0; row < rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(rows - 1 - row));
        for (int column = 0; column < columns; ++column) {
            // counts must hold at least rows × columns values, as nothing here checks it. The cast
            // comes before the product so that it is computed in std::size_t, not int.
            const double n = static_cast<double>(counts[static_cast<std::size_t>(row) * columns + column]);
            if (n > 0.0)
                line[column] = viridis(std::log1p(n) * scale);
        }
    }
    return image;
}

} // namespace

PlotAxis countAxis(const std::vector<double>& bars, bool logCounts)
{
    const double most = bars.empty() ? 0.0 : *std::max_element(bars.begin(), bars.end());
    PlotAxis axis;
    if (logCounts) {
        axis.scale = AxisScale::Log;
        axis.low = 1.0;
        // Rounds up to a whole decade, at least 10, with 0.05 of a decade kept free above the
        // tallest bar: 800 gives an axis to 1,000, but 900 (2.954 + 0.05) one to 10,000. Taking at
        // least 1 keeps log10 from a zero count.
        axis.high = std::pow(10.0, std::max(1.0, std::ceil(std::log10(std::max(most, 1.0)) + 0.05)));
    } else {
        // Five per cent of headroom, so 200 gives 210; without counts the axis ends at 1 and keeps
        // a span to place ticks on.
        axis.high = most > 0.0 ? most * 1.05 : 1.0;
    }
    return axis;
}

void drawPlot(QPainter& painter, const QRectF& area, const PlotPicture& picture)
{
    const QRectF frame = area.adjusted(kLeft, kTop, -kRight, -kBottom);
    // The margins take 72 pixels of the width and 66 of the height, so an area below 80 × 74 draws
    // nothing. Returning before save() keeps the painter's save and restore calls paired.
    if (frame.width() < 8 || frame.height() < 8)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(frame, Qt::white);
    // A histogram's y is ignored: its count axis is derived from the bars, and the same axis then
    // places both the bars and the ticks so that they agree.
    PlotAxis vertical = picture.y;
    if (picture.kind == PlotPicture::Kind::Histogram) {
        vertical = countAxis(picture.bars, picture.logCounts);
        drawBars(painter, frame, picture, vertical);
    } else if (picture.kind == PlotPicture::Kind::Density) {
        // Without smoothing, an enlarged cell stays a block of its own colour instead of blending
        // into its neighbours.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(frame, picture.density);
    }
    // The pen is set again because drawBars turns it off, and the brush is cleared because a
    // filled rectangle would cover the plot. The outline comes after the contents so that they do
    // not paint over it.
    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    drawXTicks(painter, frame, picture.x);
    drawYTicks(painter, frame, vertical);
    drawTitles(painter, area, frame, picture);
    painter.restore();
}

void drawPlots(QPainter& painter, const QRectF& area, const std::vector<const PlotPicture*>& pictures)
{
    // Null and empty pictures are dropped before the width is shared out: in an area 800 wide two
    // plots get 400 each, and one alone gets all 800.
    std::vector<const PlotPicture*> shown;
    for (const PlotPicture* picture : pictures)
        if (picture && picture->kind != PlotPicture::Kind::None)
            shown.push_back(picture);
    const double width = area.width() / static_cast<double>(std::max<std::size_t>(shown.size(), 1));
    for (std::size_t i = 0; i < shown.size(); ++i)
        drawPlot(painter, QRectF(area.left() + i * width, area.top(), width, area.height()), *shown[i]);
}

QImage densityImage(const std::vector<uint64_t>& counts, int columns, int rows)
{
    return colourMapped(counts, columns, rows);
}

QImage densityImage(const std::vector<double>& counts, int columns, int rows)
{
    return colourMapped(counts, columns, rows);
}

} // namespace vembra::app
