// Integer and real number texts of the report, written into a buffer the caller owns.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vembra {

/// The longest integer text: "-9223372036854775808".
constexpr int MaxIntegerTextLength = 20;

/// The longest real text: sign, 15 digits, separator, "E", "-" and a three-digit exponent.
constexpr int MaxRealTextLength = 22;

/// Writes the decimal digits of value, with a leading "-" when it is negative, no padding.
/// The buffer must hold MaxIntegerTextLength bytes; returns the end of the text.
char* WriteIntegerText(char* out, int64_t value);

namespace detail {

/// "00" to "99": the two digits of each number below 100.
inline constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";

/// The numbers 0 to 9999 as four digits with leading zeros ("0042" in text order, packed into
/// a little-endian word) and the number of their digits without leading zeros.
struct FourDigitTable {
    uint32_t digits[10000];
    uint8_t length[10000];
};

/// The table of the numbers 0 to 9999, built at compile time.
extern const FourDigitTable FourDigits;

/// Writes the digits of value, below 100000, with no leading zeros: its first digit and the
/// table's four others form one little-endian 8-byte word, which is shifted by the number of
/// leading zeros, so no loop and no branch on the length. Overwrites 8 bytes at out.
inline char* WriteShortInteger(char* out, uint32_t value)
{
    const uint32_t high = value / 10000;
    const uint32_t low = value - high * 10000;
    const int count = high != 0 ? 5 : FourDigits.length[low];
    uint64_t word =
        (static_cast<uint64_t>('0' + high) | static_cast<uint64_t>(FourDigits.digits[low]) << 8) >> (8 * (5 - count));
    std::memcpy(out, &word, 8);
    return out + count;
}

/// WriteRealText for every value that is not a whole number from 0 to 99999.
char* WriteRealTextGeneral(char* out, double value, char decimalSeparator);

/// The real text built from std::to_chars' 18 significant digits, without the integer
/// arithmetic shortcuts of WriteRealText; both give the same bytes for every value.
char* WriteRealTextReference(char* out, double value, char decimalSeparator);

} // namespace detail

/// Writes the real text of value: 15 significant digits after rounding to 18, the 15th
/// digit rounded half up, trailing zeros dropped, positional notation from 0.0001 up to
/// below 1E15 and scientific notation ("1.5E-7") elsewhere; "0", "INF", "-INF", "NAN".
/// The buffer must hold MaxRealTextLength bytes, all of which the call may overwrite (bytes
/// after the text's end are scratch); returns the end of the text. Inline for the channel
/// values of integer data (whole numbers below 100000, the values of 16-bit parameters), so
/// that their texts cost no call; -0 gives "0" there as on the general path.
inline char* WriteRealText(char* out, double value, char decimalSeparator)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (value >= 0 && value < 100000) {
            const auto whole = static_cast<uint32_t>(value);
            if (static_cast<double>(whole) == value)
                return detail::WriteShortInteger(out, whole);
        }
    }
    return detail::WriteRealTextGeneral(out, value, decimalSeparator);
}

} // namespace vembra
