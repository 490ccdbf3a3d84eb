// The identity of a file, the same under every name it has, and the version of its content.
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

/// What writing a file changes: its size and its modification and change times (in the
/// system's own units). Two versions of one file that differ tell that it was written,
/// truncated or had its times set between them.
struct FileVersion {
    int64_t size = 0;
    int64_t modified = 0;
    int64_t changed = 0;

    bool operator==(const FileVersion&) const = default;
};

} // namespace vembra
