// How many of a data set's declared values the file can supply in full.
#pragma once

#include <cstdint>

namespace vembra {

class TDataSet;

/// The largest count of values, each storageBits wide, that fit in bits; count when
/// each takes no room.
int64_t ValuesThatFit(int64_t bits, int64_t storageBits, int64_t count);

/// Bits the file holds from the data set's DATA segment on (saturating).
int64_t AvailableBits(const TDataSet& dataSet);

/// Bits one list-mode event occupies (saturating).
int64_t EventBits(const TDataSet& dataSet);

} // namespace vembra
