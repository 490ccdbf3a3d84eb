// The end of the program by an interruption: Ctrl+C, a terminating signal or console event.
#pragma once

namespace vembra {

/// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT (on Windows the console's Ctrl+C, Ctrl+Break,
/// close, log-off and shut-down events) call cleanup and then end the program as they would
/// have without it. A signal that is ignored when this is called stays ignored. cleanup
/// must be safe in a signal handler: it runs there on POSIX, on a thread of its own on Windows.
void CallOnInterrupt(void (*cleanup)());

} // namespace vembra
