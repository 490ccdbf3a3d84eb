// Tests of the integer and real number texts, and a cross-check of the real text's fast paths.
#include "report/output/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vembra {
namespace {

using RealWriter = char* (*)(char*, double, char);

// Writes into a larger buffer so that a text longer than MaxRealTextLength is seen, not hidden.
std::string textOf(RealWriter writer, double value, char separator = '.')
{
    char buffer[MaxRealTextLength + 16];
    // No number text contains '#', so any byte that is no longer '#' was written by the writer.
    std::memset(buffer, '#', sizeof buffer);
    char* end = writer(buffer, value, separator);
    EXPECT_LE(end - buffer, MaxRealTextLength);
    // Only bytes beyond the stated length must be untouched. Those between the end of the text and
    // that length are not checked, so a writer may use them while it works.
    EXPECT_EQ(std::string(buffer + MaxRealTextLength, 16), std::string(16, '#')) << "wrote past the stated length";
    return std::string(buffer, end);
}

std::string realText(double value, char separator = '.')
{
    return textOf(&WriteRealText, value, separator);
}

std::string referenceText(double value, char separator = '.')
{
    return textOf(&detail::WriteRealTextReference, value, separator);
}

std::string integerText(int64_t value)
{
    char buffer[MaxIntegerTextLength + 16];
    std::memset(buffer, '#', sizeof buffer);
    char* end = WriteIntegerText(buffer, value);
    EXPECT_LE(end - buffer, MaxIntegerTextLength);
    // Stricter than for the real texts: the check starts at the end of the text itself, so the
    // integer writer may not touch a single byte behind it.
    EXPECT_EQ(std::string(end, buffer + sizeof buffer).find_first_not_of('#'), std::string::npos)
        << "wrote past the text's end";
    return std::string(buffer, end);
}

// The hexadecimal form shows the exact double, where two neighbours could look the same in a
// rounded decimal text.
std::string hexOf(double value)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex).ptr);
}

// The separator comes last and has a default, so a table names it only in the cases that are about
// it.
struct RealCase {
    double value;
    const char* text;
    char separator = '.';
};

// Both the fast and the reference path must give the expected text.
void expectRealTexts(const std::vector<RealCase>& cases)
{
    for (const RealCase& c : cases) {
        SCOPED_TRACE(hexOf(c.value) + " with separator '" + c.separator + "'");
        EXPECT_EQ(realText(c.value, c.separator), c.text);
        EXPECT_EQ(referenceText(c.value, c.separator), c.text);
    }
}

TEST(NumberTextInteger, CaseTable)
{
    struct Case {
        int64_t value;
        const char* text;
    };
    // The smallest value is the one to watch: its magnitude does not fit an int64_t, so a writer
    // that simply negates it would overflow.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {10, "10"},
        {99, "99"},
        {-100, "-100"},
        {65535, "65535"},
        {4294967295, "4294967295"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(integerText(c.value), c.text);
    }
}

TEST(NumberTextInteger, DigitCountBoundariesAndRandomValuesMatchToString)
{
    std::vector<int64_t> values;
    // The limit of a tenth of the maximum keeps power * 10 from overflowing. For 100 the values
    // are 99, 100, 101, 999, -100 and -99, the places where the number of digits changes.
    for (int64_t power = 1; power <= std::numeric_limits<int64_t>::max() / 10; power *= 10)
        values.insert(values.end(), {power - 1, power, power + 1, power * 10 - 1, -power, 1 - power});
    // Signed random values of every magnitude: the shift spreads them over all digit counts.
    std::mt19937_64 random(12);
    // The shift keeps the sign. Shifting by 0 leaves up to 19 digits, shifting by 63 leaves just 0
    // or -1.
    for (int i = 0; i < 100000; ++i)
        values.push_back(static_cast<int64_t>(random()) >> (random() % 64));
    for (int64_t value : values) {
        SCOPED_TRACE(value);
        // ASSERT ends the test at the first wrong text, so one fault does not print a failure for
        // each of many thousand values.
        ASSERT_EQ(integerText(value), std::to_string(value));
    }
}

