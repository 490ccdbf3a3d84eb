// The numbers of tables: the shortest text that reads back to the value.
#include "report/output/ShortestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vembra {
namespace {

// The writer returns how many characters it put into the buffer, and the string is built from that
// count, so no terminating zero is needed.
std::string Shortest(double value, bool asFloat32, char separator = '.')
{
    // The longest case below takes 24 characters of it: a sign, 17 digits, the point and e-308.
    char text[MaxShortestTextLength];
    return std::string(text, WriteShortestText(text, value, asFloat32, separator));
}

TEST(ShortestText, EachValueGetsTheFewestDigitsThatReadBackToIt)
{
    struct Case {
        const char* name;
        double value;
        // Chooses the type the text must read back to: 741.29f widened to double needs
        // 741.2899780273438, while as a float32 five digits already single it out.
        bool asFloat32;
        char separator;
        // Compared as exact text, so minus zero has to lose its sign.
        const char* text;
    } cases[] = {
        {"a float32 as the instrument stored it", 741.29f, true, '.', "741.29"},
        {"the same bits as a double", 741.29f, false, '.', "741.2899780273438"},
        {"a decimal comma", -2.25, false, ',', "-2,25"},
        {"a small float32", 1e-7f, true, '.', "1e-07"},
        {"a computed double", 0.1 + 0.2, false, '.', "0.30000000000000004"},
        {"whole numbers as integers", 4294967295.0, false, '.', "4294967295"},
        {"no exponent for a whole number", 1e15, false, '.', "1000000000000000"},
        {"a whole float32", 65536.0f, true, '.', "65536"},
        {"minus zero", -0.0, false, '.', "0"},
        {"beyond the integers", 1e300, false, '.', "1e+300"},
        {"the longest text", -2.2250738585072014e-308, false, '.', "-2.2250738585072014e-308"},
        {"infinity as the report writes it", std::numeric_limits<double>::infinity(), false, '.', "INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shortest(c.value, c.asFloat32, c.separator), c.text);
    }
}

} // namespace
} // namespace vembra
