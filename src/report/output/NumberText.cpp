// Integer and real number texts: exact integer arithmetic on the hot paths, std::to_chars elsewhere.
#include "report/output/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vembra {

namespace {

using detail::DigitPairs;

constexpr uint64_t PowersOfTen[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull,
                                    10000000000000000000ull};

// 5^k for k = 0 ... 27, the largest power of five below 2^64.
constexpr auto PowersOfFive = [] {
    struct Table {
        uint64_t value[28];
    } table{};
    table.value[0] = 1;
    for (int k = 1; k < 28; ++k)
        table.value[k] = table.value[k - 1] * 5;
    return table;
}();
constexpr int MaxPowerOfFive = 27;

constexpr int SignificantDigits = 15;
constexpr int RoundedDigits = 18;

// Compares rather than computes: the branches follow the data's usual lengths, so the
// end of a text, on which the next text's place depends, is known early.
int decimalDigitCount(uint64_t value)
{
    for (int count = 1;; count += 4) {
        if (value < 10)
            return count;
        if (value < 100)
            return count + 1;
        if (value < 1000)
            return count + 2;
        if (value < 10000)
            return count + 3;
        value /= 10000;
    }
}

// Writes exactly count digits of value at out, two at a time from the back.
void writeDigits(char* out, uint64_t value, int count)
{
    char* p = out + count;
    while (value >= 100) {
        p -= 2;
        std::memcpy(p, DigitPairs + (value % 100) * 2, 2);
        value /= 100;
    }
    if (value >= 10)
        std::memcpy(p - 2, DigitPairs + value * 2, 2);
    else
        p[-1] = static_cast<char>('0' + value);
}

char* writePositional(char* out, const char* digits, int count, int exponent, char separator)
{
    if (exponent <= 0) {
        *out++ = '0';
        *out++ = separator;
        std::memset(out, '0', static_cast<size_t>(-exponent));
        out += -exponent;
        std::memcpy(out, digits, static_cast<size_t>(count));
        return out + count;
    }
    if (count <= exponent) {
        std::memcpy(out, digits, static_cast<size_t>(count));
        std::memset(out + count, '0', static_cast<size_t>(exponent - count));
        return out + exponent;
    }
    std::memcpy(out, digits, static_cast<size_t>(exponent));
    out[exponent] = separator;
    std::memcpy(out + exponent + 1, digits + exponent, static_cast<size_t>(count - exponent));
    return out + count + 1;
}

char* writeScientific(char* out, const char* digits, int count, int exponent, char separator)
{
    *out++ = digits[0];
    if (count > 1) {
        *out++ = separator;
        std::memcpy(out, digits + 1, static_cast<size_t>(count - 1));
        out += count - 1;
    }
    *out++ = 'E';
    int shown = exponent - 1;
    if (shown < 0) {
        *out++ = '-';
        shown = -shown;
    }
    const int width = decimalDigitCount(static_cast<uint64_t>(shown));
    writeDigits(out, static_cast<uint64_t>(shown), width);
    return out + width;
}

// Lays out the digits d1 ... dn of 0.d1...dn × 10^exponent (no trailing zeros, d1 not 0).
char* writeDecimal(char* out, const char* digits, int count, int exponent, char separator)
{
    if (exponent >= -3 && exponent <= 15)
        return writePositional(out, digits, count, exponent, separator);
    return writeScientific(out, digits, count, exponent, separator);
}

// A compiler extension of GCC and Clang: 64 × 64-bit products and exact 128-bit remainders.
__extension__ typedef unsigned __int128 Uint128;

// The 18-digit rounding of a finite positive value v: digits in [10^17, 10^18) with
// v ≈ digits·10^(power-17), rounded to nearest, ties to even, as std::to_chars does.
struct RoundedDecimal {
    uint64_t digits;
    int power;
};

// v·10^k = m·5^k·2^(e+k), rounded to an integer: exact, as m < 2^53 and 5^k < 2^64 make
// the product fit in 128 bits. False when v·10^k is 10^18 or more before rounding.
bool scaleTo18Digits(uint64_t mantissa, int e, int k, RoundedDecimal& result)
{
    constexpr uint64_t limit = PowersOfTen[RoundedDigits];
    const Uint128 product = static_cast<Uint128>(mantissa) * PowersOfFive.value[k];
    const int shift = e + k;
    uint64_t digits;
    if (shift >= 0) {
        digits = static_cast<uint64_t>(product << shift); // below 10^19 by the choice of k
        if (digits >= limit)
            return false;
    } else {
        const int dropped = -shift; // at most 86 for v above 10^-10
        if ((product >> dropped) >= limit)
            return false;
        // Ties to even without a branch: adding half - 1 and the lowest kept bit carries
        // into the kept bits exactly when the rest is above half, or half with an odd digit.
        const Uint128 half = static_cast<Uint128>(1) << (dropped - 1);
        const Uint128 oddDigit = (product >> dropped) & 1;
        digits = static_cast<uint64_t>((product + half - 1 + oddDigit) >> dropped);
    }
    if (digits == limit)
        result = {PowersOfTen[RoundedDigits - 1], RoundedDigits - k};
    else
        result = {digits, RoundedDigits - 1 - k};
    return true;
}

// Exact 18-digit rounding of normal values from 10^-10 to below 10^18, with integer
// arithmetic only; false for every other value (subnormals, infinities and NaN included).
bool roundTo18Digits(double magnitude, RoundedDecimal& result)
{
    const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    if (biasedExponent == 0)
        return false;
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = biasedExponent - 1075;
    // floor(log2(v)·log10(2)) is floor(log10(v)) or one less, so v·10^k lies in [10^17, 10^19).
    int k = RoundedDigits - 1 - (((e + 52) * 78913) >> 18);
    if (k < 0 || k > MaxPowerOfFive)
        return false;
    if (scaleTo18Digits(mantissa, e, k, result))
        return true;
    return k > 0 && scaleTo18Digits(mantissa, e, k - 1, result);
}

// Cuts 18 digits to 15 (half up on the 16th) and returns them with the exponent E of
// 0.d1...d15 × 10^E.
uint64_t cutToFifteenDigits(RoundedDecimal rounded, int& exponent)
{
    constexpr int droppedDigits = RoundedDigits - SignificantDigits;
    const uint64_t halfUp = 5 * PowersOfTen[droppedDigits - 1];
    uint64_t kept = (rounded.digits + halfUp) / PowersOfTen[droppedDigits];
    exponent = rounded.power + 1;
    if (kept == PowersOfTen[SignificantDigits]) {
        kept = PowersOfTen[SignificantDigits - 1];
        ++exponent;
    }
    return kept;
}

// The words below hold characters in memory order, first character in the lowest byte.
static_assert(std::endian::native == std::endian::little, "digit words assume a little-endian machine");

constexpr uint64_t ZeroCharacters = 0x3030303030303030;

// The eight digits of value (below 10^8, leading zeros kept) as byte values 0 to 9, first
// digit lowest: each lane is split by 100 and then by 10 with multiplications, all lanes
// at once, so no digit waits for the one before it.
uint64_t eightDigitBytes(uint64_t value)
{
    const uint64_t quads = (value / 10000) | ((value % 10000) << 32);
    const uint64_t hundreds = ((quads * 10486) >> 20) & 0x0000007F0000007F;
    const uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    return tens | ((pairs - tens * 10) << 8);
}

// Positional text of the 15 digit characters in digits (bytes 0 to 14; count of them
// significant), assembled in registers and stored whole.
char* writePositionalDigits(char* out, Uint128 digits, int count, int exponent, bool negative, char separator)
{
    const auto separatorByte = static_cast<unsigned char>(separator);
    *out = '-';
    out += negative ? 1 : 0;
    if (exponent > 0) {
        // The zeros that fill a whole number up to E digits are the 15 digits' own.
        const int integerBits = 8 * exponent;
        const Uint128 integerPart = digits & ((static_cast<Uint128>(1) << integerBits) - 1);
        const Uint128 text =
            integerPart | ((digits - integerPart) << 8) | (static_cast<Uint128>(separatorByte) << integerBits);
        std::memcpy(out, &text, sizeof text);
        return out + (count > exponent ? count + 1 : exponent);
    }
    // "0", the separator and up to three zeros, then the digits.
    const uint64_t prefix = (ZeroCharacters & ~uint64_t{0xFF00}) | (uint64_t{separatorByte} << 8);
    std::memcpy(out, &prefix, sizeof prefix);
    std::memcpy(out + 2 - exponent, &digits, sizeof digits);
    return out + 2 - exponent + count;
}

char* writeRounded(char* out, RoundedDecimal rounded, bool negative, char separator)
{
    int exponent;
    const uint64_t kept = cutToFifteenDigits(rounded, exponent);
    const uint64_t high = eightDigitBytes(kept / 100000000); // its first byte is a leading zero
    const uint64_t low = eightDigitBytes(kept % 100000000);
    // Zero digits are zero bytes here; the last digit is the highest byte.
    const int trailingZeros = std::countl_zero(low) / 8 + (low == 0 ? std::countl_zero(high) / 8 : 0);
    const int count = SignificantDigits - trailingZeros;
    const Uint128 digits = ((static_cast<Uint128>(low | ZeroCharacters) << 64) | (high | ZeroCharacters)) >> 8;
    if (exponent >= -3 && exponent <= 15)
        return writePositionalDigits(out, digits, count, exponent, negative, separator);
    char characters[sizeof digits];
    std::memcpy(characters, &digits, sizeof digits);
    if (negative)
        *out++ = '-';
    return writeScientific(out, characters, count, exponent, separator);
}

// The 18 significant digit characters of a finite, non-zero magnitude, rounded by
// std::to_chars; returns the exponent E of 0.d1...d18 × 10^E.
int eighteenDigitsOf(double magnitude, char* digits)
{
    // Scientific with 17 decimals: "d.ddddddddddddddddde+XX".
    char text[32];
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, RoundedDigits - 1).ptr;
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, RoundedDigits - 1);
    const char* exponentText = text + RoundedDigits + 3; // after the digits, "." "e" and the sign
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);
    return (exponentText[-1] == '-' ? -exponent : exponent) + 1;
}