TEST(NumberTextReal, WholeNumbersOfSixteenBitDataAndTheirNeighboursAreTheIntegerText)
{
    // The channel values of integer data take a path of their own: every whole number up to
    // and beyond its last five-digit value, and the values just beside them, give the texts of
    // the general path.
    for (int64_t n = 0; n <= 100010; ++n) {
        SCOPED_TRACE(n);
        const auto value = static_cast<double>(n);
        ASSERT_EQ(realText(value), std::to_string(n));
        // The next double above a whole number is not whole and must not be taken for one by the
        // short path. Above 7 it still rounds to "7", but above 0 it is the smallest subnormal,
        // with a text in scientific notation.
        ASSERT_EQ(realText(std::nextafter(value, 1e6)), referenceText(std::nextafter(value, 1e6)));
        // For 0 this passes negative zero, whose text must be "0" without a sign.
        ASSERT_EQ(realText(-value), integerText(-n));
    }
}

TEST(NumberTextReal, ExamplesTable)
{
    // At most 15 significant digits are kept, without trailing zeros. Positional notation starts
    // at 0.0001 and ends below 1E15; 999999999999999.9 rounds up to 1E15 and so changes notation.
    // Exponents have neither a plus sign nor leading zeros.
    expectRealTexts({
        {0.0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {1234.5, "1234.5"},
        {-12.25, "-12.25"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.00000015, "1.5E-7"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},
        {2.5, "2,5", ','},
    });
}

TEST(NumberTextReal, InfinitiesAndNaN)
{
    // Infinity keeps its sign, NaN loses it.
    expectRealTexts({
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::quiet_NaN(), "NAN"},
    });
}

TEST(NumberTextReal, SeparatorIsTheArgumentWhereverAFractionOrMantissaAppears)
{
    // Texts without a fraction, such as 100 and 1E20, contain no separator at all. The semicolon
    // shows that the argument is used as given, not just chosen between point and comma.
    expectRealTexts({
        {1234.5, "1234,5", ','},
        {0.001, "0,001", ','},
        {1.5e-7, "1,5E-7", ','},
        {-0.25, "-0;25", ';'},
        {100, "100", ','},
        {1e20, "1E20", ','},
        {1.25e20, "1,25E20", ','},
    });
}

TEST(NumberTextReal, NegativeValues)
{
    // Rounding works on the magnitude, so the tie in -3466.391845703125 moves away from zero, to
    // the same digits as its positive twin. The float -17.3 shows the digits of the widened value,
    // not those of the literal.
    expectRealTexts({
        {-0.5, "-0.5"},
        {-1e-5, "-1E-5"},
        {-3466.391845703125, "-3466.39184570313"},
        {-4294967295.0, "-4294967295"},
        {-1e300, "-1E300"},
        {-999999999999999.9, "-1E15"},
        {static_cast<double>(-17.3f), "-17.2999992370605"},
    });
}

// A 16th digit of exactly 5 rounds the 15th up, where printf's round-half-even on the exact
// value would keep an even 15th digit.
TEST(NumberTextReal, TiesAtTheSixteenthDigitRoundUp)
{
    // 2 to the power -22 is exactly 2.384185791015625E-7, which has 16 digits: the final 5 lifts
    // ...562 to ...563. In 99999999999999.95 the same step carries through every nine, yet the
    // result stays below 1E15 and therefore positional.
    expectRealTexts({
        {3466.391845703125, "3466.39184570313"},
        {0x1p-22, "2.38418579101563E-7"},
        {999999999999999.5, "1E15"},
        {99999999999999.95, "100000000000000"},
        {123456789.0078125, "123456789.007813"},
        {-123456789.0078125, "-123456789.007813"},
    });
}

// Rounding to 18 digits first can make the 16th digit a 5: ...4999 becomes ...500.
TEST(NumberTextReal, EighteenDigitRoundingDecidesTheSixteenthDigit)
{
    // The first value is 0.0343091450631618499755... Its 16th digit is a 4, which alone would
    // leave ...618. Rounded to 18 digits the tail 499|755 becomes 500, the 16th digit is now a 5,
    // and the text ends in ...619. A writer that rounds once, straight to 15 digits, fails here.
    expectRealTexts({
        {0x1.190f7ep-5, "0.0343091450631619"},
        {0x1.28777ep-4, "0.07237958163023"},
        {0x1.6fe576p-3, "0.179636880755425"},
        {0x1.ff95903b89da7p+17, "261931.126816971"},
        {0x1.8bc8e5d6f5943p+16, "101320.897811269"},
    });
}

