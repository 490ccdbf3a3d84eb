// Whether an existing file may be written, judged as the desktop does.
#pragma once

#include <string>

namespace vembra {

/// A file name in folder (AT_FDCWD for the current folder) that exists but may not be
/// written: no write permission, or no write bit at all, since a read-only file stays
/// read-only for the superuser too, as on the desktop. False when there is no such file.
bool IsReadOnlyFile(int folder, const std::string& name);

} // namespace vembra
