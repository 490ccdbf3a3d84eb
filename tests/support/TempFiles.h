// Temporary folders and files for tests, removed when the test ends.
#pragma once

#include "fcs/MessageSink.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vembra::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    /// Writes bytes to name inside the folder and returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    /// The whole content of a file.
    static std::string Read(const std::string& path);

private:
    std::filesystem::path m_path;
};

/// The bytes of the files directly in folder; entries that cannot be read count 0.
int64_t FolderBytes(const std::filesystem::path& folder);

/// A message sink that keeps every message.
class RecordingSink : public MessageSink {
public:
    void Message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

/// This process's copy of the real-instrument samples, made at the first call and removed
/// when the process ends, or empty when the shared folder is not there: what other programs
/// do with the shared samples meanwhile cannot reach the tests.
std::filesystem::path SamplesDir();

} // namespace vembra::test
