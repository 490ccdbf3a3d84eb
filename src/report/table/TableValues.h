// The values a list-mode table shows: scale values, compensated where asked.
#pragma once

#include "report/output/EventLineStyle.h"
#include "values/ScaleValues.h"
#include "values/Spillover.h"

#include <optional>
#include <vector>

namespace vembra {

class TDataSet;

/// Turns decoded channel values into scale values and, with a spillover matrix,
/// compensates the parameters it names.
class ScaleTransform : public ValueTransform {
public:
    ScaleTransform(std::vector<ParameterScale> scales, std::optional<Spillover> spillover)
        : m_scales(std::move(scales)), m_spillover(std::move(spillover))
    {
    }
    void Apply(double* values, int64_t events) const override;
    /// Whether Apply may change parameter k's values: it has a scale that is not x itself, or
    /// the compensation takes it.
    bool Changes(int k) const;
    /// The compensation, when there is one.
    const std::optional<Spillover>& Compensation() const { return m_spillover; }

private:
    std::vector<ParameterScale> m_scales;
    std::optional<Spillover> m_spillover;
};

} // namespace vembra
