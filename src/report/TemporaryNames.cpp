// Temporary report files that a signal ending the program removes on its way out.
#include "report/TemporaryNames.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vembra {

namespace {

/// More than the conversions that can run at once.
constexpr int kSlots = 1024;

enum SlotState : int { Free, Filling, Held, Removing };

/// One remembered name. A signal handler reads only slots that are Held, and marks them
/// Removing first, so that the name cannot change under it; the table is fixed so that
/// nothing is allocated or locked.
struct Slot {
    std::atomic<int> state{Free};
    int folder = -1;
    char name[kTemporaryNameSize] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");

Slot g_slots[kSlots];

/// Removes every remembered file: unlinkat is async-signal-safe. A slot another signal's
/// handler has marked is removed again, in case that handler was interrupted before it.
void RemoveRemembered()
{
    for (Slot& slot : g_slots) {
        int state = Held;
        if (slot.state.compare_exchange_strong(state, Removing, std::memory_order_acquire) || state == Removing)
            ::unlinkat(slot.folder, slot.name, 0);
    }
}

extern "C" void OnInterrupt(int signal)
{
    const int saved = errno;
    RemoveRemembered();
    errno = saved;
    // The handler was reset to the default action on entry (SA_RESETHAND) and does not
    // block its own signal (SA_NODEFER): this ends the program by the signal.
    ::raise(signal);
}

} // namespace

int RememberTemporary(int folder, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length >= static_cast<std::size_t>(kTemporaryNameSize))
        return -1;
    for (int ticket = 0; ticket < kSlots; ++ticket) {
        Slot& slot = g_slots[ticket];
        int expected = Free;
        if (!slot.state.compare_exchange_strong(expected, Filling, std::memory_order_acquire))
            continue;
        slot.folder = folder;
        std::memcpy(slot.name, name, length + 1);
        slot.state.store(Held, std::memory_order_release);
        return ticket;
    }
    return -1;
}

void ForgetTemporary(int ticket)
{
    if (ticket < 0 || ticket >= kSlots)
        return;
    // A slot a handler is removing stays as it is until the handler ends the program.
    int state = Held;
    while (!g_slots[ticket].state.compare_exchange_weak(state, Free, std::memory_order_release)) {
        if (state != Held && state != Removing)
            return;
        state = Held;
    }
}

void RemoveTemporariesOnInterrupt()
{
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
