// What the process has to work with: its standard streams, open-file limit and cores.
#pragma once

#include <cstdint>
#include <optional>

namespace vembra {

/// Opens the null device on each standard stream that is closed, so that no file opened
/// later takes its place: a report on descriptor 2 would receive every message meant for
/// standard error. Call it first thing in main, before any thread starts.
void OpenClosedStandardStreams();

/// Raises the soft open-file limit to the hard one where it is lower and returns it;
/// nothing when there is no limit (or none the process can be held to, as on Windows).
std::optional<uint64_t> RaisedOpenFileLimit();

/// The cores the process may run on (at least 1; every processor group on Windows).
int CoreCount();

} // namespace vembra
