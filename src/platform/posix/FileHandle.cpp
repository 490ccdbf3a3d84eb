// An open file of the system and the plain operations on it: POSIX descriptors.
#include "platform/FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

// Reads by position, so the descriptor's own offset is neither used nor moved. Reaching the end of
// the file early is no error: the result is 0 and got is less than count, so a caller that needs
// every byte must compare the two. After an error, got still tells how many bytes arrived before
// it.
int ReadAtChecked(FileHandle file, unsigned char* into, int64_t count, int64_t offset, int64_t& got)
{
    got = 0;
    while (got < count) {
        const ssize_t piece =
            ::pread(static_cast<int>(file), into + got, static_cast<size_t>(count - got), offset + got);
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece < 0)
            return errno;
        if (piece == 0)
            break;
        got += piece;
    }
    return 0;
}

int WriteAll(FileHandle file, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(static_cast<int>(file), data, size);
        if (done < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no errno and would repeat forever, so it is reported as a full
        // device.
        if (done <= 0)
            return done < 0 ? errno : ENOSPC;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

int CloseFile(FileHandle file)
{
    return ::close(static_cast<int>(file)) == 0 ? 0 : errno;
}

int CreateNewFile(const std::string& path)
{
    // O_EXCL makes an existing name fail with EEXIST, even a dangling symbolic link.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int OpenForWriting(const std::string& path, FileHandle& file)
{
    // Without O_CREAT a missing file fails with ENOENT; an existing one is emptied by the open
    // itself.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return errno;
    file = fd;
    return 0;
}

FileHandle StandardOutput()
{
    return STDOUT_FILENO;
}

FileIdentity IdentityOf(FileHandle file)
{
    struct stat st {};
    ::fstat(static_cast<int>(file), &st);
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

FileVersion VersionOf(FileHandle file)
{
    struct stat st {};
    if (::fstat(static_cast<int>(file), &st) != 0)
        return {};
    constexpr int64_t second = 1000000000;
    // Both times become single nanosecond counts: 2 s and 5 ns give 2000000005.
    return {static_cast<int64_t>(st.st_size), int64_t{st.st_mtim.tv_sec} * second + st.st_mtim.tv_nsec,
            int64_t{st.st_ctim.tv_sec} * second + st.st_ctim.tv_nsec};
}

std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    struct stat st {};
    // stat follows symbolic links, so two names that lead to one file give equal identities.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

} // namespace vembra
