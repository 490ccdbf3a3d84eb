// The process's file descriptors: standard streams that must exist, and how many files may be open.
#include "tools/Descriptors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vembra {

void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower descriptors are open by now, so open() hands out fd itself; without
        // /dev/null there is nothing better to put there.
        if (::open("/dev/null", O_RDWR) < 0)
            return;
    }
}

int WorkersWithin(int wanted, uint64_t openFileLimit)
{
    const uint64_t usable = openFileLimit > kReservedDescriptors ? openFileLimit - kReservedDescriptors : 0;
    const uint64_t allowed = std::max<uint64_t>(1, usable / kDescriptorsPerWorker);
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(wanted, 1)), allowed));
}

int CapWorkersToOpenFileLimit(int wanted)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    return WorkersWithin(wanted, static_cast<uint64_t>(limit.rlim_cur));
}

} // namespace vembra
