// The end of the program by an interruption: Ctrl+C, a terminating signal or console event.
#pragma once

namespace vembra {

/// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT (on Windows the console's Ctrl+C, Ctrl+Break,
/// close, log-off and shut-down events) call cleanup and then end the program as they would
/// have without it. A signal that is ignored when this is called stays ignored. cleanup
/// must be safe in a signal handler: it runs there on POSIX, on a thread of its own on Windows.
void CallOnInterrupt(void (*cleanup)());

/// Holds back the interruptions in the calling thread while it lives, so that a file
/// created and remembered for removal in that time is never left behind by one arriving
/// between the two: a held interruption takes effect when the object ends. On POSIX the
/// signals are blocked in the calling thread, which must be the only one running (as the
/// program is before its workers start); on Windows the console event's thread waits.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    alignas(8) unsigned char m_previous[128]; ///< the signal mask before, on POSIX
};

} // namespace vembra
