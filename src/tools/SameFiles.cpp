// Inputs that are one file under several names (hard links, symbolic links, ./ spellings).
#include "tools/SameFiles.h"

#include "platform/FileHandle.h"

#include <map>

namespace vembra {

// Looks up each path's identity once and keeps a map from device and inode to the position of that
// file's group, so a later name joins the group its first name opened.
std::vector<std::vector<std::size_t>> GroupSameFiles(const std::vector<std::string>& paths)
{
    std::vector<std::vector<std::size_t>> groups;
    std::map<std::pair<uint64_t, uint64_t>, std::size_t> groupOfFile;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<FileIdentity> identity = IdentityOfPath(paths[i]);
        if (!identity) {
            groups.push_back({i});
            continue;
        }
        // emplace leaves an existing entry alone; groups.size() becomes the index for a new file,
        // whose empty group must then be appended before the push_back below.
        const auto [at, fresh] = groupOfFile.emplace(std::make_pair(identity->device, identity->inode), groups.size());
        if (fresh)
            groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}

} // namespace vembra
