// The text report of one data set: header block and the body of its mode.
#pragma once

#include "report/output/EventGauge.h"
#include "report/output/ReportOutput.h"

namespace vembra {

class TDataSet;
class WorkPool;

/// Appends the report of dataSet to out: six summary lines, an empty line and, for list,
/// histogram or correlation mode, the parameter table and every value in storage order.
/// Lines end with CR LF; real numbers use decimalSeparator. The gauge gets the number of
/// events and the position after each event line (list mode only).
/// When the file ends before the declared values, the complete lines that it can supply
/// are written and TruncatedDataError tells how far it got. A pool with threads formats
/// list-mode event lines in parallel; the bytes are the same.
void WriteDataSetReport(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, char decimalSeparator,
                        WorkPool* pool = nullptr);

} // namespace vembra
