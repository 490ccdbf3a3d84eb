// Shared pieces of the fuzz targets: the in-memory input file.
#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

namespace vembra::fuzz {

namespace {

/// The memfd of this process; opening its /proc path gives the reader a file of its own.
struct MemoryFile {
    MemoryFile() : fd(::memfd_create("vembra-fuzz-input", MFD_CLOEXEC)), path("/proc/self/fd/" + std::to_string(fd))
    {
        Require(fd >= 0, "memfd_create works");
    }
    ~MemoryFile() { ::close(fd); }
    int fd;
    std::string path;
};

} // namespace

const std::string& InputFile(std::string_view bytes)
{
    static MemoryFile file;
    Require(::ftruncate(file.fd, 0) == 0, "the input file can be emptied");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(file.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        Require(n > 0, "the input file can be written");
        done += static_cast<std::size_t>(n);
    }
    return file.path;
}

} // namespace vembra::fuzz
