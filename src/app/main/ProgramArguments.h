// The command line of the desktop program: data files to put in the batch, --help, --version.
#pragma once

#include <string>
#include <vector>

namespace vembra::app {

/// What the command line asks the program to do.
struct ProgramArguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    /// The data files named, in command-line order.
    std::vector<std::string> files;
    /// For a usage error: what was wrong.
    std::string error;
};

/// Reads argv[1..argc): "-h" or "--help" and "--version" win wherever they stand; "--" ends
/// the options; any other word that begins with "-" is a usage error; the rest are files.
ProgramArguments parseProgramArguments(int argc, const char* const* argv);

/// The text "--help" prints.
std::string programHelpText();

/// The text "--version" prints.
std::string programVersionText();

} // namespace vembra::app
