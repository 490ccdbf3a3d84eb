// The whole report of a generated list-mode data set, into a discarding output.
#include "BenchFiles.h"
#include "BenchFolder.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/text/DataSetReport.h"

#include <benchmark/benchmark.h>

namespace vembra::bench {
namespace {

void WholeReport(benchmark::State& state, const std::string& name, const std::string& dataType, int parameters)
{
    // Each benchmark passes its own file name, so files of different shapes stay side by side
    // between runs.
    const std::string path = BenchFolder() + "/" + name;
    EnsureListModeFile(path, dataType, 1000000, parameters);
    SilentSink sink;
    TFCStream stream(path, sink);
    NullGauge gauge;
    std::size_t bytes = 0;
    for (auto _ : state) {
        DiscardOutput out;
        // The stream is opened once, outside the timing, and every pass starts from its beginning.
        stream.SeekTo(0);
        WriteDataSetReport(out, *stream.DataSets().at(0), gauge, '.');
        out.Flush();
        // Each pass overwrites the count; the same report is written every time, so the last count
        // times the iterations is the total.
        bytes = out.Total();
    }
    // This rate is of report text produced, whereas DecodeAll's is of file bytes read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * stream.DataSets()[0]->TotalEvents() * parameters);
}

void BM_Report_Float32_1Mx12(benchmark::State& state)
{
    WholeReport(state, "float32_1M_x12.fcs", "F", 12);
}
void BM_Report_Int16_1Mx8(benchmark::State& state)
{
    WholeReport(state, "int16_1M_x8.fcs", "I", 8);
}

BENCHMARK(BM_Report_Float32_1Mx12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_Int16_1Mx8)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vembra::bench

BENCHMARK_MAIN();
