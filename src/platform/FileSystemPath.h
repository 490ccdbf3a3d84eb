// File names as the program holds them (UTF-8 bytes) and as std::filesystem takes them.
#pragma once

#include <filesystem>
#include <string>

namespace vembra {

/// The path a UTF-8 name stands for: on POSIX its bytes as they are, on Windows decoded
/// from UTF-8 (never through the ANSI code page).
std::filesystem::path FileSystemPath(const std::string& name);

/// The name of a path as UTF-8 bytes: the inverse of FileSystemPath.
std::string NameOfPath(const std::filesystem::path& path);

} // namespace vembra
