// The end of the program by a console event: Ctrl+C, Ctrl+Break, the console closed, log-off.
#include "platform/Interrupts.h"

#include <windows.h>

namespace vembra {

namespace {

void (*g_cleanup)() = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD)
{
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

} // namespace vembra
