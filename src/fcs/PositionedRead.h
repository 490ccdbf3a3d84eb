// How the reader fetches bytes of its open file: the system's positioned read, or another.
#pragma once

#include "platform/FileHandle.h"

#include <cstdint>

namespace vembra {

/// Reads bytes of an open file at an absolute offset. The reader fetches every byte through
/// one of these, so that a file that changes under it can be stood in for.
class PositionedRead {
public:
    virtual ~PositionedRead() = default;
    /// Reads up to count bytes of file at offset into into; returns how many arrived,
    /// fewer than count only at the end of the file or on an error.
    virtual int64_t ReadAt(FileHandle file, unsigned char* into, int64_t count, int64_t offset) = 0;
};

/// The system's positioned read (vembra::ReadAt), resumed after interruptions and partial reads.
PositionedRead& SystemRead();

} // namespace vembra