// Cuts 18 digit characters to 15, adding one to the 15th (carrying leftwards) when the
// 16th is 5 or more; returns the exponent, one higher when the carry runs out of d1.
int cutToFifteenDigitCharacters(char* digits, int exponent)
{
    if (digits[SignificantDigits] < '5')
        return exponent;
    int i = SignificantDigits - 1;
    for (; i >= 0 && digits[i] == '9'; --i)
        digits[i] = '0';
    if (i >= 0) {
        ++digits[i];
        return exponent;
    }
    digits[0] = '1';
    return exponent + 1;
}

char* writeWord(char* out, const char* word)
{
    const size_t length = std::strlen(word);
    std::memcpy(out, word, length);
    return out + length;
}

} // namespace

namespace detail {

constexpr FourDigitTable FourDigits = [] {
    FourDigitTable table{};
    for (uint32_t n = 0; n < 10000; ++n) {
        const uint32_t digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
        for (int i = 0; i < 4; ++i)
            table.digits[n] |= ('0' + digits[i]) << (8 * i);
        table.length[n] = static_cast<uint8_t>(n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1);
    }
    return table;
}();

} // namespace detail

char* WriteIntegerText(char* out, int64_t value)
{
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    const int count = decimalDigitCount(magnitude);
    writeDigits(out, magnitude, count);
    return out + count;
}

