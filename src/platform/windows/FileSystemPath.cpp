// File names as the program holds them (UTF-8) and as std::filesystem takes them (UTF-16).
#include "platform/FileSystemPath.h"

namespace vembra {

std::filesystem::path FileSystemPath(const std::string& name)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

std::string NameOfPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

} // namespace vembra
