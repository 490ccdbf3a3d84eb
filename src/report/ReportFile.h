// A report file that appears under its name only when it has been written.
#pragma once

#include "report/ReportOutput.h"

#include <memory>
#include <string>

namespace vembra {

/// Writes to a temporary file in the report's folder and renames it over the final name
/// on Commit, so that a failure leaves no partial report and keeps an earlier one.
/// Without Commit the temporary file is removed.
class ReportFile {
public:
    /// Creates the temporary file; throws WriteError naming the report when it cannot.
    explicit ReportFile(std::string path);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    /// Where the report's bytes go.
    ReportOutput& Output() { return *m_output; }
    /// Flushes, closes and renames the file to its final name; throws WriteError.
    void Commit();
    /// The final name.
    const std::string& Path() const { return m_path; }

private:
    void Discard();

    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
    std::unique_ptr<FdOutput> m_output;
};

} // namespace vembra
