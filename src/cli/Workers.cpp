// How many workers a run of vembra-ascii starts when -j does not say.
#include "cli/Workers.h"

#include <algorithm>

namespace vembra::cli {

int DefaultWorkers(int cores, std::size_t files, int64_t bytes)
{
    const int64_t byBytes = bytes / BytesPerExtraWorker + (bytes % BytesPerExtraWorker != 0 ? 1 : 0);
    const int64_t wanted = std::max(static_cast<int64_t>(std::min<std::size_t>(files, INT32_MAX)), byBytes);
    return static_cast<int>(std::clamp<int64_t>(wanted, 1, std::max(cores, 1)));
}

} // namespace vembra::cli
