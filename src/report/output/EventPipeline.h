// List-mode event lines formatted on worker threads and written in order.
#pragma once

#include "report/output/EventGauge.h"
#include "report/output/EventLineStyle.h"
#include "report/output/EventLines.h"
#include "report/output/ReportOutput.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vembra {

class TDataSet;
class WorkPool;

/// Bytes of the blocks in flight at most, unless two blocks of one event each need more.
constexpr int64_t RingBytes = int64_t{32} << 20;
/// Bytes a block of events is cut to, unless one event alone needs more.
constexpr int64_t BlockBytes = int64_t{512} << 10;

/// Bytes one event of parCount values takes in a block: its decoded values and the
/// longest text they can format to.
int64_t EventBlockBytes(int parCount);
/// Events of parCount values decoded and formatted together: about BlockBytes, at least one.
int64_t BlockEvents(int parCount);
/// Blocks in flight for blocks blocks of blockEvents events each with threads formatting
/// threads: enough to keep them busy, within RingBytes in all, at least two (at most blocks).
int RingSlots(int parCount, int64_t blockEvents, int64_t blocks, int threads);

/// Formats events events of parCount values each into out in style; returns the text's end.
using BlockFormat =
    std::function<char*(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)>;

/// Writes the next events event lines of dataSet. A decoding thread reads blocks of events
/// in storage order; the pool formats them; the calling thread writes them in order and
/// moves the gauge. RingSlots blocks are in flight, so memory stays bounded in bytes
/// whatever the shape of an event; the bytes are those of the one-thread writer. Returns the
/// events written: fewer than events when the file shrinks while it is read, the lines of
/// those it still held in full; nothing, having read and written nothing, when the system
/// refuses the decoding thread or the memory of the blocks (the caller then writes the
/// events on its own thread). An exception thrown while decoding or formatting a block
/// (format formats each block, after the style's transform) is rethrown here once the blocks before it are written;
/// every thread of the pipeline has ended when this returns or throws.
std::optional<int64_t> WriteEventsPipelined(ReportOutput& out, TDataSet& dataSet, int64_t events, int64_t blockEvents,
                                            EventGauge& gauge, const EventLineStyle& style, WorkPool& pool,
                                            const BlockFormat& format = FormatEventLines);

} // namespace vembra
