// vembra-bench-files: writes the large generated files the benchmark script times.
#include "BenchFiles.h"

#include <cstdio>
#include <exception>
#include <string>

// Passes one target folder to a fixed series of generator calls, whose counts are repeated in the
// file names. The calls run in order and the first exception ends the series, so the files after
// it are not attempted.
int main(int argc, char** argv)
{
    // Status 2 stands for wrong usage, as distinct from 1 for a generator that threw.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vembra-bench-files FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        vembra::bench::EnsureListModeFile(folder + "/float32_1M_x12.fcs", "F", 1000000, 12);
        vembra::bench::EnsureListModeFile(folder + "/int16_1M_x8.fcs", "I", 1000000, 8);
        vembra::bench::EnsureListModeFile(folder + "/int16_6M_x8.fcs", "I", 6000000, 8);
        vembra::bench::EnsureSpilledListModeFile(folder + "/float32_1M_x12_spill.fcs", 1000000, 12);
        vembra::bench::EnsureListModeFile(folder + "/float32_2500k_x12_large.fcs", "F", 2500000, 12, true);
        vembra::bench::EnsureSmallFiles(folder + "/small", 3000);
        vembra::bench::EnsureSmallTree(folder + "/tree", 100, 100);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vembra-bench-files: %s\n", e.what());
        return 1;
    }
    return 0;
}
