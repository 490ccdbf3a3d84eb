// The real texts checked against a leg of their own: printf's exact 18 digits, cut and laid out on characters.
#include "report/output/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace vembra {
namespace {

// The report's rule written out plainly: the exact value rounded to 18 significant digits
// (printf rounds to nearest, ties to even), the 15th digit rounded half up on the 16th,
// trailing zeros dropped, positional from 0.0001 up to below 1E15, scientific elsewhere.
std::string printfRealText(double value, char separator)
{
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "INF";
    char text[40];
    std::snprintf(text, sizeof text, "%.17e", std::fabs(value)); // d.ddddddddddddddddde±XX
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
    int exponent = std::atoi(text + 20); // of d.ddd × 10^exponent
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int count = static_cast<int>(digits.size());
    if (exponent < -4 || exponent > 14) {
        const std::string mantissa = count > 1 ? digits.substr(0, 1) + separator + digits.substr(1) : digits;
        return sign + mantissa + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return sign + "0" + separator + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (count <= exponent + 1)
        return sign + digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    return sign + digits.substr(0, exponent + 1) + separator + digits.substr(exponent + 1);
}

// Both writers, the fast path and the reference, against the printf leg; reports the
// first few differences only.
class NumberTextPrintfCheck : public ::testing::Test {
protected:
    void check(double value)
    {
        const char separator = (m_checked++ & 1) ? ',' : '.';
        const std::string expected = printfRealText(value, separator);
        char fast[MaxRealTextLength];
        char reference[MaxRealTextLength];
        const std::string_view fastText(fast, WriteRealText(fast, value, separator));
        const std::string_view referenceText(reference, detail::WriteRealTextReference(reference, value, separator));
        if ((fastText != expected || referenceText != expected) && ++m_failures <= 10) {
            char hex[40];
            std::snprintf(hex, sizeof hex, "%a", value);
            ADD_FAILURE() << hex << ": printf \"" << expected << "\", fast \"" << fastText << "\", reference \""
                          << referenceText << "\"";
        }
    }
    void checkBothSigns(double value)
    {
        check(value);
        check(-value);
    }

    std::mt19937_64 m_random{20261223};
    uint64_t m_checked = 0;
    int m_failures = 0;
};

TEST_F(NumberTextPrintfCheck, RandomDoubleBitPatternsAndModerateMagnitudes)
{
    std::uniform_int_distribution<int> moderateExponent(-60, 70);
    for (int i = 0; i < 250000; ++i) {
        const uint64_t bits = m_random();
        check(std::bit_cast<double>(bits));
        check(std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52, moderateExponent(m_random)));
        check(std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52, moderateExponent(m_random)));
    }
}

// Every float32 exponent, subnormals included, with random mantissas: the values of
// floating-point FCS data.
TEST_F(NumberTextPrintfCheck, Float32OfEveryMagnitude)
{
    for (int i = 0; i < 700000; ++i) {
        const auto bits = static_cast<uint32_t>(m_random());
        check(static_cast<double>(std::bit_cast<float>(bits)));
    }
    std::uniform_real_distribution<float> cytometry(-5000.0f, 262144.0f);
    for (int i = 0; i < 400000; ++i)
        check(static_cast<double>(cytometry(m_random)));
}

// Whole numbers of every length: below 1E15 all their digits, beyond it rounded.
TEST_F(NumberTextPrintfCheck, IntegersOfEveryLength)
{
    for (int i = 0; i < 400000; ++i) {
        const uint64_t magnitude = m_random() >> (m_random() % 64);
        checkBothSigns(static_cast<double>(magnitude));
    }
    for (double power = 1; power < 1e22; power *= 10)
        for (double step : {-2.0, -1.0, 0.0, 1.0, 2.0})
            checkBothSigns(power + step * std::max(1.0, power * 0x1p-52));
}

// k·2^-m with k odd has exactly m decimals, its last a 5: with 16 significant digits it is a
// tie at the 15th digit (rounded up), with 19 a tie at the 18th (rounded to even).
TEST_F(NumberTextPrintfCheck, ExactHalfwayValues)
{
    for (int significant : {16, 19}) {
        for (int m = 1; m <= 27; ++m) {
            const long double low = std::ceil(std::pow(10.0L, significant - 1) / std::pow(5.0L, m));
            const long double high = std::min(std::pow(10.0L, significant) / std::pow(5.0L, m), 0x1p53L);
            if (high - low < 2)
                continue;
            std::uniform_int_distribution<uint64_t> pick(static_cast<uint64_t>(low), static_cast<uint64_t>(high) - 1);
            for (int i = 0; i < 5000; ++i)
                checkBothSigns(std::ldexp(static_cast<double>(pick(m_random) | 1), -m));
        }
    }
    // Whole numbers of 16 digits ending in 5.
    std::uniform_int_distribution<uint64_t> fifteenDigits(100000000000000, 900719925474098);
    for (int i = 0; i < 100000; ++i)
        checkBothSigns(static_cast<double>(fifteenDigits(m_random) * 10 + 5));
}

TEST_F(NumberTextPrintfCheck, SpecialValuesAndNotationLimits)
{
    for (double value : {0.0, HUGE_VAL, std::nan(""), 0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp1023, 1e15, 1e-4})
        checkBothSigns(value);
    for (double limit : {1e15, 1e-4, 1e18, 1e-10, 4294967296.0, 9007199254740992.0}) {
        double up = limit;
        double down = limit;
        for (int i = 0; i < 2000; ++i) {
            checkBothSigns(up = std::nextafter(up, HUGE_VAL));
            checkBothSigns(down = std::nextafter(down, 0.0));
        }
    }
}

} // namespace
} // namespace vembra
