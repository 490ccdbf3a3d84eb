// Running vembra-ascii over its files.
#pragma once

#include "cli/Options.h"

namespace vembra::cli {

/// Converts (or lists the keywords of) every file of options; returns the exit status:
/// 0 when every file converted, 1 when any failed, 2 for a usage error.
int Run(const Options& options);

} // namespace vembra::cli
