// Scale values of list-mode parameters, as the FCS standard derives them from channels.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vembra {

class TText;

/// How one parameter's channel value becomes its scale value.
struct ParameterScale {
    double decades = 0.0; ///< f1 of $PnE; above 0: logarithmic
    double range = 1.0;   ///< $PnR
    double offset = 1.0;  ///< f2 of $PnE, 0 counted as 1
    double factor = 1.0;  ///< linear: $TIMESTEP for the time parameter
    double divisor = 1.0; ///< linear: $PnG for the others

    /// With decades > 0: 10^(decades · x / range) · offset; else x · factor / divisor.
    double Apply(double x) const;
};

/// The scales of every parameter: floating-point values ($PnDATATYPE or "$DATATYPE" F or D)
/// are scale values as stored, whatever $PnE and $PnG say; for integers, $PnE "f1,f2" with
/// f1 > 0 is logarithmic, otherwise the value is divided by $PnG where it is present and not
/// 0. The time parameter ($PnN "Time" in any case) takes no gain but is multiplied by
/// $TIMESTEP where that holds a number, whatever its type.
std::vector<ParameterScale> ScalesOf(const TText& text);

/// The text of "$TIMESTEP" when a time parameter would be scaled by it and it is not a
/// number, so that its values stay unscaled; nullopt otherwise.
std::optional<std::string_view> UnreadableTimeStep(const TText& text);

} // namespace vembra
