// Standard input copied to a file, since the reader seeks in what it reads.
#pragma once

#include <string>

namespace vembra::cli {

/// A temporary file holding all of standard input; removed when the object ends.
class SpooledInput {
public:
    SpooledInput() = default;
    ~SpooledInput();
    SpooledInput(const SpooledInput&) = delete;
    SpooledInput& operator=(const SpooledInput&) = delete;

    /// Copies standard input to its end into a new temporary file; throws VembraError
    /// saying why when the file cannot be created or written.
    void Spool();
    /// The temporary file; empty before Spool.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace vembra::cli
