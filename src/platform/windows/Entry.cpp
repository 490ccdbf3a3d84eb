// The program's entry on Windows: wmain, the UTF-16 arguments handed on as UTF-8.
#include "WideText.h"
#include "platform/ProgramEntry.h"

// Neither cmd nor PowerShell expands "*.fcs": the C runtime does it before wmain, as the
// shells of POSIX do.
extern "C" {
int _dowildcard = -1;
}

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(vembra::Utf8Of(argv[i]));
    return vembra::ProgramMain(arguments);
}
