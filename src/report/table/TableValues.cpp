// The values a list-mode table shows: scale values, compensated where asked.
#include "report/table/TableValues.h"

#include <algorithm>

namespace vembra {

// Converts decoded events in place, each a run of one value per parameter. Apply scales a whole
// event before compensating it, because compensation works on scale values, and Changes tells
// which parameters that can affect.
void ScaleTransform::Apply(double* values, int64_t events) const
{
    const std::size_t parCount = m_scales.size();
    // One scratch buffer, sized to the compensated parameters, serves all events of the call.
    std::vector<double> scratch(m_spillover ? m_spillover->parameters.size() : 0);
    for (int64_t e = 0; e < events; ++e, values += parCount) {
        for (std::size_t k = 0; k < parCount; ++k)
            values[k] = m_scales[k].Apply(values[k]);
        if (m_spillover)
            m_spillover->Compensate(values, scratch.data());
    }
}

bool ScaleTransform::Changes(int k) const
{
    const ParameterScale& scale = m_scales[static_cast<std::size_t>(k)];
    if (scale.decades > 0.0 || scale.factor != 1.0 || scale.divisor != 1.0)
        return true;
    return m_spillover && std::find(m_spillover->parameters.begin(), m_spillover->parameters.end(), k) !=
                              m_spillover->parameters.end();
}

} // namespace vembra
