// Opening a data file for reading beside any number of other readers.
#pragma once

#include "platform/FileHandle.h"

#include <cstdint>
#include <string>

namespace vembra {

/// Why an open for reading failed.
enum class OpenRefusal { None, NotRegular, InUse, System };

/// What OpenForReading gives: the file and its size, or the refusal and the error number.
struct ReadableFile {
    FileHandle file = kNoFile;
    int64_t size = 0;
    OpenRefusal refusal = OpenRefusal::None;
    int error = 0; ///< the error number when refusal is System
};

/// Opens the regular file at path for reading, shared with other readers (runs, the viewer,
/// other programs) and refused while a program holds it for writing: a shared lock on POSIX,
/// which an exclusive lock refuses (writers that take no lock are not kept out); read
/// sharing only on Windows, which refuses writers meanwhile. The open never blocks, so that
/// a FIFO without a writer is refused at once.
ReadableFile OpenForReading(const std::string& path);

} // namespace vembra
