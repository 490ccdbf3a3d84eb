// Opening a data file for reading beside other readers: a handle that shares reading only.
#include "platform/OpenForReading.h"

#include "WideText.h"

#include <windows.h>

namespace vembra {

namespace {

ReadableFile Refused(OpenRefusal refusal, int error)
{
    return {kNoFile, 0, refusal, error};
}

/// Why an open of path failed with error: a folder is not a regular file, as on POSIX,
/// and a file another program holds is in use.
ReadableFile RefusalOf(const std::wstring& path, DWORD error)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return Refused(OpenRefusal::InUse, 0);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Refused(OpenRefusal::NotRegular, 0);
    return Refused(OpenRefusal::System, ErrnoOf(error));
}

} // namespace

ReadableFile OpenForReading(const std::string& path)
{
    const std::wstring name = LongPathOf(path);
    // Read sharing only: other readers open the file meanwhile, writers are refused, and a
    // file another program holds open for writing is refused here.
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return RefusalOf(name, ::GetLastError());
    LARGE_INTEGER size{};
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return Refused(OpenRefusal::NotRegular, 0);
    }
    if (!::GetFileSizeEx(handle, &size)) {
        const int error = LastErrno();
        ::CloseHandle(handle);
        return Refused(OpenRefusal::System, error);
    }
    return {reinterpret_cast<FileHandle>(handle), size.QuadPart, OpenRefusal::None, 0};
}

} // namespace vembra
