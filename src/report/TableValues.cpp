// The values a list-mode table shows: scale values, compensated where asked.
#include "report/TableValues.h"

namespace vembra {

void ScaleTransform::Apply(double* values, int64_t events) const
{
    const std::size_t parCount = m_scales.size();
    std::vector<double> scratch(m_spillover ? m_spillover->parameters.size() : 0);
    for (int64_t e = 0; e < events; ++e, values += parCount) {
        for (std::size_t k = 0; k < parCount; ++k)
            values[k] = m_scales[k].Apply(values[k]);
        if (m_spillover)
            m_spillover->Compensate(values, scratch.data());
    }
}

} // namespace vembra
