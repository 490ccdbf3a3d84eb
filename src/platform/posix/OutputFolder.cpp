// The folder a report goes into, held open as a descriptor: names are worked relative to it.
#include "platform/OutputFolder.h"

#include "ReadOnlyAt.h"
#include "platform/FreshName.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

namespace {

int ErrorOf(int result)
{
    return result < 0 ? errno : 0;
}

/// Creates a file open for writing; file receives it, and the error number is returned.
int OpenInto(FileHandle& file, int fd)
{
    file = fd;
    return ErrorOf(fd);
}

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

FolderRef OutputFolder::Ref() const
{
    return m_fd;
}

int OutputFolder::Status(const std::string& name, EntryStatus& status) const
{
    struct stat st {};
    if (::fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    status.isFolder = S_ISDIR(st.st_mode);
    status.isRegular = S_ISREG(st.st_mode);
    status.identity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    status.mode = static_cast<unsigned>(st.st_mode & 07777);
    status.owner = static_cast<unsigned>(st.st_uid);
    status.group = static_cast<unsigned>(st.st_gid);
    return 0;
}

int OutputFolder::WriteRefusal(const std::string& name) const
{
    return WriteRefusalAt(m_fd, name.c_str());
}

int OutputFolder::CreateUnnamed(FileHandle& file) const
{
    // The mode is that of any new file: 0666 less the umask.
    return OpenInto(file, ::openat(m_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
}

int OutputFolder::CreateNamed(FileHandle& file, std::string& name) const
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshName();
        const int error = OpenInto(file, ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int OutputFolder::Link(FileHandle file, std::string& name) const
{
    // Through /proc any process may link its unnamed file; AT_EMPTY_PATH needs a privilege
    // but works without /proc.
    const int fd = static_cast<int>(file);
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

void OutputFolder::Remove(const std::string& name) const
{
    ::unlinkat(m_fd, name.c_str(), 0);
}

int OutputFolder::Names(std::vector<std::string>& names) const
{
    // A descriptor of its own, since closedir closes the one it reads.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    DIR* const folder = ::fdopendir(fd);
    if (folder == nullptr) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(folder);
    return error;
}

void KeepModeOf(FileHandle file, const EntryStatus& replaced)
{
    if (!replaced.isRegular)
        return;
    const int fd = static_cast<int>(file);
    if (::fchown(fd, replaced.owner, replaced.group) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), replaced.group);
    ::fchmod(fd, replaced.mode);
}

// unlinkat is async-signal-safe.
void RemoveEntryNow(FolderRef folder, const char* name)
{
    ::unlinkat(folder, name, 0);
}

} // namespace vembra
