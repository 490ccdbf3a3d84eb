// Converting one data file into its report, as vembra-ascii does it.
#pragma once

#include "cli/Options.h"
#include "fcs/MessageSink.h"
#include "report/EventGauge.h"

#include <string>

namespace vembra {
class WorkPool;
}

namespace vembra::cli {

/// The report file that converting file writes under options.
std::string ReportPathFor(const std::string& file, const Options& options);

/// Converts file: its chosen data sets into its report, or to standard output, the
/// pool's threads formatting its events. Throws VembraError with the reader's or writer's
/// message; a file without the FCS signature throws NotFcsError after the reader has told
/// messages.
void ConvertFile(const std::string& file, const Options& options, char decimalSeparator, EventGauge& gauge,
                 MessageSink& messages, WorkPool& pool);

/// A data file the reader has already reported as not FCS.
class NotFcsError : public std::exception {
public:
    const char* what() const noexcept override { return "not an FCS file"; }
};

/// Prints every data set's keywords and values of file to standard output, one
/// "keyword<TAB>value" line each, control characters escaped (AppendEscaped).
void PrintKeywords(const std::string& file, MessageSink& messages, bool withFileLine);

} // namespace vembra::cli
