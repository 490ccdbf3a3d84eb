// Temporary report files that a signal ending the program removes on its way out.
#include "report/output/TemporaryNames.h"

#include "platform/Interrupts.h"

#include <atomic>
#include <cstring>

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
    FolderRef folder{};
    char name[kTemporaryNameSize] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");

Slot g_slots[kSlots];

/// Removes every remembered file, safely in a signal handler. A slot another signal's
/// handler has marked is removed again, in case that handler was interrupted before it.
void RemoveRemembered()
{
    for (Slot& slot : g_slots) {
        int state = Held;
        if (slot.state.compare_exchange_strong(state, Removing, std::memory_order_acquire) || state == Removing)
            RemoveEntryNow(slot.folder, slot.name);
    }
}

} // namespace

int RememberTemporary(FolderRef folder, const char* name)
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
    CallOnInterrupt(RemoveRemembered);
}

} // namespace vembra
