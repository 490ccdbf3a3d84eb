// The folder a report goes into, on Windows: its full path, and names worked within it.
#include "platform/OutputFolder.h"

#include "WideText.h"
#include "platform/FreshName.h"

#include <cerrno>
#include <windows.h>

namespace vembra {

namespace {

int ErrorUnless(BOOL done)
{
    return done ? 0 : LastErrno();
}

} // namespace

OutputFolder::OutputFolder(const std::string& path) : m_path(LongPathOf(path.empty() ? "." : path))
{
    const DWORD attributes = ::GetFileAttributesW(m_path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        m_openError = LastErrno();
    else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        m_openError = ENOTDIR;
    if (!m_path.empty() && m_path.back() != L'\\')
        m_path += L'\\';
}

OutputFolder::~OutputFolder() = default;

FolderRef OutputFolder::Ref() const
{
    return m_path.c_str();
}

int OutputFolder::Status(const std::string& name, EntryStatus& status) const
{
    // No access asked, only attributes; a symbolic link is looked at itself.
    const HANDLE handle =
        ::CreateFileW((m_path + WideOf(name)).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = ::GetFileInformationByHandle(handle, &info);
    const int error = ErrorUnless(known);
    ::CloseHandle(handle);
    if (!known)
        return error;
    status.isFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.isRegular = !status.isFolder && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    status.identity = {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    return 0;
}

int OutputFolder::WriteRefusal(const std::string& name) const
{
    const DWORD attributes = ::GetFileAttributesW((m_path + WideOf(name)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;
}

// Windows has no files without a name; the named temporaries serve instead.
int OutputFolder::CreateUnnamed(FileHandle&) const
{
    return EOPNOTSUPP;
}

int OutputFolder::CreateNamed(FileHandle& file, std::string& name) const
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshName();
        // Shared for deletion, so that an interrupt's clean-up can remove it while it is written.
        const HANDLE handle = ::CreateFileW((m_path + WideOf(name)).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        file = reinterpret_cast<FileHandle>(handle);
        if (handle != INVALID_HANDLE_VALUE)
            return 0;
        if (const int error = LastErrno(); error != EEXIST)
            return error;
    }
    return EEXIST;
}

int OutputFolder::Link(FileHandle, std::string&) const
{
    return EOPNOTSUPP;
}

int OutputFolder::Rename(const std::string& from, const std::string& to) const
{
    return ErrorUnless(::MoveFileExW((m_path + WideOf(from)).c_str(), (m_path + WideOf(to)).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

void OutputFolder::Remove(const std::string& name) const
{
    ::DeleteFileW((m_path + WideOf(name)).c_str());
}

int OutputFolder::Names(std::vector<std::string>& names) const
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((m_path + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastErrno();
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(Utf8Of(name));
    } while (::FindNextFileW(search, &found));
    const int error = ::GetLastError() == ERROR_NO_MORE_FILES ? 0 : LastErrno();
    ::FindClose(search);
    return error;
}

// The new file keeps the attributes and permissions Windows gives it in the folder.
void KeepModeOf(FileHandle, const EntryStatus&)
{
}

// A console control handler runs on a thread of its own, so it may allocate.
void RemoveEntryNow(FolderRef folder, const char* name)
{
    std::wstring path(folder);
    for (const char* c = name; *c != '\0'; ++c)
        path += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    ::DeleteFileW(path.c_str());
}

} // namespace vembra
