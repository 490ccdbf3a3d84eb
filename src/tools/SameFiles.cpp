// Inputs that are one file under several names (hard links, symbolic links, ./ spellings).
#include "tools/SameFiles.h"

#include <map>
#include <sys/stat.h>
#include <utility>

namespace vembra {

std::vector<std::vector<std::size_t>> GroupSameFiles(const std::vector<std::string>& paths)
{
    std::vector<std::vector<std::size_t>> groups;
    std::map<std::pair<dev_t, ino_t>, std::size_t> groupOfFile;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        struct stat st {};
        if (::stat(paths[i].c_str(), &st) != 0) {
            groups.push_back({i});
            continue;
        }
        const auto [at, fresh] = groupOfFile.emplace(std::make_pair(st.st_dev, st.st_ino), groups.size());
        if (fresh)
            groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}

} // namespace vembra
