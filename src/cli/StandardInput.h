// Standard input copied to a file, since the reader seeks in what it reads.
#pragma once

#include "platform/OutputFolder.h"

#include <memory>
#include <string>

namespace vembra::cli {

/// Removes from the temporary folder the copies of standard input that runs which no longer
/// exist left there (killed by SIGKILL, which no handler sees).
void RemoveLeftoverCopies();

/// A temporary file holding all of standard input; removed when the object ends, or by
/// a signal that interrupts the program (RemoveTemporariesOnInterrupt).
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
    /// Creates the temporary file and remembers it for a signal's removal, with the
    /// signals held between the two.
    void CreateRemembered();

    std::string m_path;
    std::unique_ptr<OutputFolder> m_folder; ///< the temporary folder, for a signal's removal
    int m_ticket = -1;
};

} // namespace vembra::cli
