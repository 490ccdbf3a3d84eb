// Converting one file as vembra-ascii does, in a child process held to limits of time, memory and output.
#include "hostile/LimitedRun.h"

#include "cli/Options.h"
#include "cli/Run.h"
#include "support/TempFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VEMBRA_HOSTILE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEMBRA_HOSTILE_ASAN 1
#endif
#endif
#ifdef VEMBRA_HOSTILE_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace vembra::test {

namespace {

namespace fs = std::filesystem;

/// The exit status of a child whose conversion left memory behind.
constexpr int LeakStatus = 3;

void SetLimit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit{soft, hard};
    ::setrlimit(resource, &limit);
}

[[noreturn]] void RunChild(const std::string& file, const std::string& outputFolder, const Limits& limits, int errors)
{
    ::dup2(errors, STDERR_FILENO);
    SetLimit(RLIMIT_CORE, 0, 0);
    SetLimit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 1);
    SetLimit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.outputBytes) + 1, static_cast<rlim_t>(limits.outputBytes) + 1);
#ifndef VEMBRA_HOSTILE_ASAN
    // The sanitizers reserve terabytes of address space for their shadow: no such limit there.
    SetLimit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes), static_cast<rlim_t>(limits.memoryBytes));
#endif
    // A child that waits on something instead of computing is ended all the same.
    ::alarm(static_cast<unsigned>(6 * limits.cpuSeconds));
    cli::Options options;
    options.files = {file};
    options.outputFolder = outputFolder;
    options.quiet = true;
    options.jobs = limits.jobs;
    int status = cli::Run(options);
#ifdef VEMBRA_HOSTILE_ASAN
    if (__lsan_do_recoverable_leak_check() != 0)
        status = LeakStatus;
#endif
    ::_exit(status);
}

} // namespace

ChildOutcome ConvertLimited(const std::string& file, const std::string& outputFolder, const Limits& limits)
{
    fs::remove_all(outputFolder);
    const std::string errorsPath = outputFolder + ".stderr";
    const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::fflush(nullptr); // nothing buffered here may be written twice
    const pid_t child = ::fork();
    if (child == 0)
        RunChild(file, outputFolder, limits, errors);
    ::close(errors);
    int raw = 0;
    rusage usage{};
    ChildOutcome outcome;
    if (child < 0 || ::wait4(child, &raw, 0, &usage) != child)
        return outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    outcome.peakBytes = static_cast<int64_t>(usage.ru_maxrss) * 1024;
    outcome.messages = TempDir::Read(errorsPath);
    outcome.reportBytes = FolderBytes(outputFolder);
    return outcome;
}

bool LimitsAddressSpace()
{
#ifdef VEMBRA_HOSTILE_ASAN
    return false;
#else
    return true;
#endif
}

} // namespace vembra::test
