// Large generated FCS files for the benchmarks.
#include "BenchFiles.h"

#include "fcswrite/FcsWriter.h"

#include <cmath>
#include <filesystem>

namespace vembra::bench {

namespace {

/// Cytometry-like values: float32 channel values with fractional parts, or 10-bit integers.
class ValueSource {
public:
    double Next(bool integral)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        const double u = static_cast<double>(m_state >> 11) / 9007199254740992.0;
        if (integral)
            return std::floor(u * 1024);
        return static_cast<double>(static_cast<float>(std::exp(u * 12.0) - 1.0));
    }

private:
    uint64_t m_state = 42;
};

} // namespace

std::string ListModeFile(const std::string& dataType, int64_t events, int parameters, bool zeroHeaderOffsets)
{
    const bool integral = dataType == "I";
    fcswrite::DataSetPlan plan;
    plan.keywords = {{"$BYTEORD", integral ? "4,3,2,1" : "1,2,3,4"}, {"$DATATYPE", dataType}, {"$MODE", "L"},
                     {"$PAR", std::to_string(parameters)}, {"$TOT", std::to_string(events)}};
    for (int p = 1; p <= parameters; ++p) {
        const std::string n = "$P" + std::to_string(p);
        plan.keywords.push_back({n + "N", "P" + std::to_string(p)});
        plan.keywords.push_back({n + "B", integral ? "16" : "32"});
        plan.keywords.push_back({n + "R", integral ? "1024" : "262144"});
        plan.keywords.push_back({n + "E", "0,0"});
    }
    plan.zeroHeaderDataOffsets = zeroHeaderOffsets;
    ValueSource source;
    plan.data.reserve(static_cast<size_t>(events * parameters * (integral ? 2 : 4)));
    for (int64_t v = 0; v < events * parameters; ++v) {
        if (integral)
            fcswrite::AppendInteger(plan.data, static_cast<uint64_t>(source.Next(true)), 2, true);
        else
            fcswrite::AppendFloat(plan.data, static_cast<float>(source.Next(false)), false);
    }
    return fcswrite::BuildFile({plan});
}

void EnsureListModeFile(const std::string& path, const std::string& dataType, int64_t events, int parameters,
                        bool zeroHeaderOffsets)
{
    const int64_t dataBytes = events * parameters * (dataType == "I" ? 2 : 4);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && static_cast<int64_t>(size) > dataBytes && static_cast<int64_t>(size) < dataBytes + 65536)
        return;
    fcswrite::WriteFile(path, ListModeFile(dataType, events, parameters, zeroHeaderOffsets));
}

} // namespace vembra::bench
