// The numbers of tables: the shortest text that reads back to the value.
#include "report/output/ShortestText.h"

#include "report/output/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vembra {

static_assert(MaxShortestTextLength >= MaxRealTextLength, "a table's text holds the report's");

char* WriteShortestText(char* out, double value, bool asFloat32, char decimalSeparator)
{
    if (!std::isfinite(value))
        return WriteRealText(out, value, decimalSeparator);
    // Whole numbers as integers: 1e+15 would be the shortest text of 10^15 otherwise.
    if (std::trunc(value) == value && std::fabs(value) < 9.2e18)
        return WriteIntegerText(out, static_cast<int64_t>(value));
    char* const end = out + MaxShortestTextLength;
    const std::to_chars_result written =
        asFloat32 ? std::to_chars(out, end, static_cast<float>(value)) : std::to_chars(out, end, value);
    if (decimalSeparator != '.')
        for (char* p = out; p != written.ptr; ++p)
            if (*p == '.')
                *p = decimalSeparator;
    return written.ptr;
}

} // namespace vembra
