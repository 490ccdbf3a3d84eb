// The viewer's first plot of a large file (open it, read and bin every event, count the first
// density grid) and a redraw for another pair.
#include "BenchFiles.h"
#include "BenchFolder.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "plot/PlotData.h"

#include <benchmark/benchmark.h>

namespace vembra::bench {
namespace {

void FirstPlot(benchmark::State& state, const std::string& dataType, const std::string& name)
{
    const std::string path = BenchFolder() + "/" + name;
    EnsureListModeFile(path, dataType, 2500000, 12, true);
    const std::atomic<bool> cancelled{false};
    int64_t bytes = 0;
    for (auto _ : state) {
        SilentSink sink;
        TFCStream stream(path, sink);
        TDataSet& dataSet = *stream.DataSets().at(0);
        const std::optional<PlotData> data = ReadPlotData(dataSet, cancelled);
        const DensityPair pair = DefaultDensityPair(*dataSet.Text());
        const DensityGrid grid = data->events.Grid(pair.x, pair.y);
        benchmark::DoNotOptimize(grid.data());
        bytes = dataSet.Header()->SegmentLength(1);
    }
    state.SetItemsProcessed(state.iterations() * 2500000 * 12);
    state.SetBytesProcessed(state.iterations() * bytes);
}

/// A redraw for another pair of parameters: one density grid from the kept bins.
void BM_DensityGrid_2500k(benchmark::State& state)
{
    const std::string path = BenchFolder() + "/float32_2500k_x12_large.fcs";
    EnsureListModeFile(path, "F", 2500000, 12, true);
    SilentSink sink;
    TFCStream stream(path, sink);
    const std::atomic<bool> cancelled{false};
    const std::optional<PlotData> data = ReadPlotData(*stream.DataSets().at(0), cancelled);
    for (auto _ : state) {
        const DensityGrid grid = data->events.Grid(2, 5);
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetItemsProcessed(state.iterations() * data->events.events);
}

void BM_FirstPlot_Float32_2500kx12(benchmark::State& state)
{
    FirstPlot(state, "F", "float32_2500k_x12_large.fcs");
}
void BM_FirstPlot_Int16_2500kx12(benchmark::State& state)
{
    FirstPlot(state, "I", "int16_2500k_x12_large.fcs");
}

BENCHMARK(BM_FirstPlot_Float32_2500kx12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPlot_Int16_2500kx12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DensityGrid_2500k)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vembra::bench

BENCHMARK_MAIN();
