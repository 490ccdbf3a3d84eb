// Number conversions of keyword and header texts, and the small text helpers they use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vembra {

/// Characters of codes 0 to 32 count as blanks when texts are trimmed.
constexpr bool IsBlank(unsigned char c)
{
    return c <= 32;
}

/// The text without its leading and trailing blanks (codes 0 to 32).
std::string_view TrimBlanks(std::string_view text);

/// The text with a to z turned into A to Z; no other character changes.
std::string UpperAscii(std::string_view text);

/// Strict integer grammar: leading spaces, optional sign, decimal digits, or hexadecimal
/// after "$" or "0x"; nothing may follow. Empty when the text is not such an integer or
/// does not fit in 64 bits.
std::optional<int64_t> ParseInteger(std::string_view text);

/// ParseInteger within the signed 32-bit range. A hexadecimal text is a 32-bit pattern: up to
/// 0xFFFFFFFF, read as two's complement ("0xFFFFFFFF" is -1), so that every 32-bit value can be
/// written in hexadecimal. Throws ConversionError "'%s' is not a valid integer value".
int32_t StrToInt(std::string_view text);

/// Floating-point grammar: blanks, sign, digits with an optional decimal separator
/// (the locale's, or a full stop, which FCS files always write) and an optional exponent.
std::optional<double> ParseFloat(std::string_view text, char localeSeparator);

/// ParseFloat with the process locale's separator; throws ConversionError
/// "'%s' is not a valid floating point value".
double StrToFloat(std::string_view text);

/// The one-byte separator for a locale's decimal_point text: "," stays ","; anything
/// else ("." itself, a separator of several bytes, none) gives ".".
char DecimalSeparatorOf(const char* decimalPoint);

/// The decimal separator of the process locale (LC_NUMERIC; the user's locale on Windows),
/// as DecimalSeparatorOf gives it.
char LocaleDecimalSeparator();

/// An integer as real FCS writers write it in a keyword value: blanks around it ignored.
/// Throws ConversionError quoting the trimmed text; an empty text does not convert.
int64_t KeywordInteger(std::string_view value);

/// A floating-point keyword value with the blanks around it ignored; throws ConversionError.
double KeywordFloat(std::string_view value);

/// The message of a failed integer conversion of text.
std::string InvalidIntegerMessage(std::string_view text);

/// A text of a file quoted in a message: NUL as "\0" (it would cut the message short where
/// it is shown) and the other control bytes as "\xNN", so that a message stays one line.
std::string Quoted(std::string_view text);

} // namespace vembra
