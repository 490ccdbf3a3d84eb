// The end of the program by an interrupting signal: a clean-up, then the signal's own end.
#include "platform/Interrupts.h"

#include <cerrno>
#include <csignal>
#include <new>
#include <pthread.h>

namespace vembra {

namespace {

void (*g_cleanup)() = nullptr;

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

static_assert(sizeof(sigset_t) <= 128, "InterruptsHeld keeps the previous mask in 128 bytes");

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
    for (const int signal : kInterrupts) {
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

InterruptsHeld::InterruptsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kInterrupts)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, new (m_previous) sigset_t);
}

InterruptsHeld::~InterruptsHeld()
{
    ::pthread_sigmask(SIG_SETMASK, std::launder(reinterpret_cast<const sigset_t*>(m_previous)), nullptr);
}

} // namespace vembra
