// File names as the program holds them and as std::filesystem takes them: the same bytes.
#include "platform/FileSystemPath.h"

namespace vembra {

std::filesystem::path FileSystemPath(const std::string& name)
{
    return std::filesystem::path(name);
}

std::string NameOfPath(const std::filesystem::path& path)
{
    return path.string();
}

} // namespace vembra
