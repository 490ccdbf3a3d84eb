// Opening a data file for reading with no other reader beside it.
#pragma once

#include "platform/FileHandle.h"

#include <cstdint>
#include <string>

namespace vembra {

/// Why an exclusive open failed.
enum class OpenRefusal { None, NotRegular, InUse, System };

/// What OpenExclusive gives: the file and its size, or the refusal and the error number.
struct ExclusiveFile {
    FileHandle file = kNoFile;
    int64_t size = 0;
    OpenRefusal refusal = OpenRefusal::None;
    int error = 0; ///< the error number when refusal is System
};

/// Opens the regular file at path for reading so that no other reader opens it while it is
/// open: an exclusive lock on POSIX (writers are not kept out), no sharing on Windows. The
/// open never blocks, so that a FIFO without a writer is refused at once.
ExclusiveFile OpenExclusive(const std::string& path);

} // namespace vembra
