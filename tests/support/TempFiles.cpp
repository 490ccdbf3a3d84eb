// Temporary folders and files for tests, removed when the test ends.
#include "support/TempFiles.h"

#include "fcswrite/FcsWriter.h"

#include "platform/FileSystemPath.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vembra::test {

TempDir::TempDir()
{
    // A fresh name, as mkdtemp makes it: create_directory fails on one that exists.
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("vembra-test-" + std::to_string(random() % 1000000000000u));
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

std::filesystem::path SamplesDir()
{
    static const std::filesystem::path copy = []() -> std::filesystem::path {
        const std::filesystem::path shared = VEMBRA_SAMPLES_DIR;
        if (!std::filesystem::is_directory(shared))
            return {};
        static const TempDir dir; // removed when the process ends
        const std::filesystem::path samples = dir.Path() / "fcs-samples";
        std::filesystem::copy(shared, samples, std::filesystem::copy_options::recursive);
        // The shared folder may come without write bits; the copy must be removable.
        std::filesystem::permissions(samples, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        return samples;
    }();
    return copy;
}

} // namespace vembra::test
