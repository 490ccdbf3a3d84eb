// Temporary folders and files for tests, removed when the test ends.
#include "support/TempFiles.h"

#include "fcswrite/FcsWriter.h"

#include "platform/FileSystemPath.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#endif

namespace vembra::test {

TempDir::TempDir()
{
    // A fresh name, as mkdtemp makes it: create_directory fails on one that exists.
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("vembra-test-" + std::to_string(random() % 1000000000000u));
        if (std::filesystem::create_directory(path)) {
            m_path = path;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = NameOfPath(m_path / FileSystemPath(name));
    fcswrite::WriteFile(path, bytes);
    return path;
}

std::string TempDir::Read(const std::string& path)
{
    std::ifstream in(FileSystemPath(path), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

int64_t FolderBytes(const std::filesystem::path& folder)
{
    int64_t bytes = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        bytes += static_cast<int64_t>(entry.file_size(ignored));
    return bytes;
}

namespace {

// The descriptor stays open, and so the lock held, until the process ends. Under Wine the
// samples are opened without sharing but without flock, so readers of Linux builds do not
// stand in the way; the tests of one build take turns through ctest's RESOURCE_LOCK.
void holdSamplesLock()
{
#ifndef _WIN32
    static const int fd = [] {
        const std::string path = (std::filesystem::temp_directory_path() / "vembra-fcs-samples.lock").string();
        const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (opened < 0 || ::flock(opened, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + path);
        return opened;
    }();
    (void)fd;
#endif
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
