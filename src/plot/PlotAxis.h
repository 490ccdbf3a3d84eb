// How a parameter's values place along a plot's axis: linear channels or log scale values.
#pragma once

#include <string>
#include <vector>

namespace vembra {

class TText;
struct TPar;
struct ParameterScale;

/// The bins of a histogram, and of each side of a density grid.
constexpr int PlotBins = 256;

/// Whether an axis is divided evenly in its values or in their logarithms.
enum class AxisScale { Linear, Log };

/// One parameter's axis. Its PlotBins bins divide the channel range [0, channels) evenly:
/// on a linear axis they are channel values; on a log axis ($PnE f1,f2 with f1 > 0) the same
/// bins are equal steps of log10 of the scale value f2 · 10^(f1 · channel / channels).
struct PlotAxis {
    AxisScale scale = AxisScale::Linear;
    double channels = 1.0; ///< $PnR, the channel range the bins divide (1 when it gives none)
    double low = 0.0;      ///< the axis' start: 0 (linear) or f2 (log)
    double high = 1.0;     ///< the axis' end: channels (linear) or f2 · 10^f1 (log)

    /// The bin of a channel value: values below 0 (and NaN) fall into the first bin, those
    /// at or beyond the channel range into the last.
    int BinOf(double channel) const
    {
        if (!(channel > 0.0))
            return 0;
        const double bin = channel * PlotBins / channels;
        return bin >= PlotBins - 1 ? PlotBins - 1 : static_cast<int>(bin);
    }

    /// Where value, in the axis' own units, lies between low (0) and high (1).
    double Fraction(double value) const;
};

/// The axis of a parameter from its description and scale (ScalesOf).
PlotAxis AxisOf(const TPar& par, const ParameterScale& scale);

/// Every parameter's axis.
std::vector<PlotAxis> AxesOf(const TText& text);

/// A parameter's name on a plot: $PnN, and "$PnN ($PnS)" where $PnS is neither blank nor
/// the name again; UTF-8.
std::string ParameterLabel(const TText& text, int index);

/// The parameters a density plot starts with: the first whose name contains "FSC" against
/// the first whose name contains "SSC", else the first two (one parameter: itself twice).
struct DensityPair {
    int x = 0;
    int y = 0;
};
DensityPair DefaultDensityPair(const TText& text);

} // namespace vembra