namespace detail {

char* WriteRealTextGeneral(char* out, double value, char decimalSeparator)
{
    const double magnitude = std::fabs(value);
    // Whole numbers below 10^15 keep every digit: their text is the integer text. Zeros of
    // either sign land here too; NaN fails the comparison.
    if (magnitude < 1e15 && magnitude == static_cast<double>(static_cast<int64_t>(magnitude)))
        return WriteIntegerText(out, static_cast<int64_t>(value));
    RoundedDecimal rounded;
    if (!roundTo18Digits(magnitude, rounded))
        return WriteRealTextReference(out, value, decimalSeparator);
    return writeRounded(out, rounded, value < 0, decimalSeparator);
}

char* WriteRealTextReference(char* out, double value, char decimalSeparator)
{
    if (value == 0)
        return writeWord(out, "0");
    if (std::isnan(value))
        return writeWord(out, "NAN");
    if (value < 0)
        *out++ = '-';
    if (std::isinf(value))
        return writeWord(out, "INF");
    char digits[RoundedDigits];
    const int exponent = cutToFifteenDigitCharacters(digits, eighteenDigitsOf(std::fabs(value), digits));
    int count = SignificantDigits;
    while (digits[count - 1] == '0')
        --count;
    return writeDecimal(out, digits, count, exponent, decimalSeparator);
}

} // namespace detail

} // namespace vembra
