// Hand-made data sets: a header naming exactly the TEXT and DATA bytes given.
#include "support/RawFcs.h"

#include <cstdio>

namespace vembra::test {

namespace {

std::string Field8(int64_t value)
{
    char field[32];
    std::snprintf(field, sizeof field, "%8lld", static_cast<long long>(value));
    return field;
}

} // namespace

std::string RawDataSet(const std::string& text, const std::string& data, int64_t dataFirst, int64_t dataLast)
{
    const int64_t textLast = 58 + static_cast<int64_t>(text.size()) - 1;
    const int64_t first = dataFirst >= 0 ? dataFirst : textLast + 1;
    const int64_t last = dataLast >= 0 ? dataLast : first + static_cast<int64_t>(data.size()) - 1;
    std::string header = "FCS3.0    " + Field8(58) + Field8(textLast) + Field8(first) + Field8(last) +
                         Field8(0) + Field8(0);
    return header + text + data;
}

std::string RawHeader(const std::string& signature, const std::string& fields)
{
    return signature + "3.0    " + fields;
}

} // namespace vembra::test
