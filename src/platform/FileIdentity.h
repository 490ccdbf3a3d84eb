// The identity of a file: the same under every name it has.
#pragma once

#include <cstdint>

namespace vembra {

/// A file's device and inode (on Windows its volume serial number and file index): two
/// names (hard links included) with equal identities are the same file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

} // namespace vembra
