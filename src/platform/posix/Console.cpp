// The terminal the program's messages and progress go to.
#include "platform/Console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace vembra {

void PrepareConsole()
{
}

void ReadStandardInputAsBytes()
{
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) != 0;
}

std::optional<int> StandardErrorColumns()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return std::nullopt;
}

} // namespace vembra
