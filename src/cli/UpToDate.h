// Whether a re-run with --skip-existing may leave an input alone.
#pragma once

#include "cli/Inputs.h"
#include "cli/Options.h"

#include <string>

namespace vembra::cli {

/// True when every file converting input would write is a regular file newer than it: the
/// report, or for tables the table of each chosen data set, which the input is opened to
/// count unless it was written as a file's only table (NAME.csv). A conversion of data that
/// end early leaves its last output older than its input (ConvertFile), so that a re-run
/// converts it again.
bool IsUpToDate(const Input& input, const std::string& report, const Options& options);

} // namespace vembra::cli
