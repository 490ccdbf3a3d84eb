// The process's file descriptors: standard streams that must exist, and how many files may be open.
#pragma once

#include <cstdint>

namespace vembra {

/// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that no file
/// opened later takes its number: a report on descriptor 2 would receive every message
/// meant for standard error. Call it first thing in main, before any thread starts.
void OpenClosedStandardStreams();

/// Descriptors a converting worker holds at once: its input, its report and the report's folder.
constexpr int kDescriptorsPerWorker = 3;

/// Descriptors kept free for the rest of the program (standard streams, the run's own files).
constexpr int kReservedDescriptors = 16;

/// How many of wanted workers an open-file limit of openFileLimit descriptors lets run at
/// once, with kReservedDescriptors kept free; at least 1, at most wanted.
int WorkersWithin(int wanted, uint64_t openFileLimit);

/// Raises the soft open-file limit to the hard one where it is lower, then caps wanted
/// workers at what that limit allows (WorkersWithin).
int CapWorkersToOpenFileLimit(int wanted);

} // namespace vembra
