// Converting one file as vembra-ascii does, in a child process held to limits of time, memory and output.
#pragma once

#include <cstdint>
#include <string>

namespace vembra::test {

/// The limits one conversion is held to.
struct Limits {
    int cpuSeconds = 5;
    int64_t memoryBytes = int64_t{512} << 20;
    int64_t outputBytes = 0; ///< the largest report allowed
    int jobs = 1;            ///< vembra-ascii's -j
};

/// What the child process did.
struct ChildOutcome {
    int status = -1;         ///< exit status, −1 when a signal ended the process
    int signal = 0;          ///< the signal that ended it, 0 when it exited
    std::string messages;    ///< what it wrote to standard error
    int64_t peakBytes = 0;   ///< its largest resident size
    int64_t reportBytes = 0; ///< the bytes it left in the output folder
};

/// Runs vembra-ascii's conversion of file into outputFolder (which it empties first) in a
/// forked child with a CPU-time limit, a file-size limit one byte above the allowed report,
/// and, outside the sanitizer build, an address-space limit; the sanitizer build checks its
/// peak resident size afterwards and its leaks before the child exits.
ChildOutcome ConvertLimited(const std::string& file, const std::string& outputFolder, const Limits& limits);

/// Whether ConvertLimited holds the conversion to limits.memoryBytes of address space:
/// not in the sanitizer build, nor on Windows.
bool LimitsAddressSpace();

} // namespace vembra::test
