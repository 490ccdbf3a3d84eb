// List-mode events binned once on every parameter's axis, for histograms and density grids.
#include "plot/EventBins.h"

#include "fcs/TDataSet.h"

#include <algorithm>

namespace vembra {

namespace {

/// Events decoded at a time: a block of about 256 KiB of values, at least one event.
int64_t BlockEventsOf(int parCount)
{
    return std::max<int64_t>(32768 / std::max(parCount, 1), 1);
}

/// Bins events events whose first is event number first; keeps the bins of those before out.kept.
void BinBlock(const double* values, int64_t events, const std::vector<PlotAxis>& axes, int64_t first, EventBins& out)
{
    const std::size_t parCount = axes.size();
    const int64_t keep = std::clamp<int64_t>(out.kept - first, 0, events);
    for (std::size_t k = 0; k < parCount; ++k) {
        uint8_t* bins = keep > 0 ? out.bins[k].data() + first : nullptr;
        BinCounts& counts = out.histograms[k];
        const PlotAxis& axis = axes[k];
        for (int64_t e = 0; e < events; ++e) {
            const int bin = axis.BinOf(values[static_cast<std::size_t>(e) * parCount + k]);
            if (e < keep)
                bins[e] = static_cast<uint8_t>(bin);
            ++counts[static_cast<std::size_t>(bin)];
        }
    }
}

} // namespace

DensityGrid EventBins::Grid(int x, int y) const
{
    DensityGrid grid(static_cast<std::size_t>(PlotBins) * PlotBins, 0);
    const uint8_t* xs = bins[static_cast<std::size_t>(x)].data();
    const uint8_t* ys = bins[static_cast<std::size_t>(y)].data();
    for (int64_t e = 0; e < kept; ++e)
        ++grid[static_cast<std::size_t>(ys[e]) * PlotBins + xs[e]];
    return grid;
}

bool BinEvents(TDataSet& dataSet, const std::vector<PlotAxis>& axes, int64_t events, const std::atomic<bool>& cancelled,
               EventBins& out, int64_t keptBins)
{
    const int parCount = dataSet.ParCount();
    const int64_t within = dataSet.EventsWithinFile(std::max<int64_t>(events, 0));
    out.events = 0;
    out.kept = std::min(within, keptBins / std::max(parCount, 1));
    out.bins.assign(static_cast<std::size_t>(parCount), std::vector<uint8_t>(static_cast<std::size_t>(out.kept)));
    out.histograms.assign(static_cast<std::size_t>(parCount), BinCounts{});
    const int64_t blockEvents = BlockEventsOf(parCount);
    std::vector<double> values(static_cast<std::size_t>(std::min(blockEvents, within) * parCount));
    for (int64_t done = 0; done < within;) {
        if (cancelled.load(std::memory_order_relaxed))
            return false;
        const int64_t n = std::min(blockEvents, within - done);
        dataSet.ReadEvents(values.data(), n);
        // The file may have shrunk while it was read: events past its end hold no data.
        const int64_t whole = std::clamp<int64_t>(dataSet.EventsWithinFile(within) - done, 0, n);
        BinBlock(values.data(), whole, axes, done, out);
        done += whole;
        out.events = done;
        if (whole < n)
            break;
    }
    out.kept = std::min(out.kept, out.events);
    for (std::vector<uint8_t>& bins : out.bins)
        bins.resize(static_cast<std::size_t>(out.kept));
    return true;
}

} // namespace vembra
