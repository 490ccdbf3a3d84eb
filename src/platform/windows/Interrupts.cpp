// The end of the program by a console event: Ctrl+C, Ctrl+Break, the console closed, log-off.
#include "platform/Interrupts.h"

#include <windows.h>

#include <atomic>

namespace vembra {

namespace {

void (*g_cleanup)() = nullptr;

/// The InterruptsHeld objects alive; the event's thread waits until there are none.
std::atomic<int> g_held{0};

BOOL WINAPI OnConsoleEvent(DWORD)
{
    while (g_held.load() > 0)
        ::Sleep(1);
    g_cleanup();
    // Not handled: the next handler, in the end the system's own, ends the process.
    return FALSE;
}

} // namespace

void CallOnInterrupt(void (*cleanup)())
{
    g_cleanup = cleanup;
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptsHeld::InterruptsHeld() : m_previous{}
{
    ++g_held;
}

InterruptsHeld::~InterruptsHeld()
{
    --g_held;
}

} // namespace vembra
