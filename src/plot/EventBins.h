// List-mode events binned once on every parameter's axis, for histograms and density grids.
#pragma once

#include "plot/PlotAxis.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace vembra {

class TDataSet;

/// Counts of one parameter's PlotBins bins.
using BinCounts = std::array<uint64_t, PlotBins>;

/// A PlotBins × PlotBins grid of counts: cell (x, y) at y · PlotBins + x.
using DensityGrid = std::vector<uint64_t>;

/// Every event's bin on every parameter's axis, kept so that a density grid of any pair
/// of parameters is counted without reading the file again, and each parameter's counts.
struct EventBins {
    int64_t events = 0;                     ///< events binned into the histograms
    int64_t kept = 0;                       ///< the first events whose bins are kept
    std::vector<std::vector<uint8_t>> bins; ///< per parameter, one bin per kept event
    std::vector<BinCounts> histograms;      ///< per parameter, of all events binned

    /// The density grid of parameter x against parameter y, of the kept events.
    DensityGrid Grid(int x, int y) const;
};

/// The most bins kept (one byte each): a file of bit-packed values could otherwise ask for
/// several bytes for each of its own.
constexpr int64_t MaxKeptBins = int64_t{1} << 29;

/// Reads events events of a list-mode data set whose reader stands at its DATA segment
/// (fewer when the file ends before them), decodes them and bins each value on its
/// parameter's axis, keeping the bins of as many first events as keptBins allows. Returns
/// false, leaving out incomplete, as soon as it sees cancelled set.
bool BinEvents(TDataSet& dataSet, const std::vector<PlotAxis>& axes, int64_t events, const std::atomic<bool>& cancelled,
               EventBins& out, int64_t keptBins = MaxKeptBins);

} // namespace vembra
