// Whether a report's values lie within the file, and the refusal of unbacked ones.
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

/// Refuses, as CheckWidthless does, list mode's values that take no room and events
/// without parameters, before any event is written.
void CheckListWidthless(const TDataSet& dataSet);

} // namespace vembra
