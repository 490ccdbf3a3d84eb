// Creating a folder together with its missing parents.
#include "tools/Folders.h"

#include "tools/Paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vembra {

std::string CreateFolderWithParents(const std::string& folder)
{
    const std::string target = StripTrailingBackslashes(folder);
    if (target.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error)
        return error.message();
    if (!std::filesystem::is_directory(target))
        return std::strerror(ENOTDIR);
    return {};
}

} // namespace vembra
