// Creating a folder together with its missing parents.
#include "tools/Folders.h"

#include "platform/FileSystemPath.h"
#include "tools/Paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vembra {

std::string CreateFolderWithParents(const std::string& folder)
{
    const std::string target = StripTrailingBackslashes(folder);
    // A root folder strips to nothing and counts as existing, and so does an empty argument.
    if (target.empty())
        return {};
    const std::filesystem::path path = FileSystemPath(target);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        return error.message();
    // No error alone is not taken as proof: a path that names something else is reported as
    // ENOTDIR.
    if (!std::filesystem::is_directory(path))
        return std::strerror(ENOTDIR);
    return {};
}

} // namespace vembra
