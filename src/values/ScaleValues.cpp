// Scale values of list-mode parameters, as the FCS standard derives them from channels.
#include "values/ScaleValues.h"

#include "fcs/TText.h"
#include "tools/Convert.h"
#include "tools/Errors.h"

#include <cmath>

namespace vembra {

namespace {

bool IsTimeParameter(const TPar& par)
{
    static constexpr std::string_view time = "time";
    if (par.Name.size() != time.size())
        return false;
    for (std::size_t i = 0; i < time.size(); ++i)
        if ((par.Name[i] | 0x20) != time[i])
            return false;
    return true;
}

/// $TIMESTEP as a number; nullopt when absent or not a number.
std::optional<double> TimeStepValue(const TText& text)
{
    try {
        const double step = KeywordFloat(text.GetValue("$TIMESTEP"));
        return std::isfinite(step) ? std::optional<double>(step) : std::nullopt;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

double TimeStep(const TText& text)
{
    return TimeStepValue(text).value_or(1.0);
}

} // namespace

std::optional<std::string_view> UnreadableTimeStep(const TText& text)
{
    const std::string_view given = TrimBlanks(text.GetValue("$TIMESTEP"));
    if (given.empty() || TimeStepValue(text))
        return std::nullopt;
    for (const TPar& par : text.Pars())
        if (IsTimeParameter(par))
            return given;
    return std::nullopt;
}

double ParameterScale::Apply(double x) const
{
    if (decades > 0.0)
        return std::pow(10.0, decades * x / range) * offset;
    return x * factor / divisor;
}

std::vector<ParameterScale> ScalesOf(const TText& text)
{
    std::vector<ParameterScale> scales;
    for (const TPar& par : text.Pars()) {
        ParameterScale scale;
        if (par.DataType == 'F' || par.DataType == 'D') {
            // Floating-point values are scale values as stored: the standard asks such data
            // for "$PnE" 0,0, and writers that fill in 4,0 anyway would otherwise give 10^38.
            if (IsTimeParameter(par))
                scale.factor = TimeStep(text);
        } else if (par.Decades > 0.0 && par.Resolution > 0) {
            scale.decades = par.Decades;
            scale.range = static_cast<double>(par.Resolution);
            scale.offset = par.Intersection == 0.0 ? 1.0 : par.Intersection;
        } else if (IsTimeParameter(par))
            scale.factor = TimeStep(text);
        else if (par.Gain != 0.0)
            scale.divisor = par.Gain;
        scales.push_back(scale);
    }
    return scales;
}

} // namespace vembra
