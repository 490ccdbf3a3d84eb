// vembra-ascii: converts FCS data files into ASCII text reports from the command line.
#include "cli/Options.h"
#include "cli/Run.h"
#include "report/TemporaryNames.h"
#include "tools/Descriptors.h"

#include <clocale>

int main(int argc, char** argv)
{
    vembra::OpenClosedStandardStreams();
    std::setlocale(LC_NUMERIC, "");
    vembra::RemoveTemporariesOnInterrupt();
    const vembra::cli::ParseResult parsed = vembra::cli::ParseCommandLine(argc, argv);
    if (!parsed.options)
        return parsed.exitStatus;
    return vembra::cli::Run(*parsed.options);
}
