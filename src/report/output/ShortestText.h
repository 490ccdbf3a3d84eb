// The numbers of tables: the shortest text that reads back to the value.
#pragma once

namespace vembra {

/// The longest text WriteShortestText gives: sign, 17 digits, separator and "e-308".
constexpr int MaxShortestTextLength = 24;

/// Writes value as the shortest text that a reader parses back to it exactly: a whole number
/// below 2^63 as an integer; otherwise the shortest digits of the float32 it is, where
/// asFloat32 says it is a float32 as stored (741.29, not 741.289978027344), or of the double;
/// decimalSeparator in place of the point. Infinity and NaN are the report's texts. The
/// buffer must hold MaxShortestTextLength bytes; returns the end of the text.
char* WriteShortestText(char* out, double value, bool asFloat32, char decimalSeparator);

} // namespace vembra
