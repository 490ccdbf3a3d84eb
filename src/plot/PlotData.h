// What the plots of one data set show, read from its DATA segment once.
#pragma once

#include "plot/EventBins.h"
#include "plot/PlotAxis.h"
#include "values/StoredCounts.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace vembra {

class TDataSet;

/// The plots' data of one data set, by its mode: binned events (L), the stored counts of
/// each parameter (U) or the stored matrix (C); nothing for any other mode.
struct PlotData {
    char mode = '\0';                            ///< the data set's $MODE letter
    std::vector<PlotAxis> axes;                  ///< every parameter's axis
    EventBins events;                            ///< mode L
    std::vector<std::vector<double>> histograms; ///< mode U: $PnR counts per parameter
    StoredMatrix matrix;                         ///< mode C
    int64_t declaredEvents = 0;                  ///< $TOT
    bool whole = true;                           ///< false when the file ended before its declared data
};

/// Reads what the plots of dataSet show. List-mode reading stops early, giving none, once
/// cancelled is set. Throws the reader's errors (FormatError for more values that take no
/// room in the file than it allows, a malformed variable-width ASCII value).
std::optional<PlotData> ReadPlotData(TDataSet& dataSet, const std::atomic<bool>& cancelled);

} // namespace vembra
