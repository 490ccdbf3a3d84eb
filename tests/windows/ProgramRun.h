// Starting vembra-ascii.exe from a test with a UTF-16 command line, as cmd or PowerShell does.
#pragma once

#include <filesystem>
#include <string>

namespace vembra::test {

/// A running vembra-ascii.exe in a process group of its own, standard error to a file.
class ProgramRun {
public:
    /// Starts the program beside the test's executable with arguments (UTF-16, quoted as
    /// the command line wants them); errors: where standard error goes.
    ProgramRun(const std::wstring& arguments, const std::filesystem::path& errors);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    /// Whether the process started.
    bool Started() const { return m_process != nullptr; }
    /// Sends Ctrl+Break to the program's process group; false when the system refused.
    bool Interrupt() const;
    /// Ends the program at once, as a kill does, where none of its handlers runs.
    void Kill();
    /// Waits until the program ends and returns its exit code.
    unsigned long Wait();
    /// Whether the program is still running.
    bool Running() const;

private:
    void* m_process = nullptr;
    unsigned long m_id = 0;
};

/// text quoted for a Windows command line.
std::wstring Quoted(const std::filesystem::path& path);

} // namespace vembra::test
