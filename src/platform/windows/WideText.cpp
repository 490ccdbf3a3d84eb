// Texts between the program's UTF-8 and the UTF-16 of the Windows API, and its error codes.
#include "WideText.h"

#include <cerrno>
#include <windows.h>

namespace vembra {

std::wstring WideOf(const std::string& text)
{
    // The conversion call reports failure for a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // A call without a buffer only measures. As the size is passed explicitly, no terminating null
    // is counted: the two bytes of "é" give a length of 1, and the second call fills exactly that.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8Of(const std::wstring& text)
{
    // As in WideOf, a length of 0 would be an error to the API.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring LongPathOf(const std::string& name)
{
    const std::wstring wide = WideOf(name.empty() ? std::string(".") : name);
    // A name that already has the prefix is returned untouched, so a second pass through here
    // doesn't prefix it twice.
    if (wide.rfind(L"\\\\?\\", 0) == 0)
        return wide;
    // The measuring call counts the terminating null and the filling call does not, so the resize
    // below cuts it off: "C:\a" measures 5 and ends as 4 characters.
    const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return wide;
    std::wstring full(length, L'\0');
    full.resize(::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr));
    // A share swaps its two leading backslashes for the prefix: "\\host\data" becomes
    // "\\?\UNC\host\data".
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

int ErrnoOf(unsigned long windowsError)
{
    switch (windowsError) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    // OutputFolder::CreateNamed tries another name only on EEXIST, so both codes for a name
    // already taken must arrive there as that value.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_SUPPORTED:
        return EOPNOTSUPP;
    default:
        return EIO;
    }
}

int LastErrno()
{
    // The thread's last error is overwritten by later API calls, so callers take this before they
    // close a handle.
    return ErrnoOf(::GetLastError());
}

} // namespace vembra
