// Whether an entry of an open folder may be written, for the POSIX implementations.
#pragma once

namespace vembra {

/// The test of IsReadOnlyFile for the entry name of the folder open as folder (AT_FDCWD for
/// the current folder).
bool IsReadOnlyAt(int folder, const char* name);

} // namespace vembra
