// Temporary folders and files for tests, removed when the test ends.
#include "support/TempFiles.h"

#include "fcswrite/FcsWriter.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>

namespace vembra::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vembra-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = (m_path / name).string();
    fcswrite::WriteFile(path, bytes);
    return path;
}

std::string TempDir::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

namespace {

// The descriptor stays open, and so the lock held, until the process ends.
void holdSamplesLock()
{
    static const int fd = [] {
        const std::string path = (std::filesystem::temp_directory_path() / "vembra-fcs-samples.lock").string();
        const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (opened < 0 || ::flock(opened, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + path);
        return opened;
    }();
    (void)fd;
}

} // namespace

std::filesystem::path SamplesDir()
{
    const std::filesystem::path dir = VEMBRA_SAMPLES_DIR;
    if (!std::filesystem::is_directory(dir))
        return {};
    holdSamplesLock();
    return dir;
}

} // namespace vembra::test
