// Small writers of report pieces shared by the report's bodies.
#pragma once

#include "report/output/NumberText.h"
#include "report/output/ReportOutput.h"

#include <cstdint>
#include <string>

namespace vembra {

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

} // namespace vembra
