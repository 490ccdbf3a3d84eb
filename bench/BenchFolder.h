// The folder where benchmarks keep their generated input files between runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vembra::bench {

/// $VEMBRA_BENCH_DIR, or a folder under the system's temporary folder; created when missing.
inline std::string BenchFolder()
{
    const char* chosen = std::getenv("VEMBRA_BENCH_DIR");
    const std::filesystem::path folder =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path() / "vembra-bench";
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace vembra::bench
