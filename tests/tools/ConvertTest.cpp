// Number conversions, trimming and splitting of keyword texts.
#include "tools/Convert.h"
#include "tools/Errors.h"
#include "tools/SplitByChars.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace vembra {
namespace {

// Checks the conversions of keyword texts to numbers and the helpers that trim, change case, split
// and find the decimal separator. Most tests walk a table of cases, with SCOPED_TRACE naming the
// case that failed. Where a text must be refused, ADD_FAILURE stands right after the call, so that
// a conversion that does not throw fails the test, and the handler compares the exact message.
TEST(StrToInt, AcceptsSignedDecimalAndDollarOrZeroXHexadecimal)
{
    // Hexadecimal may fill all 32 bits, so 0xFFFFFFFF is -1, while decimal must stay within the
    // signed range: 2147483648 is refused in the next test.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"  42", 42},
        {"-17", -17},
        {"+5", 5},
        {"0x1F", 31},
        {"$10", 16},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0xFFFFFFFF", -1},
        {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RefusesAnythingElseWithTheConversionMessage)
{
    // Blanks are accepted in front but not behind: "42 " fails here although "  42" converts
    // above.
    for (const char* text : {"", " ", "42 ", "4 2", "2147483648", "-2147483649", "1.5", "0x", "$", "abc", "+"}) {
        SCOPED_TRACE(text);
        try {
            StrToInt(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(KeywordInteger, IgnoresBlanksAroundTheNumberAndIs64Bit)
{
    EXPECT_EQ(KeywordInteger("  20000   "), 20000);
    // 4294967296 is 2^32, which a 32-bit result could not hold.
    EXPECT_EQ(KeywordInteger("\t4294967296\0"), 4294967296LL);
    EXPECT_EQ(KeywordInteger("000002"), 2);
    EXPECT_THROW(KeywordInteger("   "), ConversionError);
    try {
        KeywordInteger(" 1 2 ");
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        // The message shows the text after trimming, without the outer blanks.
        EXPECT_STREQ(e.what(), "'1 2' is not a valid integer value");
    }
}

TEST(ParseFloat, AcceptsFullStopAndLocaleSeparator)
{
    // The full stop works whatever the separator is, as "4.0" with ',' shows. A comma works only
    // when it is the separator, so "1,5" with '.' is refused below.
    struct Case {
        const char* text;
        char separator;
        double value;
    } cases[] = {
        {"4.0", ',', 4.0},       {"4,5", ',', 4.5}, {" -1.5e3 ", '.', -1500},
        {"1E-2", '.', 0.01},     {".5", '.', 0.5},  {"5.", '.', 5.0},
        {"0.1024", '.', 0.1024}, {"+2", '.', 2},    {"26.3432", ',', 26.3432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ParseFloat(c.text, c.separator);
        // ASSERT ends the test here, before an empty result would be dereferenced.
        ASSERT_TRUE(value);
        EXPECT_DOUBLE_EQ(*value, c.value);
    }
    for (const char* text : {"", "abc", "1.2.3", "1e", "1e+", "--1", "1,5", "inf", "nan", "1 5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseFloat(text, '.'));
    }
}

TEST(ParseFloat, OutOfRangeGoesToInfinityOrZeroByTheValueNotTheExponentsSign)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The two long texts have exponents that point the wrong way: 1 with 400 zeros and e-10 is
    // 1e390, still infinite, and 400 zeros after the point, then 1e10, is 1e-391, still zero.
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1" + std::string(400, '0') + "e-10", inf},
        {"0." + std::string(400, '0') + "1e10", 0.0},
        {"00012e99999999999999999999", inf},
        {"0.5e-99999999999999999999", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const auto value = ParseFloat(c.text, '.');
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.value);
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value));
    }
}

TEST(StrToFloat, NamesTheTextInItsMessage)
{
    try {
        StrToFloat("x1");
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid floating point value");
    }
}

TEST(ConversionMessages, ShowANulByteInsteadOfEndingAtIt)
{
    // Lengths are given because a plain literal would end at the NUL. The first text is split in
    // two since "\02" would be read as one octal escape. The lambdas widen the integer results to
    // double so that all three conversions fit one pointer type.
    struct Case {
        std::string_view text;
        double (*convert)(std::string_view);
        const char* message;
    } cases[] = {
        {std::string_view("1\0"
                          "2",
                          3),
         [](std::string_view t) { return double(StrToInt(t)); }, "'1\\02' is not a valid integer value"},
        {std::string_view(" 7\0 8 ", 6), [](std::string_view t) { return double(KeywordInteger(t)); },
         "'7\\0 8' is not a valid integer value"},
        {std::string_view("2.5\0x", 5), StrToFloat, "'2.5\\0x' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.convert(c.text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TrimAndCase, TouchOnlyBlanksAndAsciiLetters)
{
    // NUL and control bytes count as blanks, but the blank between a and b stays. The literal is
    // split so that the a is not read as a further digit of \x1f.
    EXPECT_EQ(TrimBlanks(std::string_view("\0 \x1f"
                                          "a b\x20\n",
                                          7)),
              "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    // The byte 0xe9 lies outside ASCII and must come through unchanged.
    EXPECT_EQ(UpperAscii("$p1n\xe9z"), "$P1N\xe9Z");
}

TEST(DecimalSeparatorOf, IsOneByteWhateverTheLocaleWrites)
{
    // Only a text that is exactly "," gives a comma; longer, empty, null and other texts fall back
    // to the full stop.
    struct Case {
        const char* decimalPoint;
        char separator;
    } cases[] = {
        {".", '.'},
        {",", ','},
        {"\xd9\xab", '.'} /* U+066B, ps_AF */,
        {"\xe2\x80\xa4", '.'},
        {",.", '.'},
        {"'", '.'},
        {"", '.'},
        {nullptr, '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimalPoint ? c.decimalPoint : "(none)");
        EXPECT_EQ(DecimalSeparatorOf(c.decimalPoint), c.separator);
    }
}

TEST(LocaleDecimalSeparator, ALocaleWhoseSeparatorTakesSeveralBytesGivesAFullStop)
{
    if (!std::setlocale(LC_NUMERIC, "ps_AF.UTF-8"))
        GTEST_SKIP() << "locale ps_AF.UTF-8 is not installed";
    const char separator = LocaleDecimalSeparator();
    // The locale belongs to the whole process, so it is set to "C" before the check, whatever the
    // outcome.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(separator, '.');
}

TEST(SplitByChars, DropsRunsOfSeparatorsAndKeepsBlanks)
{
    // Separators at either end or in a row give no empty pieces, and a text of separators alone
    // gives none at all. Blanks are not trimmed: "0, 0" yields "0" and " 0".
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {",,4,,1,", {"4", "1"}}, {"", {}}, {",,,", {}}, {" 4", {" 4"}}, {"4,3,2,1", {"4", "3", "2", "1"}},
        {"0, 0", {"0", " 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitByChars(",", c.text), c.pieces);
    }
}

} // namespace
} // namespace vembra
