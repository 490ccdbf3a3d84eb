// The segment table of a data set's 58-byte header.
#pragma once

#include <cstdint>
#include <vector>

namespace vembra {

/// A byte range relative to the data set's first byte; Last is inclusive.
struct TSegment {
    int64_t First = 0;
    int64_t Last = 0;
};

/// The TEXT (0), DATA (1) and ANALYSIS (2) segments of a data set, in file order.
class THeader {
public:
    /// Appends a segment.
    void AddSegment(int64_t first, int64_t last) { Segments.push_back({first, last}); }
    /// Number of segments.
    int SegmentCount() const { return static_cast<int>(Segments.size()); }
    /// Last − First + 1 of segment i, or 0 when there is no such segment.
    int64_t SegmentLength(int i) const;
    /// Last − First + 1 of segment, computed wide and clamped to 64 bits.
    static int64_t LengthOf(const TSegment& segment);

    std::vector<TSegment> Segments;
};

} // namespace vembra
