// How many workers a run of vembra-ascii starts when -j does not say.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vembra::cli {

/// The bytes of input a worker beyond one per file is worth: below that, starting the
/// threads of the event pipeline costs more than they save.
constexpr int64_t BytesPerExtraWorker = int64_t{1} << 20;

/// One worker per core, but no more than the files need: one per file, and one per
/// BytesPerExtraWorker of them for the event pipeline of a large one; one at least, so that
/// one small file runs on one thread.
int DefaultWorkers(int cores, std::size_t files, int64_t bytes);

} // namespace vembra::cli
