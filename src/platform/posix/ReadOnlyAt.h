// Whether an entry of an open folder may be written, for the POSIX implementations.
#pragma once

namespace vembra {

/// The test of IsReadOnlyFile for the entry name of the folder open as folder (AT_FDCWD for
/// the current folder): 0 when it may be written or does not exist, otherwise why not
/// (EROFS on a read-only file system, EACCES without permission or write bit).
int WriteRefusalAt(int folder, const char* name);

} // namespace vembra
