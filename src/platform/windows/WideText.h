// Texts between the program's UTF-8 and the UTF-16 of the Windows API, and its error codes.
#pragma once

#include <string>

namespace vembra {

/// text, UTF-8, as UTF-16 (invalid bytes become U+FFFD).
std::wstring WideOf(const std::string& text);

/// text, UTF-16, as UTF-8.
std::string Utf8Of(const std::wstring& text);

/// The full path of the UTF-8 name with the "\\?\" prefix ("\\?\UNC\" for a share), so that
/// names longer than MAX_PATH open too; "/" becomes "\" and "." and ".." are resolved first,
/// as the prefix turns that off.
std::wstring LongPathOf(const std::string& name);

/// The errno value (EACCES, ENOENT, ...) nearest to a Windows error code, so that messages
/// read as they do on POSIX.
int ErrnoOf(unsigned long windowsError);

/// ErrnoOf(GetLastError()).
int LastErrno();

} // namespace vembra
