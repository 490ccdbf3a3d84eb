// One pass over a folder's entries with the directory calls of the system, one status each.
#include "app/widgets/FolderScan.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace vembra::app {

namespace {

/// An open folder, closed however the pass ends.
class OpenFolder {
public:
    explicit OpenFolder(const QString& folder) : m_dir(::opendir(QFile::encodeName(folder).constData())) {}
    ~OpenFolder()
    {
        if (m_dir != nullptr)
            ::closedir(m_dir);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return m_dir != nullptr; }
    int fd() const { return ::dirfd(m_dir); }
    /// The next entry other than "." and "..", or nullptr at the end.
    const dirent* next()
    {
        while (const dirent* entry = ::readdir(m_dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                return entry;
        return nullptr;
    }

private:
    DIR* m_dir;
};

std::int64_t nanosecondsOf(const struct timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

/// The quiet time before a reading after which a folder's modification time tells every change.
constexpr std::int64_t kQuietNs = 2'000'000'000;

std::int64_t millisecondsOf(const struct timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

FolderEntry entryOf(int folderFd, const char* name)
{
    FolderEntry entry;
    entry.name = QFile::decodeName(name);
    struct stat status {};
    if (::fstatat(folderFd, name, &status, 0) == 0) {
        entry.isFolder = S_ISDIR(status.st_mode);
        entry.size = entry.isFolder ? 0 : static_cast<std::int64_t>(status.st_size);
    } else if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return entry; // gone since the directory pass
    }
    entry.modifiedMs = millisecondsOf(status.st_mtim);
    entry.hasTime = true;
    return entry;
}

bool isFolderEntry(int folderFd, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return ::fstatat(folderFd, entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

FolderListing scanFolder(const QString& folder)
{
    FolderListing listing;
    OpenFolder dir(folder);
    if (!dir.isOpen()) {
        listing.readError = QString::fromLocal8Bit(std::strerror(errno));
        return listing;
    }
    while (const dirent* entry = dir.next())
        listing.entries.push_back(entryOf(dir.fd(), entry->d_name));
    return listing;
}

bool holdsSubfolder(const QString& folder)
{
    OpenFolder dir(folder);
    if (!dir.isOpen())
        return false;
    while (const dirent* entry = dir.next())
        if (isFolderEntry(dir.fd(), *entry))
            return true;
    return false;
}

bool SubfolderProbe::holds(const QString& folder)
{
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0) {
        m_answers.remove(folder);
        return false;
    }
    const std::int64_t modified = nanosecondsOf(status.st_mtim);
    const auto known = m_answers.constFind(folder);
    if (known != m_answers.cend() && known->device == status.st_dev && known->inode == status.st_ino &&
        known->modifiedNs == modified)
        return known->holds;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool answer = holdsSubfolder(folder);
    if (nanosecondsOf(now) - modified >= kQuietNs)
        m_answers.insert(folder, Answer{status.st_dev, status.st_ino, modified, answer});
    else
        m_answers.remove(folder);
    return answer;
}

} // namespace vembra::app
