// The viewer's plots of a data set's plot data: which bars, image, axes and titles they get.
#include "app/viewer/PlotPictures.h"

#include <QLocale>

#include <numeric>

namespace vembra::app {

namespace {

// A fixed locale groups digits the same way whatever the user's settings: 20000 becomes "20,000".
// Zero decimals round a fractional stored count to a whole number.
QString count(double n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n, 'f', 0);
}

// Mode 'U' sums the counts of parameter k, or gives 0 when k has no histogram; other modes sum the
// whole matrix and ignore k. The 0.0 start value makes accumulate add in double.
double storedTotal(const PlotData& data, int k)
{
    if (data.mode == 'U') {
        if (k < 0 || static_cast<std::size_t>(k) >= data.histograms.size())
            return 0.0;
        const std::vector<double>& counts = data.histograms[static_cast<std::size_t>(k)];
        return std::accumulate(counts.begin(), counts.end(), 0.0);
    }
    return std::accumulate(data.matrix.values.begin(), data.matrix.values.end(), 0.0);
}

/// The event count after a plot's caption.
QString countSuffix(const PlotData& data, int k)
{
    return QStringLiteral(" \u2014 ") + eventCountText(data, k);
}

/// The rows of a correlation matrix as one linear axis, for a matrix of more than two parameters.
PlotAxis rowAxis(int64_t rows)
{
    PlotAxis axis;
    // At least 1, because an axis without a span would get no ticks from linearTicks.
    axis.channels = static_cast<double>(std::max<int64_t>(rows, 1));
    axis.high = axis.channels;
    return axis;
}

// Expects data.axes to hold an entry for each axis it uses: the first, and the second too when
// there are exactly two labels.
PlotPicture matrixPicture(const PlotData& data, const QStringList& labels)
{
    PlotPicture picture;
    const StoredMatrix& matrix = data.matrix;
    // Guards the division by columns below and the use of labels[0] and labels[1]. The picture
    // returned is still Kind::None, which drawPlots leaves out.
    if (matrix.columns <= 0 || labels.size() < 2)
        return picture;
    picture.kind = PlotPicture::Kind::Density;
    // Derived from the values present, so that densityImage cannot read past their end; an
    // incomplete last row is dropped: 7 values in 3 columns give 2 rows.
    const int64_t rows = static_cast<int64_t>(matrix.values.size()) / matrix.columns;
    picture.density = densityImage(matrix.values, static_cast<int>(matrix.columns), static_cast<int>(rows));
    picture.x = data.axes[0];
    picture.xTitle = axisTitle(labels[0], picture.x);
    if (labels.size() == 2) {
        picture.y = data.axes[1];
        picture.yTitle = axisTitle(labels[1], picture.y);
    } else {
        // Rows of the last parameter first, as the matrix stores them.
        picture.y = rowAxis(matrix.rows);
        QStringList stacked;
        // Stops at 1 because label 0 is the x axis: labels A, B and C give "C / B", and the
        // caption then begins "A against C / B".
        for (qsizetype k = labels.size() - 1; k >= 1; --k)
            stacked << labels[k];
        picture.yTitle = stacked.join(QStringLiteral(" / "));
    }
    picture.caption = labels[0] + QStringLiteral(" against ") + picture.yTitle + countSuffix(data, 0);
    return picture;
}

} // namespace

QString axisTitle(const QString& label, const PlotAxis& axis)
{
    return label +
           (axis.scale == AxisScale::Log ? QStringLiteral(" [scale value, log]") : QStringLiteral(" [channel]"));
}

QString eventCountText(const PlotData& data, int k)
{
    // Other modes hold stored counts rather than events, so the text is a sum; k matters in mode
    // 'U' and has no effect in list mode.
    if (data.mode != 'L')
        return count(storedTotal(data, k)) + QStringLiteral(" counted");
    const QString events = count(static_cast<double>(data.events.events));
    if (data.whole)
        return events + (data.events.events == 1 ? QStringLiteral(" event") : QStringLiteral(" events"));
    // Not whole: the number read is set against the declared one, as in "4 of 10 events".
    return events + QStringLiteral(" of ") + count(static_cast<double>(data.declaredEvents)) +
           QStringLiteral(" events");
}

PlotPicture histogramPicture(const PlotData& data, const QStringList& labels, int k, bool logCounts)
{
    PlotPicture picture;
    const std::size_t at = static_cast<std::size_t>(k);
    // Must precede every use of at, since a negative k has already wrapped to a huge index there.
    // A rejected k yields a Kind::None picture.
    if (k < 0 || k >= labels.size())
        return picture;
    // data.axes is not checked here; it must have an entry for each parameter that has a
    // histogram.
    if (data.mode == 'L' && at < data.events.histograms.size()) {
        const BinCounts& bins = data.events.histograms[at];
        picture.bars.assign(bins.begin(), bins.end());
        picture.yTitle = QStringLiteral("Events");
    } else if (data.mode == 'U' && at < data.histograms.size()) {
        picture.bars = data.histograms[at];
        picture.yTitle = QStringLiteral("Count");
    } else {
        return picture;
    }
    // Set once bars have been found, so that the early returns above leave a picture that
    // drawPlots skips.
    picture.kind = PlotPicture::Kind::Histogram;
    picture.logCounts = logCounts;
    picture.x = data.axes[at];
    picture.xTitle = axisTitle(labels[k], picture.x);
    picture.caption = labels[k] + countSuffix(data, k);
    return picture;
}

PlotPicture densityPicture(const PlotData& data, const QStringList& labels, int x, int y)
{
    // x and y play no part for a correlation matrix, whose axes are fixed by how it is stored.
    if (data.mode == 'C')
        return matrixPicture(data, labels);
    PlotPicture picture;
    // Checking the larger of x and y against the binned parameters covers both; the signs are
    // tested first because the cast would turn a negative index into a huge one.
    if (data.mode != 'L' || x < 0 || y < 0 || x >= labels.size() || y >= labels.size() ||
        static_cast<std::size_t>(std::max(x, y)) >= data.events.bins.size())
        return picture;
    picture.kind = PlotPicture::Kind::Density;
    // The grid must be PlotBins × PlotBins counts with x along each row, the layout densityImage
    // walks through.
    picture.density = densityImage(data.events.Grid(x, y), PlotBins, PlotBins);
    picture.x = data.axes[static_cast<std::size_t>(x)];
    picture.y = data.axes[static_cast<std::size_t>(y)];
    picture.xTitle = axisTitle(labels[x], picture.x);
    picture.yTitle = axisTitle(labels[y], picture.y);
    picture.caption = labels[x] + QStringLiteral(" against ") + labels[y] + countSuffix(data, x);
    // When fewer events were kept than counted, the density plot shows just those, and the caption
    // says so, for instance " (the first 1,000 drawn)".
    if (data.events.kept < data.events.events)
        picture.caption +=
            QStringLiteral(" (the first ") + count(static_cast<double>(data.events.kept)) + QStringLiteral(" drawn)");
    return picture;
}

} // namespace vembra::app
