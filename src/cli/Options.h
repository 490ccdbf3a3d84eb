// What the command line asks vembra-ascii to do.
#pragma once

#include "report/TableOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace vembra::cli {

/// The parsed command line.
struct Options {
    std::vector<std::string> files;
    std::string outputFolder = ".";
    std::vector<int> dataSets;       ///< counted from 1; empty means all
    std::optional<char> decimalSeparator;
    int jobs = 0;                    ///< 0: one per core
    bool toStdout = false;
    bool keywords = false;
    bool quiet = false;
    TableOptions table;              ///< the report, or tables and how they are written
};

/// The outcome of parsing: options to run, or an exit status with its text already printed.
struct ParseResult {
    std::optional<Options> options;
    int exitStatus = 0;
};

/// Parses argv; prints help, version or usage errors itself.
ParseResult ParseCommandLine(int argc, char** argv);

/// "all" or a comma-separated list of data-set numbers counted from 1; empty on error.
std::optional<std::vector<int>> ParseDataSetList(const std::string& text);

} // namespace vembra::cli
