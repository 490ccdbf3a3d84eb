// The default number of workers: as many as the files need, at most one per core.
#include "cli/Workers.h"

#include <gtest/gtest.h>

namespace vembra::cli {
namespace {

TEST(DefaultWorkers, OneSmallFileRunsOnOneThreadAndLargeWorkFillsTheCores)
{
    constexpr int64_t MiB = BytesPerExtraWorker;
    struct Case {
        const char* name;
        int cores;
        std::size_t files;
        int64_t bytes;
        int workers;
    } cases[] = {
        {"one file of 1,000 events", 15, 1, 50000, 1},
        {"one empty file", 15, 1, 0, 1},
        {"one file of 3 MiB and a byte", 15, 1, 3 * MiB + 1, 4},
        {"one file of 120 MiB", 15, 1, 120 * MiB, 15},
        {"three small files", 15, 3, 30000, 3},
        {"more files than cores", 4, 100, 0, 4},
        {"no core counted", 0, 1, 0, 1},
        {"sizes beyond any sum", 8, 2, INT64_MAX, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DefaultWorkers(c.cores, c.files, c.bytes), c.workers);
    }
}

} // namespace
} // namespace vembra::cli
