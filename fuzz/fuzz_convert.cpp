// Fuzz target: the integer and floating-point conversions and the report's number texts.
#include "FuzzSupport.h"

#include "report/output/NumberText.h"
#include "tools/Convert.h"
#include "tools/Errors.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace vembra;

// Checks number conversions against each other: text is parsed, written and parsed again, or one
// function's answer is held against another's. Each input serves as text and, from eight bytes up,
// as raw floating-point bits too. A broken property aborts through Require, while a
// ConversionError is an accepted outcome whose conditions are checked in turn.
void CheckIntegers(std::string_view text)
{
    const std::optional<int64_t> value = ParseInteger(text);
    if (value) {
        char digits[MaxIntegerTextLength];
        const std::string_view written(digits, static_cast<std::size_t>(WriteIntegerText(digits, *value) - digits));
        fuzz::Require(written == std::to_string(*value), "integer text is the decimal digits");
        fuzz::Require(ParseInteger(written) == value, "integer text converts back");
    }
    // Outside this range StrToInt may refuse or return, and its result is not compared: 4294967295
    // parses as 64 bits but does not fit.
    const bool fits = value && *value >= INT32_MIN && *value <= INT32_MAX;
    try {
        const int32_t narrow = StrToInt(text);
        fuzz::Require(!fits || narrow == *value, "StrToInt agrees with ParseInteger within 32 bits");
    } catch (const ConversionError& e) {
        fuzz::Require(e.what() == InvalidIntegerMessage(text), "StrToInt quotes the text it refuses");
        fuzz::Require(!fits, "StrToInt refuses only what does not fit in 32 bits");
    }
    try {
        fuzz::Require(KeywordInteger(text) == ParseInteger(TrimBlanks(text)), "KeywordInteger ignores the blanks");
    } catch (const ConversionError&) {
        fuzz::Require(!ParseInteger(TrimBlanks(text)), "KeywordInteger refuses only what does not convert");
    }
}

/// The real text of value converts back to value within its 15 significant digits.
void CheckRealText(double value)
{
    char text[MaxRealTextLength];
    char reference[MaxRealTextLength];
    const std::string_view fast(text, static_cast<std::size_t>(WriteRealText(text, value, '.') - text));
    const std::string_view slow(
        reference, static_cast<std::size_t>(detail::WriteRealTextReference(reference, value, '.') - reference));
    fuzz::Require(fast == slow, "real text equals its reference");
    // NaN and infinity are compared with the reference text only, since the error below has no
    // meaning for them.
    if (!std::isfinite(value))
        return;
    const std::optional<double> back = ParseFloat(fast, '.');
    fuzz::Require(back.has_value(), "real text converts");
    // Fifteen digits round the values next to the largest double beyond it.
    if (std::isinf(*back) && std::fabs(value) > 1.797693134862e308)
        return;
    const double error = std::fabs(*back - value);
    // The smallest subnormal is added because the relative part vanishes near zero: for 5e-324,
    // 1e-14 times the value rounds to 0.
    fuzz::Require(error <= 1e-14 * std::fabs(value) + std::numeric_limits<double>::denorm_min(),
                  "real text keeps 15 significant digits");
}

void CheckFloats(std::string_view text)
{
    const std::optional<double> value = ParseFloat(text, ',');
    if (!value || !std::isfinite(*value))
        return;
    char shortest[64];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, *value).ptr;
    const std::optional<double> back =
        ParseFloat(std::string_view(shortest, static_cast<std::size_t>(end - shortest)), ',');
    // std::to_chars writes a point, so 2,5 comes back as "2.5" and must parse although the
    // separator passed is a comma.
    fuzz::Require(back && *back == *value, "the shortest text of a parsed value converts back exactly");
    CheckRealText(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    CheckIntegers(text);
    CheckFloats(text);
    if (size >= sizeof(double)) {
        double bits = 0;
        // Copying avoids a misaligned read, as data can start at any address.
        std::memcpy(&bits, data, sizeof bits);
        CheckRealText(bits);
        float narrow = 0;
        std::memcpy(&narrow, data, sizeof narrow);
        // The float reuses the first four of the same bytes and widens to double without loss.
        CheckRealText(narrow);
    }
    return 0;
}
