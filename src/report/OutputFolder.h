// The folder a report goes into, held open so that the work follows the folder if it moves.
#pragma once

#include <string>
#include <sys/stat.h>

namespace vembra {

/// A folder opened once and then worked in by names relative to it, so that a file created
/// in it lands in it even when the folder is renamed meanwhile. Every operation returns 0
/// or the system's error number.
class OutputFolder {
public:
    /// Opens the folder at path (the current folder when path is empty).
    explicit OutputFolder(const std::string& path);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    /// 0 when the folder is open, otherwise why it could not be opened.
    int OpenError() const { return m_openError; }
    /// The open folder's descriptor.
    int Fd() const { return m_fd; }
    /// The status of the entry name, a symbolic link itself rather than what it points to.
    int Status(const std::string& name, struct stat& status) const;
    /// A new file open for writing that has no name yet (fd receives it).
    int CreateUnnamed(int& fd) const;
    /// A new file open for writing under a fresh short name, which name receives.
    int CreateNamed(int& fd, std::string& name) const;
    /// Gives the unnamed file open as fd a fresh short name, which name receives.
    int Link(int fd, std::string& name) const;
    /// Renames from to to, replacing to.
    int Rename(const std::string& from, const std::string& to) const;
    /// Removes the entry name.
    void Remove(const std::string& name) const;

private:
    int m_fd = -1;
    int m_openError = 0;
};

} // namespace vembra
