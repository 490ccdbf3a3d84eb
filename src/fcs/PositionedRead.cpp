// How the reader fetches bytes of its open file: the system's positioned read, or another.
#include "fcs/PositionedRead.h"

#include <cerrno>
#include <unistd.h>

namespace vembra {

namespace {

class Pread : public PositionedRead {
public:
    int64_t ReadAt(int fd, unsigned char* into, int64_t count, int64_t offset) override
    {
        int64_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(fd, into + done, static_cast<size_t>(count - done), offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        return done;
    }
};

} // namespace

PositionedRead& SystemRead()
{
    static Pread pread;
    return pread;
}

} // namespace vembra
