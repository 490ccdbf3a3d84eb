// The segment table of a data set's 58-byte header.
#include "fcs/THeader.h"

#include <cstdint>

namespace vembra {

int64_t THeader::SegmentLength(int i) const
{
    if (i < 0 || i >= SegmentCount())
        return 0;
    return LengthOf(Segments[i]);
}

int64_t THeader::LengthOf(const TSegment& segment)
{
    // Keyword-given bounds may be anything: compute wide and clamp instead of overflowing.
    const __int128 length = static_cast<__int128>(segment.Last) - segment.First + 1;
    if (length > INT64_MAX)
        return INT64_MAX;
    if (length < INT64_MIN)
        return INT64_MIN;
    return static_cast<int64_t>(length);
}

} // namespace vembra
