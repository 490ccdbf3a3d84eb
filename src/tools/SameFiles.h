// Inputs that are one file under several names (hard links, symbolic links, ./ spellings).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vembra {

/// The indexes of paths grouped by the file they name (device and inode, links followed):
/// one group per file, in the order of each file's first name, each group's indexes
/// ascending. A path that cannot be queried is a group of its own.
std::vector<std::vector<std::size_t>> GroupSameFiles(const std::vector<std::string>& paths);

} // namespace vembra
