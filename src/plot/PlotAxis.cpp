// How a parameter's values place along a plot's axis: linear channels or log scale values.
#include "plot/PlotAxis.h"

#include "fcs/TText.h"
#include "tools/Convert.h"
#include "tools/DisplayText.h"
#include "values/ScaleValues.h"

#include <cmath>

namespace vembra {

double PlotAxis::Fraction(double value) const
{
    // Zero and negative values have no logarithm and are put at the axis' start. From 1 to 10000,
    // the value 100 gives 2 / 4 = 0.5.
    if (scale == AxisScale::Log)
        return value > 0.0 ? std::log10(value / low) / std::log10(high / low) : 0.0;
    // The result is not clamped: a value outside low and high gives a fraction below 0 or above 1.
    return (value - low) / (high - low);
}

PlotAxis AxisOf(const TPar& par, const ParameterScale& scale)
{
    PlotAxis axis;
    // BinOf divides by channels, so a range of 0 becomes 1.
    axis.channels = par.Resolution > 0 ? static_cast<double>(par.Resolution) : 1.0;
    if (scale.decades > 0.0) {
        axis.scale = AxisScale::Log;
        // An offset of 1 with 4 decades runs from 1 to 10000. BinOf needs neither end, as it works
        // on channels alone.
        axis.low = scale.offset;
        axis.high = scale.offset * std::pow(10.0, scale.decades);
    } else {
        axis.high = axis.channels;
    }
    return axis;
}

std::vector<PlotAxis> AxesOf(const TText& text)
{
    const std::vector<ParameterScale> scales = ScalesOf(text);
    std::vector<PlotAxis> axes;
    // The axes keep the order of the parameters, since BinBlock pairs axis k with the k-th value
    // of each event.
    for (std::size_t k = 0; k < scales.size(); ++k)
        axes.push_back(AxisOf(text.Pars()[k], scales[k]));
    return axes;
}

std::string ParameterLabel(const TText& text, int index)
{
    const std::string name = DisplayText(text.Pars()[static_cast<std::size_t>(index)].Name);
    // Parameter keywords count from 1, so index 0 reads $P1S.
    const std::string_view label = TrimBlanks(text.GetValue("$P" + std::to_string(index + 1) + "S"));
    const std::string stain = DisplayText(label);
    // The comparison is made on the display forms, so that a label which would look the same isn't
    // shown twice.
    return label.empty() || stain == name ? name : name + " (" + stain + ")";
}

DensityPair DefaultDensityPair(const TText& text)
{
    const auto first = [&text](std::string_view part) {
        for (std::size_t k = 0; k < text.Pars().size(); ++k)
            if (text.Pars()[k].Name.find(part) != std::string::npos)
                return static_cast<int>(k);
        return -1;
    };
    const int fsc = first("FSC");
    const int ssc = first("SSC");
    // Both must be found: a lone match is dropped for the first two parameters.
    if (fsc >= 0 && ssc >= 0)
        return {fsc, ssc};
    return {0, text.ParCount() > 1 ? 1 : 0};
}

} // namespace vembra