TEST(NumberTextReal, CarriesRunThroughNinesAndRaiseTheExponent)
{
    // When every kept digit is a nine, the carry leaves a single 1 and raises the exponent by one.
    // For 0.00009999999999999995 this lifts the exponent from -5 to -4, which also turns the
    // notation from scientific to positional.
    expectRealTexts({
        {9.99999999999999999, "10"},
        {9.999999999999998, "10"},
        {0.9999999999999998, "1"},
        {99.99999999999999, "100"},
        {1.999999999999999, "2"},
        {0.00009999999999999995, "0.0001"},
        {9.999999999999996e-6, "1E-5"},
        {9.999999999999996e20, "1E21"},
    });
}

TEST(NumberTextReal, PositionalAndScientificNotationBoundaries)
{
    // The notation follows the rounded value: 999999999999999 stays positional, while
    // 999999999999999.875 rounds to 1E15 first. In 1e15 + 2 the 2 is the 16th digit and is
    // dropped, and so are the zeros it leaves.
    expectRealTexts({
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.0000999999999999999, "9.99999999999999E-5"},
        {0.00009999, "9.999E-5"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.875, "1E15"},
        {123456789012345.6, "123456789012346"},
        {99999999999999.9, "99999999999999.9"},
        {1e15 + 2, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e16, "1E16"},
        {1e-100, "1E-100"},
    });
}

TEST(NumberTextReal, ExtremeValues)
{
    // Subnormals get the same 15 digits as other values, not a shortest form such as 5E-324.
    // DBL_MIN and the largest subnormal just below it differ only behind the 15th digit, so they
    // share one text, whose 15th digit is a dropped zero.
    expectRealTexts({
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {-std::numeric_limits<double>::denorm_min(), "-4.94065645841247E-324"},
        {DBL_MIN, "2.2250738585072E-308"},
        {DBL_MAX, "1.79769313486232E308"},
        {-DBL_MAX, "-1.79769313486232E308"},
        {0x0.fffffffffffffp-1022, "2.2250738585072E-308"},
        {static_cast<double>(FLT_MAX), "3.40282346638529E38"},
        {static_cast<double>(FLT_MIN), "1.17549435082229E-38"},
        {static_cast<double>(std::numeric_limits<float>::denorm_min()), "1.40129846432482E-45"},
    });
}

TEST(NumberTextReal, IntegersUpTo32BitsArePlainIntegers)
{
    // 2147483648 and 4294967295 do not fit a signed 32-bit integer, so a path that narrows to one
    // would show here.
    for (double value : {1.0, 9.0, 10.0, 65535.0, 262144.0, 2147483648.0, 4294967295.0}) {
        SCOPED_TRACE(value);
        const std::string expected = std::to_string(static_cast<int64_t>(value));
        EXPECT_EQ(realText(value), expected);
        EXPECT_EQ(referenceText(value), expected);
    }
}

TEST(NumberTextReal, LongestTextsFitTheStatedLength)
{
    expectRealTexts({
        {-1.23456789012345e-100, "-1.23456789012345E-100"},
        {-0.000123456789012345, "-0.000123456789012345"},
    });
    // Sign, 15 digits, separator, E, exponent sign and three exponent digits make 1 + 15 + 1 + 1 +
    // 1 + 3 = 22 characters, which is exactly the stated length. The longest positional text above
    // has 21.
    EXPECT_EQ(realText(-1.23456789012345e-300).size(), static_cast<size_t>(MaxRealTextLength));
}

