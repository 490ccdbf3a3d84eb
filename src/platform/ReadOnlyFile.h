// Whether an existing file may be written: it needs write permission and a write bit.
#pragma once

#include <string>

namespace vembra {

/// A file at path that exists but may not be written: no write permission, or no write
/// bit at all (the read-only attribute on Windows). A file without a write bit counts as
/// read-only for the superuser too, whom permissions do not stop, so that a report or
/// settings file its owner marked read-only is never overwritten. False when there is no
/// such file.
bool IsReadOnlyFile(const std::string& path);

} // namespace vembra
