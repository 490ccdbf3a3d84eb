// What the process has to work with: its standard streams, open-file limit and cores; who it
// is, and whether another process still exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vembra {

/// Opens the null device on each standard stream that is closed, so that no file opened
/// later takes its place: a report on descriptor 2 would receive every message meant for
/// standard error. A closed standard output still refuses writes on POSIX (EBADF), so that
/// output meant for it is told as lost. Call it first thing in main, before any thread starts.
void OpenClosedStandardStreams();

/// Raises the soft open-file limit to the hard one where it is lower and returns it;
/// nothing when there is no limit (or none the process can be held to, as on Windows).
std::optional<uint64_t> RaisedOpenFileLimit();

/// The cores the process may run on (at least 1; every processor group on Windows).
int CoreCount();

/// This process's id.
uint64_t ProcessId();

/// Whether a process of this id exists on this machine: false only when the system says
/// there is none, so that whatever belongs to a process that cannot be told stays.
bool ProcessExists(uint64_t id);

/// The user's home folder: HOME where it is set, else the account's (POSIX), or the
/// profile folder (Windows); "/" (or empty on Windows) when none can be told.
std::string HomeFolder();

/// Whether this process may create files in folder, as the system's access check tells.
bool MayWriteIn(const std::string& folder);

/// This machine's network name; empty when the system tells none.
std::string HostName();

/// The number of the process-id namespace this process is in where that is not the
/// system's first one (a container with ids of its own, even under the host's name);
/// empty otherwise and on Windows.
std::string ProcessIdSpace();

} // namespace vembra
