// What the command line asks vembra-ascii to do.
#pragma once

#include "report/table/TableOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace vembra::cli {

/// The parsed command line.
struct Options {
    std::vector<std::string> files; ///< files and folders; "-" is standard input
    std::string outputFolder = ".";
    bool recursive = false;              ///< folders' sub-folders too
    bool followLinks = false;            ///< symbolic links to folders walked as folders
    std::vector<std::string> extensions; ///< folders' files chosen by extension (".FCS"); empty: by signature
    bool skipExisting = false;           ///< an input whose report is newer is left alone
    std::string stdinName;               ///< the name standard input's report is named after
    std::vector<int> dataSets;           ///< counted from 1; empty means all
    std::optional<char> decimalSeparator;
    int jobs = 0; ///< 0: one per core
    bool toStdout = false;
    bool keywords = false;
    bool json = false; ///< keywords as JSON Lines
    bool quiet = false;
    bool verbose = false; ///< the summary line even off a terminal
    TableOptions table;   ///< the report, or tables and how they are written
};

/// The outcome of parsing: options to run, or an exit status with its text already printed.
struct ParseResult {
    std::optional<Options> options;
    int exitStatus = 0;
};

/// Parses argv; prints help, version or usage errors itself.
ParseResult ParseCommandLine(int argc, char** argv);

/// The FILE that stands for standard input.
inline constexpr const char* kStandardInput = "-";

/// "all" or a comma-separated list of data-set numbers counted from 1; empty on error.
std::optional<std::vector<int>> ParseDataSetList(const std::string& text);

/// A comma-separated list of extensions, each with or without its leading ".", as
/// upper-case texts with the dot ("fcs,.Lmd" gives ".FCS", ".LMD"); empty on error.
std::optional<std::vector<std::string>> ParseExtensionList(const std::string& text);

} // namespace vembra::cli
