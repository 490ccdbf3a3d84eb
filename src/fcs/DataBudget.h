// How much of a data set its file backs: values within the file, the refusal of unbacked ones
// and of a negative "$TOT", and the error of data that end early.
#pragma once

#include <cstdint>

namespace vembra {

class TDataSet;

/// Whether the first usedBits of the data set's DATA segment lie within the file as the
/// reader now knows it: a file that shrank while it was read ends where a read came up
/// short, and values decoded past that end hold no data of the file; nor do variable-width
/// values read after the segment's last one.
bool WithinFile(const TDataSet& dataSet, int64_t usedBits);

/// Refuses with FormatError a report that would write more items that take no room in the
/// file (values, or lines without values) than the data set allows (UnbackedAllowance).
void CheckWidthless(const TDataSet& dataSet, int64_t count, const char* items);

/// The error of a data set whose file ends after written of declared items.
[[noreturn]] void ThrowTruncated(const TDataSet& dataSet, int64_t written, int64_t declared, const char* items);

/// Refuses with FormatError a list-mode data set whose "$TOT" is negative: not a number of
/// events, refused before any line is written.
void CheckEventCount(const TDataSet& dataSet);

/// Refuses, as CheckWidthless does, list mode's values that take no room and events
/// without parameters, before any event is written.
void CheckListWidthless(const TDataSet& dataSet);

} // namespace vembra
