// The list-mode body of a report: the parameter table and one line per event.
#pragma once

#include "report/EventGauge.h"
#include "report/ReportOutput.h"

#include <cstdint>

namespace vembra {

class TDataSet;
class WorkPool;

/// Writes the table lines, an empty line and the event lines of a list-mode data set
/// whose reader stands at its DATA segment; a pool with threads formats the event lines.
void WriteListBody(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, char separator, WorkPool* pool);

/// Formats events × parCount decoded values as event lines into out, which must hold
/// events × EventLineBound(parCount) bytes; returns the end.
char* FormatEventLines(char* out, const double* values, int64_t events, int parCount, char separator);

/// The most bytes one event line of parCount values takes.
constexpr int64_t EventLineBound(int parCount) { return int64_t{parCount} * (22 + 1) + 2; }

} // namespace vembra
