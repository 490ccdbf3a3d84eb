// How many of a data set's declared values the file can supply in full.
#pragma once

#include <cstdint>
#include <string>

namespace vembra {

class TDataSet;

/// The largest count of values, each storageBits wide, that fit in bits; count when
/// each takes no room.
int64_t ValuesThatFit(int64_t bits, int64_t storageBits, int64_t count);

/// Bits the file holds from the data set's DATA segment on (saturating).
int64_t AvailableBits(const TDataSet& dataSet);

/// Whether the first usedBits of the data set's DATA segment lie within the file as the
/// reader now knows it: a file that shrank while it was read ends where a read came up
/// short, and values decoded past that end hold no data of the file.
bool WithinFile(const TDataSet& dataSet, int64_t usedBits);

/// The events of the first count that the file, as the reader now knows it, holds in full.
int64_t EventsWithinFile(const TDataSet& dataSet, int64_t count);

/// Bits one list-mode event occupies (saturating).
int64_t EventBits(const TDataSet& dataSet);

/// The number of parameters whose values take no room in the file (variable-length ASCII,
/// or widths of zero bits).
int WidthlessParameters(const TDataSet& dataSet);

/// "File <name>: data set <n>", the start of every message about one data set.
std::string DataSetInMessage(const TDataSet& dataSet);

/// Refuses with FormatError a report that would write more items that take no room in the
/// file (values, or lines without values) than the data set has bytes. Such items cost a
/// file nothing to declare, so without this bound a tiny file could demand gigabytes; a
/// real file stores at least a byte for every value it declares.
void CheckWidthless(const TDataSet& dataSet, int64_t count, const char* items);

} // namespace vembra
