// Integer and real number texts of the report, written into a buffer the caller owns.
#pragma once

#include <cstdint>

namespace vembra {

/// The longest integer text: "-9223372036854775808".
constexpr int MaxIntegerTextLength = 20;

/// The longest real text: sign, 15 digits, separator, "E", "-" and a three-digit exponent.
constexpr int MaxRealTextLength = 22;

/// Writes the decimal digits of value, with a leading "-" when it is negative, no padding.
/// The buffer must hold MaxIntegerTextLength bytes; returns the end of the text.
char* WriteIntegerText(char* out, int64_t value);

/// Writes the real text of value: 15 significant digits after rounding to 18, the 15th
/// digit rounded half up, trailing zeros dropped, positional notation from 0.0001 up to
/// below 1E15 and scientific notation ("1.5E-7") elsewhere; "0", "INF", "-INF", "NAN".
/// The buffer must hold MaxRealTextLength bytes, all of which the call may overwrite (bytes
/// after the text's end are scratch); returns the end of the text.
char* WriteRealText(char* out, double value, char decimalSeparator);

namespace detail {

/// The real text built from std::to_chars' 18 significant digits, without the integer
/// arithmetic shortcuts of WriteRealText; both give the same bytes for every value.
char* WriteRealTextReference(char* out, double value, char decimalSeparator);

} // namespace detail

} // namespace vembra
