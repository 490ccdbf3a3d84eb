// Hand-made data sets: headers naming exactly the TEXT and DATA bytes given.
#pragma once

#include "fcswrite/FcsWriter.h"

#include <cstdint>
#include <string>

namespace vembra::test {

/// A header's 8-character number field, as the writer makes it.
using fcswrite::Field8;

/// A 58-byte FCS 3.0 header with the offsets of TEXT, DATA and ANALYSIS given.
std::string SegmentHeader(int64_t textFirst, int64_t textLast, int64_t dataFirst, int64_t dataLast,
                          int64_t analysisFirst = 0, int64_t analysisLast = 0);

/// A 58-byte header for TEXT at 58 and DATA right behind it, followed by both.
/// dataFirst/dataLast override the header's DATA offsets when not −1.
std::string RawDataSet(const std::string& text, const std::string& data, int64_t dataFirst = -1, int64_t dataLast = -1);

/// A header with the six segment numbers given as texts of 8 characters each.
std::string RawHeader(const std::string& signature, const std::string& fields);

/// count data set headers one after the other, all naming the one TEXT segment that
/// follows them; text should hold "$NEXTDATA/58", which chains each header to the next.
std::string HeadersSharingOneText(int count, const std::string& text);

} // namespace vembra::test
