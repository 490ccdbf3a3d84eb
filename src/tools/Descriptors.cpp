// How many converting workers the open-file limit lets run at once.
#include "tools/Descriptors.h"

#include "platform/Process.h"

#include <algorithm>

namespace vembra {

int WorkersWithin(int wanted, uint64_t openFileLimit)
{
    const uint64_t usable = openFileLimit > kReservedDescriptors ? openFileLimit - kReservedDescriptors : 0;
    const uint64_t allowed = std::max<uint64_t>(1, usable / kDescriptorsPerWorker);
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(wanted, 1)), allowed));
}

int CapWorkersToOpenFileLimit(int wanted)
{
    const std::optional<uint64_t> limit = RaisedOpenFileLimit();
    return limit ? WorkersWithin(wanted, *limit) : wanted;
}

} // namespace vembra
