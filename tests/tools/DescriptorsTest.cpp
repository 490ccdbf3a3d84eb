// Closed standard streams and the open-file limit, each checked in a child process.
#include "tools/Descriptors.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {
namespace {

bool IsDevNull(int fd)
{
    struct stat st {
    }, null{};
    return ::fstat(fd, &st) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(st.st_mode) &&
           st.st_rdev == null.st_rdev;
}

/// Exit status 0 when standard input and error, closed at start, are /dev/null afterwards
/// and the next file opened takes a number above them.
int StandardStreamsReopened()
{
    ::close(STDIN_FILENO);
    ::close(STDERR_FILENO);
    OpenClosedStandardStreams();
    const int next = ::open("/dev/null", O_RDONLY);
    return IsDevNull(STDIN_FILENO) && IsDevNull(STDERR_FILENO) && next > STDERR_FILENO ? 0 : 1;
}

TEST(OpenClosedStandardStreams, PutsDevNullOnClosedOnes)
{
    EXPECT_EXIT(std::_Exit(StandardStreamsReopened()), ::testing::ExitedWithCode(0), "");
}

TEST(WorkersWithin, KeepThreeDescriptorsPerWorkerAndAReserve)
{
    struct Case {
        int wanted;
        uint64_t limit;
        int workers;
    } cases[] = {
        {64, 1024, 64}, {64, 40, 8}, {64, 18, 1}, {64, 0, 1}, {4, 1u << 20, 4}, {0, 1024, 1}, {4096, 1024, 336},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted) + " at " + std::to_string(c.limit));
        EXPECT_EQ(WorkersWithin(c.wanted, c.limit), c.workers);
    }
}

/// Exit status 0 when a soft limit of 40 below a hard one of 100 is raised to 100 and
/// 64 workers are capped at what 100 descriptors allow.
int SoftLimitRaised()
{
    const rlimit low{40, 100};
    if (::setrlimit(RLIMIT_NOFILE, &low) != 0)
        return 2;
    const int workers = CapWorkersToOpenFileLimit(64);
    rlimit now{};
    ::getrlimit(RLIMIT_NOFILE, &now);
    return workers == WorkersWithin(64, 100) && now.rlim_cur == 100 ? 0 : 1;
}

TEST(CapWorkersToOpenFileLimit, RaisesTheSoftLimitThenCaps)
{
    EXPECT_EXIT(std::_Exit(SoftLimitRaised()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vembra
