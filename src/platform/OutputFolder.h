// The folder a report goes into, held open so that the work follows the folder if it moves.
#pragma once

#include "platform/FileHandle.h"

#include <string>
#include <vector>

namespace vembra {

/// How a folder is named to the interrupt's clean-up: a descriptor on POSIX, the folder's
/// full path (UTF-16, alive while its OutputFolder is) on Windows.
#ifdef _WIN32
using FolderRef = const wchar_t*;
#else
using FolderRef = int;
#endif

/// What the system tells of an entry of a folder (a symbolic link itself, not its target).
struct EntryStatus {
    bool isFolder = false;
    bool isRegular = false;
    FileIdentity identity;
    unsigned mode = 0;  ///< POSIX permission bits; 0 on Windows
    unsigned owner = 0; ///< POSIX owner and group
    unsigned group = 0;
};

/// A folder opened once and then worked in by names relative to it, so that a file created
/// in it lands in it even when the folder is renamed meanwhile (on POSIX; Windows keeps the
/// folder's full path). Every operation returns 0 or the error number.
class OutputFolder {
public:
    /// Opens the folder at path (the current folder when path is empty).
    explicit OutputFolder(const std::string& path);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    /// 0 when the folder is open, otherwise why it could not be opened.
    int OpenError() const { return m_openError; }
    /// The folder as the interrupt's clean-up names it.
    FolderRef Ref() const;
    /// The status of the entry name.
    int Status(const std::string& name, EntryStatus& status) const;
    /// 0 when the entry name may be written (or does not exist), otherwise why not: EROFS on
    /// a read-only file system, EACCES for a read-only file (IsReadOnlyFile).
    int WriteRefusal(const std::string& name) const;
    /// A new file open for writing that has no name yet (file receives it); EOPNOTSUPP,
    /// EISDIR or EINVAL where the file system has no such files.
    int CreateUnnamed(FileHandle& file) const;
    /// A new file open for writing under a fresh short hidden name, which name receives.
    int CreateNamed(FileHandle& file, std::string& name) const;
    /// Gives the unnamed file a fresh short name, which name receives.
    int Link(FileHandle file, std::string& name) const;
    /// Renames from to to, replacing to.
    int Rename(const std::string& from, const std::string& to) const;
    /// Removes the entry name.
    void Remove(const std::string& name) const;
    /// The names of the folder's entries, "." and ".." left out, into names.
    int Names(std::vector<std::string>& names) const;

private:
#ifdef _WIN32
    std::wstring m_path; // full, with the long-path prefix
#else
    int m_fd = -1;
#endif
    int m_openError = 0;
};

/// Gives the new file the mode of the report it replaces (status of that report) and,
/// where the process may change them, its owner and group; nothing on Windows.
void KeepModeOf(FileHandle file, const EntryStatus& replaced);

/// Removes the entry name of folder: safe in a signal handler or a console control handler.
void RemoveEntryNow(FolderRef folder, const char* name);

} // namespace vembra
