// Hand-made data sets: a header naming exactly the TEXT and DATA bytes given.
#pragma once

#include <cstdint>
#include <string>

namespace vembra::test {

/// A 58-byte header for TEXT at 58 and DATA right behind it, followed by both.
/// dataFirst/dataLast override the header's DATA offsets when not −1.
std::string RawDataSet(const std::string& text, const std::string& data, int64_t dataFirst = -1,
                       int64_t dataLast = -1);

/// A header with the six segment numbers given as texts of 8 characters each.
std::string RawHeader(const std::string& signature, const std::string& fields);

} // namespace vembra::test
