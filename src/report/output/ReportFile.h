// A report file that appears under its name only when it has been written.
#pragma once

#include "platform/FileIdentity.h"
#include "platform/OutputFolder.h"
#include "report/output/ReportOutput.h"

#include <memory>
#include <optional>
#include <string>

namespace vembra {

/// Writes to a temporary file in the report's folder and renames it over the final name
/// on Commit, so that a failure leaves no partial report and keeps an earlier one. The
/// temporary has no name where the file system allows it (nothing is left behind even by a
/// crash), otherwise a short hidden one that an interrupting signal removes (and, after a
/// kill, the first ReportFile of a later run in that folder: RemoveLeftoverReportsOnce). The folder is
/// held open, so the report lands in it even when it is renamed during the conversion.
/// Without Commit the temporary file is removed.
class ReportFile {
public:
    /// Checks that the report may be created and creates its temporary file. Throws
    /// WriteError naming the report when the folder cannot be opened or written, or the
    /// name is a folder, a read-only file or the input file itself (input: the open data
    /// file's identity, to be kept from being replaced by its own report).
    explicit ReportFile(std::string path, std::optional<FileIdentity> input = std::nullopt);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    /// Where the report's bytes go.
    ReportOutput& Output() { return *m_output; }
    /// Flushes, closes and renames the file to its final name, giving it the mode (and,
    /// where the process may, the owner) of the report it replaces; throws WriteError.
    void Commit();
    /// The final name.
    const std::string& Path() const { return m_path; }

    /// Whether temporaries may be files without a name where the file system offers them
    /// (the default). Tests turn it off to exercise the named temporaries of the others.
    static void AllowUnnamedTemporaries(bool allowed);

private:
    bool CheckReplaceable(EntryStatus& existing) const;
    void CreateTemporary();
    void NameTemporary();
    void Discard();
    [[noreturn]] void Fail(const char* action, int error) const;

    std::string m_path;
    OutputFolder m_folder;
    std::string m_name;
    std::optional<FileIdentity> m_input;
    FileHandle m_fd = kNoFile;
    std::string m_temporary; // the temporary's name in the folder; empty while it has none
    int m_ticket = -1;
    std::unique_ptr<FdOutput> m_output;
};

} // namespace vembra
