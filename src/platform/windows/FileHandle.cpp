// An open file of the system and the plain operations on it: Windows handles.
#include "platform/FileHandle.h"

#include "WideText.h"

#include <algorithm>
#include <cerrno>
#include <windows.h>

namespace vembra {

namespace {

HANDLE HandleOf(FileHandle file)
{
    return reinterpret_cast<HANDLE>(file);
}

/// The largest piece one ReadFile or WriteFile call is given.
constexpr int64_t kLargestPiece = int64_t{1} << 30;

FileIdentity IdentityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        return {};
    // The 64-bit file index comes in two halves: high 1 and low 2 give 4294967298. The widening to
    // uint64_t must come before the shift, since a DWORD has only 32 bits.
    return {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

} // namespace

int ReadAtChecked(FileHandle file, unsigned char* into, int64_t count, int64_t offset, int64_t& got)
{
    got = 0;
    while (got < count) {
        OVERLAPPED at{};
        // Each call carries its own position, split into 32-bit halves: 5 GiB (5368709120) gives
        // OffsetHigh 1 and Offset 1073741824.
        const auto position = static_cast<uint64_t>(offset + got);
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD piece = 0;
        // ReadFile counts in a DWORD, so a larger request goes in pieces: 3 GiB take at least
        // three calls. The minimum is taken in 64 bits, before the cast could cut the count short.
        const auto wanted = static_cast<DWORD>(std::min(count - got, kLargestPiece));
        // A read that starts at or past the end may fail with ERROR_HANDLE_EOF. That counts as
        // success, and got keeps what earlier pieces brought.
        if (!::ReadFile(HandleOf(file), into + got, wanted, &piece, &at))
            return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : LastErrno();
        if (piece == 0)
            break;
        got += piece;
    }
    return 0;
}

int WriteAll(FileHandle file, const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD done = 0;
        const auto piece = static_cast<DWORD>(std::min<uint64_t>(size, kLargestPiece));
        if (!::WriteFile(HandleOf(file), data, piece, &done, nullptr))
            return LastErrno();
        // Success without progress would loop forever, so it ends as a full disk, as on POSIX.
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= done;
    }
    return 0;
}

int CloseFile(FileHandle file)
{
    return ::CloseHandle(HandleOf(file)) ? 0 : LastErrno();
}

int CreateNewFile(const std::string& path)
{
    // CREATE_NEW fails when the name exists, so no existing file is touched. The share mode 0
    // lasts only until the handle is closed below.
    const HANDLE handle = ::CreateFileW(LongPathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    ::CloseHandle(handle);
    return 0;
}

int OpenForWriting(const std::string& path, FileHandle& file)
{
    // Others may open the file for reading meanwhile, but not for writing. TRUNCATE_EXISTING
    // empties the file and fails when there is none; it needs GENERIC_WRITE.
    const HANDLE handle = ::CreateFileW(LongPathOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    file = reinterpret_cast<FileHandle>(handle);
    return 0;
}

FileHandle StandardOutput()
{
    return reinterpret_cast<FileHandle>(::GetStdHandle(STD_OUTPUT_HANDLE));
}

FileIdentity IdentityOf(FileHandle file)
{
    return IdentityOfHandle(HandleOf(file));
}

FileVersion VersionOf(FileHandle file)
{
    FILE_BASIC_INFO times{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandleEx(HandleOf(file), FileBasicInfo, &times, sizeof times) ||
        !::GetFileSizeEx(HandleOf(file), &size))
        return {};
    // These times count 100 ns steps, not the nanoseconds of the POSIX version, so they serve for
    // comparison with each other only.
    return {size.QuadPart, times.LastWriteTime.QuadPart, times.ChangeTime.QuadPart};
}

// FILE_FLAG_BACKUP_SEMANTICS lets the open succeed on folders too, and symbolic links are followed
// to their target.
std::optional<FileIdentity> IdentityOfPath(const std::string& path)
{
    // No access asked, only attributes: this open is refused by no other holder of the file.
    const HANDLE handle =
        ::CreateFileW(LongPathOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const FileIdentity identity = IdentityOfHandle(handle);
    ::CloseHandle(handle);
    return identity;
}

} // namespace vembra
