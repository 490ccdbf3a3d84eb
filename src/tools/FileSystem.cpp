// The file-system calls of batch runs: folder walks, modification times and spool files.
#include "tools/FileSystem.h"

#include "platform/FileHandle.h"
#include "platform/FileSystemPath.h"
#include "platform/FreshName.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace vembra {

namespace fs = std::filesystem;

namespace {

/// One entry of a folder as the walk decides it.
struct FolderEntry {
    std::string name;
    bool folder = false; ///< a folder to walk into (a followed link to one included)
    bool link = false;   ///< reached through a symbolic link
};

/// What an entry that is neither a folder nor a regular file is, as a user calls it.
std::string WhyNoFile(const fs::directory_entry& entry)
{
    std::error_code ignored;
    switch (entry.status(ignored).type()) {
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    case fs::file_type::not_found:
        return "a symbolic link to nothing";
    default:
        return "not a regular file";
    }
}

class Walker {
public:
    explicit Walker(const FolderWalkOptions& options) : m_options(options) {}

    FolderWalk Walk(const fs::path& folder)
    {
        Visit(folder, "");
        return std::move(m_walk);
    }

private:
    void Visit(const fs::path& folder, const std::string& relative)
    {
        std::vector<FolderEntry> entries;
        if (!ReadEntries(folder, entries))
            return;
        m_ancestors.push_back(folder);
        for (const FolderEntry& entry : entries) {
            const fs::path path = folder / FileSystemPath(entry.name);
            const std::string inner = relative.empty() ? entry.name : relative + "/" + entry.name;
            if (!entry.folder)
                m_walk.files.push_back({NameOfPath(path), relative});
            else if (!entry.link || !IsLoop(path))
                Visit(path, inner);
        }
        m_ancestors.pop_back();
    }

    /// The folder's entries in name order, those the options leave out already dropped.
    bool ReadEntries(const fs::path& folder, std::vector<FolderEntry>& entries)
    {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            const bool link = it->is_symlink(ignored);
            const bool folderEntry = it->is_directory(ignored); // follows a link
            if (folderEntry && (!m_options.recursive || (link && !m_options.followLinks)))
                continue;
            if (!folderEntry && !it->is_regular_file(ignored)) {
                m_walk.leftOut.push_back({NameOfPath(it->path()), WhyNoFile(*it)});
                continue; // nothing to convert
            }
            entries.push_back({NameOfPath(it->path().filename()), folderEntry, link});
        }
        if (error) {
            m_walk.unreadable.push_back(NameOfPath(folder) + ": cannot read folder: " + error.message());
            return false;
        }
        std::sort(entries.begin(), entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        return true;
    }

    /// A link that leads to a folder the walk is already inside: told, not followed.
    bool IsLoop(const fs::path& link)
    {
        for (const fs::path& ancestor : m_ancestors) {
            std::error_code error;
            if (fs::equivalent(link, ancestor, error)) {
                m_walk.loops.push_back(NameOfPath(link) + ": symbolic link loop, not followed");
                return true;
            }
        }
        return false;
    }

    const FolderWalkOptions& m_options;
    std::vector<fs::path> m_ancestors;
    FolderWalk m_walk;
};

} // namespace

FolderWalk WalkFolder(const std::string& folder, const FolderWalkOptions& options)
{
    return Walker(options).Walk(FileSystemPath(folder));
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(FileSystemPath(path), error);
}

int64_t FileBytes(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(FileSystemPath(path), error);
    return error ? 0 : static_cast<int64_t>(std::min<std::uintmax_t>(bytes, INT64_MAX));
}

bool IsNewerThan(const std::string& report, const std::string& input)
{
    std::error_code reportError;
    std::error_code inputError;
    const fs::path reportPath = FileSystemPath(report);
    const fs::file_time_type written = fs::last_write_time(reportPath, reportError);
    const fs::file_time_type modified = fs::last_write_time(FileSystemPath(input), inputError);
    return !reportError && !inputError && written > modified && fs::is_regular_file(reportPath, reportError);
}

bool MakeOlderThan(const std::string& output, const std::string& input)
{
    // Two seconds, the coarsest step a file system keeps times in (FAT's), so that rounding
    // the time set cannot bring it level with the input's.
    constexpr std::chrono::seconds kBefore{2};
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(FileSystemPath(input), error);
    if (!error)
        fs::last_write_time(FileSystemPath(output), modified - kBefore, error);
    return !error;
}

std::string CreateSpoolFile(const std::string& stem, std::string& reason)
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error) {
        reason = error.message();
        return {};
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = NameOfPath(folder / FileSystemPath(FreshName(stem)));
        const int created = CreateNewFile(path);
        if (created == 0)
            return path;
        if (created != EEXIST) {
            reason = std::strerror(created);
            return {};
        }
    }
    reason = std::strerror(EEXIST);
    return {};
}

} // namespace vembra
