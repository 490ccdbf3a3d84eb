// Opening a data file for reading beside other readers: a shared flock.
#include "platform/OpenForReading.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

namespace {

ReadableFile Refused(int fd, OpenRefusal refusal, int error)
{
    ::close(fd);
    return {kNoFile, 0, refusal, error};
}

} // namespace

ReadableFile OpenForReading(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {kNoFile, 0, OpenRefusal::System, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Refused(fd, OpenRefusal::System, errno);
    if (!S_ISREG(st.st_mode))
        return Refused(fd, OpenRefusal::NotRegular, 0);
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return Refused(fd, errno == EWOULDBLOCK ? OpenRefusal::InUse : OpenRefusal::System, errno);
    // The lock ends when the descriptor is closed. Reads block again from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Refused(fd, OpenRefusal::System, errno);
    return {fd, static_cast<int64_t>(st.st_size), OpenRefusal::None, 0};
}

} // namespace vembra
