// Converting one file as vembra-ascii does, on Windows: in the test's own process, since
// Windows cannot fork it; the time limit is ctest's, the memory one the process's peak.
#include "hostile/LimitedRun.h"

#include "cli/Options.h"
#include "cli/Run.h"
#include "support/TempFiles.h"

#include <cstdio>
#include <filesystem>
#include <io.h>
// windows.h first: psapi.h needs its types.
#include <windows.h>

#include <psapi.h>

namespace vembra::test {

namespace {

namespace fs = std::filesystem;

int64_t PeakBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return static_cast<int64_t>(counters.PeakWorkingSetSize);
}

} // namespace

ChildOutcome ConvertLimited(const std::string& file, const std::string& outputFolder, const Limits& limits)
{
    fs::remove_all(outputFolder);
    cli::Options options;
    options.files = {file};
    options.outputFolder = outputFolder;
    options.quiet = true;
    options.jobs = limits.jobs;
    // Standard error goes to a file while the conversion runs, in binary mode as on POSIX.
    const std::string errorsPath = outputFolder + ".stderr";
    std::fflush(stderr);
    const int console = ::_dup(2);
    ChildOutcome outcome;
    if (std::freopen(errorsPath.c_str(), "wb", stderr) != nullptr)
        outcome.status = cli::Run(options);
    std::fflush(stderr);
    ::_dup2(console, 2);
    ::_close(console);
    outcome.messages = TempDir::Read(errorsPath);
    outcome.peakBytes = PeakBytes();
    outcome.reportBytes = FolderBytes(outputFolder);
    return outcome;
}

bool LimitsAddressSpace()
{
    return false;
}

} // namespace vembra::test
