// Shared pieces of the fuzz targets: the in-memory input file.
#include "FuzzSupport.h"

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#include <random>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vembra::fuzz {

#ifdef _WIN32
// Windows has no memfd: the replays of the Windows build write each input to a file of
// their own in the temporary folder.
const std::string& InputFile(std::string_view bytes)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("vembra-fuzz-input-" + std::to_string(std::random_device{}())))
            .string();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    Require(static_cast<bool>(file), "the input file can be written");
    return path;
}
#else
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
#endif

} // namespace vembra::fuzz
