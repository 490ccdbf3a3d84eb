// The end of the program by an interrupting signal: a clean-up, then the signal's own end.
#include "platform/Interrupts.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace vembra {

namespace {

void (*g_cleanup)() = nullptr;

extern "C" void OnInterrupt(int signal)
{
    const int saved = errno;
    g_cleanup();
    errno = saved;
    // The handler was reset to the default action on entry (SA_RESETHAND) and does not
    // block its own signal (SA_NODEFER): this ends the program by the signal.
    ::raise(signal);
}

} // namespace

void CallOnInterrupt(void (*cleanup)())
{
    g_cleanup = cleanup;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace vembra
