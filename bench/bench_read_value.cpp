// Value decoding: every value of a generated list-mode data set through ReadValue.
#include "BenchFiles.h"
#include "BenchFolder.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"

#include <benchmark/benchmark.h>

namespace vembra::bench {
namespace {

void DecodeAll(benchmark::State& state, const std::string& dataType, int parameters)
{
    // The name holds the type but not the parameter count, so benchmarks of one type should use
    // the same count; otherwise they would replace each other's file.
    const std::string path = BenchFolder() + "/decode_" + dataType + ".fcs";
    EnsureListModeFile(path, dataType, 1000000, parameters);
    SilentSink sink;
    TFCStream stream(path, sink);
    TDataSet& ds = *stream.DataSets().at(0);
    const int64_t events = ds.TotalEvents();
    for (auto _ : state) {
        // One seek per pass; the values are then asked for in stored order, event by event.
        ds.SeekData();
        // The sum gives every decoded value a use, so the compiler cannot drop the reads.
        double sum = 0;
        for (int64_t e = 0; e < events; ++e)
            for (int i = 0; i < parameters; ++i)
                sum += ds.ReadValue(i);
        benchmark::DoNotOptimize(sum);
        stream.SeekTo(0); // so the next SeekData moves and starts afresh
    }
    // Items are single values, 12,000,000 a pass for 12 parameters.
    state.SetItemsProcessed(state.iterations() * events * parameters);
    state.SetBytesProcessed(state.iterations() * (ds.Header()->SegmentLength(1)));
}

void BM_ReadValue_Float32_1Mx12(benchmark::State& state)
{
    DecodeAll(state, "F", 12);
}
void BM_ReadValue_Int16_1Mx12(benchmark::State& state)
{
    DecodeAll(state, "I", 12);
}

BENCHMARK(BM_ReadValue_Float32_1Mx12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadValue_Int16_1Mx12)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vembra::bench

BENCHMARK_MAIN();
