// Converting one data file into its report, as vembra-ascii does it.
#pragma once

#include "cli/Options.h"
#include "fcs/MessageSink.h"
#include "report/output/EventGauge.h"

#include <string>

namespace vembra {
class WorkPool;
}

namespace vembra::cli {

/// Converts file: its chosen data sets into report (or the tables beside it), or to
/// standard output, the pool's threads formatting its events. Throws VembraError with the
/// reader's or writer's message, StandardOutputError when standard output refuses the
/// report; a file without the FCS signature throws NotFcsError after the reader has told
/// messages.
void ConvertFile(const std::string& file, const std::string& report, const Options& options, char decimalSeparator,
                 EventGauge& gauge, MessageSink& messages, WorkPool& pool);

/// A data file the reader has already reported as not FCS.
class NotFcsError : public std::exception {
public:
    const char* what() const noexcept override { return "not an FCS file"; }
};

/// Prints the keywords and values of the chosen data sets of file (options.dataSets) to
/// standard output under the name shown: "shown<TAB>N<TAB>keyword<TAB>value" lines
/// (AppendKeywordLines), or with options.json one JSON line per data set (AppendKeywordJson).
/// Throws StandardOutputError when standard output refuses them.
void PrintKeywords(const std::string& file, const std::string& shown, const Options& options, MessageSink& messages);

} // namespace vembra::cli
