// Runs vembra-ascii in a child shell for the end-to-end tests.
#pragma once

#include "support/TempFiles.h"

#include <string>

namespace vembra::test {

/// What a run of the program printed and returned.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// How the shell starts the program.
struct Launch {
    std::string before;    ///< shell commands run first, e.g. "ulimit -n 40;"
    std::string redirects; ///< e.g. "2>&-"; empty: standard error goes to a log RunResult.err reads
};

/// Runs vembra-ascii with arguments (shell syntax), its standard output read through a pipe.
RunResult RunAscii(const std::string& arguments, const TempDir& dir, const Launch& launch = {});

} // namespace vembra::test
