// A report file that appears under its name only when it has been written.
#include "report/ReportFile.h"

#include "tools/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

namespace {

std::string Reason() { return std::strerror(errno); }

/// The mode a newly created file gets under the process's umask. The umask is read from
/// /proc rather than set and restored, which would race with other threads creating files.
mode_t CreationMode()
{
    static const mode_t mode = [] {
        mode_t mask = 022;
        if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            unsigned value = 0;
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "Umask: %o", &value) == 1)
                    mask = static_cast<mode_t>(value);
            std::fclose(status);
        }
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

} // namespace

ReportFile::ReportFile(std::string path) : m_path(std::move(path))
{
    m_temporary = m_path + ".partial-XXXXXX";
    m_fd = ::mkstemp(m_temporary.data());
    if (m_fd < 0)
        throw WriteError("Cannot create " + m_path + ": " + Reason());
    ::fchmod(m_fd, CreationMode());
    m_output = std::make_unique<FdOutput>(m_fd, m_path);
}

ReportFile::~ReportFile()
{
    if (m_fd >= 0)
        Discard();
}

void ReportFile::Discard()
{
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.c_str());
}

void ReportFile::Commit()
{
    try {
        m_output->Flush();
    } catch (...) {
        Discard();
        throw;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const std::string reason = Reason();
        ::unlink(m_temporary.c_str());
        throw WriteError("Cannot write " + m_path + ": " + reason);
    }
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        const std::string reason = Reason();
        ::unlink(m_temporary.c_str());
        throw WriteError("Cannot write " + m_path + ": " + reason);
    }
}

} // namespace vembra
