// How many converting workers the open-file limit lets run at once.
#pragma once

#include <cstdint>

namespace vembra {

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
