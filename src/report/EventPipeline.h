// List-mode event lines formatted on worker threads and written in order.
#pragma once

#include "report/EventGauge.h"
#include "report/ReportOutput.h"

#include <cstdint>

namespace vembra {

class TDataSet;
class WorkPool;

/// Writes the next events event lines of dataSet. A decoding thread reads blocks of events
/// in storage order; the pool formats them; the calling thread writes them in order and
/// moves the gauge. A fixed number of blocks is in flight, so memory stays bounded; the
/// bytes are those of the one-thread writer.
void WriteEventsPipelined(ReportOutput& out, TDataSet& dataSet, int64_t events, int64_t blockEvents,
                          EventGauge& gauge, char separator, WorkPool& pool);

} // namespace vembra
