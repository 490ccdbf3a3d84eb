// Small writers of report pieces shared by the report's bodies.
#pragma once

#include "report/output/NumberText.h"
#include "report/output/ReportOutput.h"

#include <cstdint>
#include <string>

namespace vembra {

class TDataSet;

/// Appends the integer text of value.
inline void PutInteger(ReportOutput& out, int64_t value)
{
    out.Commit(WriteIntegerText(out.Room(MaxIntegerTextLength), value));
}

/// Appends the real text of value.
inline void PutReal(ReportOutput& out, double value, char separator)
{
    out.Commit(WriteRealText(out.Room(MaxRealTextLength), value, separator));
}

/// The error of a data set whose file ends after written of declared items.
[[noreturn]] void ThrowTruncated(const TDataSet& dataSet, int64_t written, int64_t declared, const char* items);

} // namespace vembra
