// The list-mode body of a report: the parameter table and one line per event.
#pragma once

#include "report/output/EventGauge.h"
#include "report/output/EventLineStyle.h"
#include "report/output/ReportOutput.h"

#include <cstdint>

namespace vembra {

class TDataSet;
class WorkPool;

/// Writes the table lines, an empty line and the event lines of a list-mode data set
/// whose reader stands at its DATA segment; a pool with threads formats the event lines.
void WriteListBody(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, char separator, WorkPool* pool);

/// Writes the event lines of a list-mode data set whose reader stands at its DATA segment
/// in style, after its transform; a pool with threads formats them. Throws
/// TruncatedDataError after the complete lines of a file that ends early.
void WriteEventLines(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, const EventLineStyle& style,
                     WorkPool* pool);

} // namespace vembra
