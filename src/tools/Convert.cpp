// Number conversions of keyword and header texts, and the small text helpers they use.
#include "tools/Convert.h"

#include "platform/Locale.h"
#include "tools/Errors.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vembra {

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsBlank(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

namespace {

int DigitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

/// Magnitude and sign of an integer text; the magnitude may use all 64 unsigned bits.
struct IntegerParts {
    uint64_t magnitude = 0;
    bool negative = false;
    bool hexadecimal = false;
};

std::optional<IntegerParts> ParseIntegerParts(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    IntegerParts parts;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        parts.negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    parts.hexadecimal = base == 16;
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        if (parts.magnitude > (std::numeric_limits<uint64_t>::max() - digit) / base)
            return std::nullopt;
        parts.magnitude = parts.magnitude * base + digit;
    }
    return parts;
}

} // namespace

std::optional<int64_t> ParseInteger(std::string_view text)
{
    const auto parts = ParseIntegerParts(text);
    if (!parts)
        return std::nullopt;
    constexpr uint64_t maxPositive = std::numeric_limits<int64_t>::max();
    if (parts->negative) {
        if (parts->magnitude > maxPositive + 1)
            return std::nullopt;
        return static_cast<int64_t>(0 - parts->magnitude);
    }
    if (parts->magnitude > maxPositive)
        return std::nullopt;
    return static_cast<int64_t>(parts->magnitude);
}

std::string Quoted(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0) {
            quoted += "\\0";
        } else if (c < 32 || c == 127) {
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        } else {
            quoted += byte;
        }
    }
    return quoted + "'";
}

std::string InvalidIntegerMessage(std::string_view text)
{
    return Quoted(text) + " is not a valid integer value";
}

int32_t StrToInt(std::string_view text)
{
    const auto parts = ParseIntegerParts(text);
    if (parts) {
        // A hexadecimal text is a bit pattern: any 32 bits, read as two's complement below;
        // a decimal text is a signed value and must lie in the signed 32-bit range.
        const uint64_t limit = parts->hexadecimal ? 0xFFFFFFFFull : parts->negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (parts->magnitude <= limit) {
            const uint32_t bits = static_cast<uint32_t>(parts->magnitude);
            return static_cast<int32_t>(parts->negative ? 0u - bits : bits);
        }
    }
    throw ConversionError(InvalidIntegerMessage(text));
}

namespace {

/// Whether a normalized number text that no double can hold lies beyond the largest one
/// rather than below the smallest: the power of ten of its first significant digit decides,
/// so digits before the point raise it and zeros after the point lower it, whatever the
/// exponent's own sign ("1000…0e-10" overflows, "0.000…1e10" underflows).
bool BeyondLargest(std::string_view normal)
{
    const std::size_t e = std::min(normal.find('e'), normal.size());
    const std::string_view mantissa = normal.substr(0, e);
    int64_t exponent = 0;
    for (std::size_t i = e + 1; i < normal.size(); ++i)
        if (normal[i] >= '0' && normal[i] <= '9')
            exponent = std::min<int64_t>(exponent * 10 + (normal[i] - '0'), int64_t{1} << 40);
    if (e + 1 < normal.size() && normal[e + 1] == '-')
        exponent = -exponent;
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    const int64_t lead = first < point ? static_cast<int64_t>(point - first) - 1 : -static_cast<int64_t>(first - point);
    return exponent + lead > 0;
}

} // namespace

std::optional<double> ParseFloat(std::string_view text, char localeSeparator)
{
    const std::string_view t = TrimBlanks(text);
    std::string normal;
    normal.reserve(t.size());
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        normal += t[i++];
    bool digits = false;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            normal += c;
        } else if ((c == localeSeparator || c == '.') && !separator) {
            separator = true;
            normal += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            normal += t[i++];
        const std::size_t expStart = i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            normal += t[i];
        if (i == expStart)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    const char* first = normal.data() + (normal[0] == '+' ? 1 : 0);
    double value = 0;
    const auto result = std::from_chars(first, normal.data() + normal.size(), value);
    if (result.ec == std::errc::invalid_argument || result.ptr != normal.data() + normal.size())
        return std::nullopt;
    // Out of range: from_chars leaves value untouched. A text beyond the largest double reads as
    // infinity and one below the smallest as zero, keeping its sign, so that such a value in a
    // file is converted rather than refused.
    if (result.ec == std::errc::result_out_of_range) {
        const double magnitude = BeyondLargest(normal) ? std::numeric_limits<double>::infinity() : 0.0;
        value = normal[0] == '-' ? -magnitude : magnitude;
    }
    return value;
}

char DecimalSeparatorOf(const char* decimalPoint)
{
    // Only "." and "," are single bytes of every encoding; a separator of several bytes
    // (U+066B in ps_AF) cut to one byte would write broken UTF-8.
    if (decimalPoint && std::string_view(decimalPoint) == ",")
        return ',';
    return '.';
}

char LocaleDecimalSeparator()
{
    return DecimalSeparatorOf(LocaleDecimalPoint());
}

double StrToFloat(std::string_view text)
{
    const auto value = ParseFloat(text, LocaleDecimalSeparator());
    if (!value)
        throw ConversionError(Quoted(text) + " is not a valid floating point value");
    return *value;
}

int64_t KeywordInteger(std::string_view value)
{
    const std::string_view trimmed = TrimBlanks(value);
    const auto parsed = ParseInteger(trimmed);
    if (!parsed)
        throw ConversionError(InvalidIntegerMessage(trimmed));
    return *parsed;
}

double KeywordFloat(std::string_view value)
{
    return StrToFloat(TrimBlanks(value));
}

} // namespace vembra
