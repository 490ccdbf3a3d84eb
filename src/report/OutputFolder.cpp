// The folder a report goes into, held open so that the work follows the folder if it moves.
#include "report/OutputFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace vembra {

namespace {

/// Attempts at a fresh name before giving up, as mkstemp does.
constexpr int kNameAttempts = 100;

/// A short hidden name: "." and the program's name, then six random letters or digits.
/// Short, so that it fits wherever the report's own name fits.
std::string FreshName()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = ".vembra-";
    for (int i = 0; i < 6; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

int ErrorOf(int result) { return result < 0 ? errno : 0; }

} // namespace

OutputFolder::OutputFolder(const std::string& path)
    : m_fd(::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_fd < 0)
        m_openError = errno;
}

OutputFolder::~OutputFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int OutputFolder::Status(const std::string& name, struct stat& status) const
{
    return ErrorOf(::fstatat(m_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW));
}

int OutputFolder::CreateUnnamed(int& fd) const
{
    // The mode is that of any new file: 0666 less the umask.
    fd = ::openat(m_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return ErrorOf(fd);
}

int OutputFolder::CreateNamed(int& fd, std::string& name) const
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshName();
        fd = ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return ErrorOf(fd);
    }
    return EEXIST;
}

int OutputFolder::Link(int fd, std::string& name) const
{
    // Through /proc any process may link its unnamed file; AT_EMPTY_PATH needs a privilege
    // but works without /proc.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshName();
        int result = ::linkat(AT_FDCWD, self.c_str(), m_fd, name.c_str(), AT_SYMLINK_FOLLOW);
        if (result < 0 && errno == ENOENT)
            result = ::linkat(fd, "", m_fd, name.c_str(), AT_EMPTY_PATH);
        if (result == 0 || errno != EEXIST)
            return ErrorOf(result);
    }
    return EEXIST;
}

int OutputFolder::Rename(const std::string& from, const std::string& to) const
{
    return ErrorOf(::renameat(m_fd, from.c_str(), m_fd, to.c_str()));
}

void OutputFolder::Remove(const std::string& name) const { ::unlinkat(m_fd, name.c_str(), 0); }

} // namespace vembra
