// What vembra-ascii writes to standard output, and the one message when it cannot.
#pragma once

#include "report/output/ReportOutput.h"
#include "tools/Errors.h"

#include <string_view>

namespace vembra::cli {

/// Standard output refused a write: "cannot write standard output: REASON". Nothing after
/// it can reach the reader either, so a run tells it once and stops.
class StandardOutputError : public WriteError {
public:
    explicit StandardOutputError(int error);
};

/// Report bytes for the process's standard output; a refused write throws StandardOutputError.
class StandardOutputStream : public ReportOutput {
protected:
    void Deliver(const char* data, std::size_t size) override;
};

/// Writes all of text to standard output or throws StandardOutputError.
void WriteStandardOutput(std::string_view text);

} // namespace vembra::cli