// Fast and reference paths compared byte for byte; reports the first few differences only.
// The buffers have exactly the stated length, so a sanitizer build also catches overruns.
class NumberTextCrossCheck : public ::testing::Test {
protected:
    void compare(double value)
    {
        char fast[MaxRealTextLength];
        char reference[MaxRealTextLength];
        const std::string_view fastText(fast, WriteRealText(fast, value, ','));
        const std::string_view referenceText(reference, detail::WriteRealTextReference(reference, value, ','));
        // The count goes up only for a difference, and the message stops after ten, so a broad
        // fault among millions of values stays readable.
        if (fastText != referenceText && ++m_failures <= 10)
            ADD_FAILURE() << hexOf(value) << ": fast \"" << fastText << "\", reference \"" << referenceText << "\"";
    }
    // Compares the value and the given number of doubles on each side of it, 2 * steps + 1 in all.
    void compareWithNeighbours(double value, int steps)
    {
        double up = value;
        double down = value;
        for (int i = 0; i < steps; ++i) {
            // The assignment inside the call moves the walk on, so each round starts from the
            // double reached in the one before.
            compare(up = std::nextafter(up, HUGE_VAL));
            compare(down = std::nextafter(down, -HUGE_VAL));
        }
        compare(value);
    }
    // Widening a float to double is exact, so the text is that of the float's own value.
    static double fromFloatBits(uint32_t bits) { return static_cast<double>(std::bit_cast<float>(bits)); }

    // The fixed seed and a new fixture for each test give a test the same numbers whether it runs
    // alone or after others.
    std::mt19937_64 m_random{20240501};
    int m_failures = 0;
};

TEST_F(NumberTextCrossCheck, RandomFloat32BitPatterns)
{
    for (int i = 0; i < 3000000; ++i)
        compare(fromFloatBits(static_cast<uint32_t>(m_random())));
}

TEST_F(NumberTextCrossCheck, Float32PowersOfTwoAndMantissaBoundaries)
{
    // Exponent 0 covers zero and the subnormals, 255 infinity and the NaNs. The mantissas are the
    // lowest, the middle and the highest of the 23 bits, and the top bit set in the second call
    // gives each pattern its negative.
    for (uint32_t exponent = 0; exponent < 256; ++exponent) {
        for (uint32_t mantissa : {0u, 1u, 2u, 0x400000u, 0x7ffffeu, 0x7fffffu}) {
            const uint32_t bits = exponent << 23 | mantissa;
            compare(fromFloatBits(bits));
            compare(fromFloatBits(bits | 0x80000000u));
        }
    }
}

TEST_F(NumberTextCrossCheck, Float32CytometryRanges)
{
    std::uniform_real_distribution<double> scale(0, 262144);
    std::uniform_real_distribution<double> compensated(-5000, 5000);
    for (int i = 0; i < 1000000; ++i) {
        // Drawn as double and then rounded to float, so that the values have the precision of
        // single-precision data.
        compare(static_cast<float>(scale(m_random)));
        compare(static_cast<float>(compensated(m_random)));
    }
    // Sixty-fourths from 0 to 1024 are exact in a float and have at most six decimals, so these
    // texts are short and end early.
    for (int i = 0; i <= 65536; ++i)
        compare(static_cast<float>(i) / 64.0f);
}

TEST_F(NumberTextCrossCheck, RandomDoubles)
{
    std::uniform_int_distribution<int> moderateExponent(-40, 64);
    for (int i = 0; i < 1000000; ++i) {
        const uint64_t bits = m_random();
        compare(std::bit_cast<double>(bits));
        // Raw bit patterns mostly have extreme exponents. Here the upper 52 bits become a fraction
        // from 0 to below 1, and the scaling keeps the value between 2 to the power -40 and 2 to
        // the power 65.
        compare(std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52, moderateExponent(m_random)));
    }
}

TEST_F(NumberTextCrossCheck, NeighboursOfPowersOfTenAndNotationLimits)
{
    // The range goes past both ends of double on purpose: the lowest powers come out as 0, whose
    // lower neighbours are negative subnormals, and the highest as infinity.
    for (int power = -330; power <= 310; ++power)
        compareWithNeighbours(std::pow(10.0, power), 40);
    // The first two limits are where rounding to 15 digits switches the notation: from
    // 999999999999999.5 on the text is 1E15, and near 0.00009999999999999995 it becomes 0.0001.
    for (double limit : {1e15 - 0.5, 0.0001 - 5e-20, 1e18, 1e-10, 16777216.0, 4294967295.0, 9007199254740992.0})
        compareWithNeighbours(limit, 200);
}

} // namespace
} // namespace vembra
