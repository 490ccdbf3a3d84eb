// The program's own main, called by the system's entry with the arguments as UTF-8 texts.
#pragma once

#include <string>
#include <vector>

namespace vembra {

/// Defined by each program: its work, given its arguments (the program's name first) as
/// UTF-8 texts; returns the exit status.
int ProgramMain(std::vector<std::string>& arguments);

} // namespace vembra
