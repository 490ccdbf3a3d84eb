// Temporary folders and files for tests, removed when the test ends.
#include "support/TempFiles.h"

#include "fcswrite/FcsWriter.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

std::filesystem::path SamplesDir()
{
    const std::filesystem::path dir = VEMBRA_SAMPLES_DIR;
    return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

} // namespace vembra::test
