// vembra-ascii: converts FCS data files into ASCII text reports from the command line.
#include "cli/Options.h"
#include "cli/Run.h"
#include "platform/Console.h"
#include "platform/Process.h"
#include "platform/ProgramEntry.h"
#include "report/output/TemporaryNames.h"

#include <clocale>

// Prepares the process, then parses the arguments and hands the options to Run; removal on
// interrupt is set up first because Run may create temporary files.
int vembra::ProgramMain(std::vector<std::string>& arguments)
{
    OpenClosedStandardStreams();
    PrepareConsole();
    std::setlocale(LC_NUMERIC, "");
    RemoveTemporariesOnInterrupt();
    // These pointers aim into the strings of arguments, which must stay unchanged while they are
    // used.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const cli::ParseResult parsed = cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options)
        return parsed.exitStatus;
    return cli::Run(*parsed.options);
}
