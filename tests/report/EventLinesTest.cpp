// Tests of the event lines' formatting paths: each gives the bytes of the general one.
#include "report/output/EventLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vembra {
namespace {

// Formats the values as lines of parCount fields. The size of values must be a multiple of
// parCount, since the division drops an incomplete last line. The buffer gets the stated bound for
// each event and is then cut at the returned end.
std::string Lines(const std::vector<double>& values, int parCount, const EventLineStyle& style)
{
    const auto events = static_cast<int64_t>(values.size()) / parCount;
    std::string buffer(static_cast<size_t>(events * EventLineBound(parCount)), '#');
    char* end = FormatEventLines(buffer.data(), values.data(), events, parCount, style);
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer;
}

struct LineShape {
    int parCount;
    char fieldSeparator;
    bool lineFeedOnly;
};

class SmallWholeLines : public testing::TestWithParam<LineShape> {};

// Every whole number a 16-bit parameter holds, in lines of each shape.
TEST_P(SmallWholeLines, EveryValueOfTwoBytesIsWrittenAsTheGeneralPathWritesIt)
{
    const LineShape shape = GetParam();
    std::vector<double> values;
    for (int n = 0; n < 65536; ++n)
        values.push_back(n);
    // Fills the last line up with 65535. For three fields 65536 % 3 is 1, so (3 - 1) % 3 = 2
    // values are added; the outer remainder makes it 0 when the lines already come out even.
    values.resize(values.size() + (shape.parCount - values.size() % shape.parCount) % shape.parCount, 65535);
    EventLineStyle general;
    general.fieldSeparator = shape.fieldSeparator;
    general.lineFeedOnly = shape.lineFeedOnly;
    // A copy of the general style that differs in this one flag, so any difference in the texts
    // comes from the path it selects.
    EventLineStyle small = general;
    small.smallWholeNumbers = true;
    EXPECT_EQ(Lines(values, shape.parCount, small), Lines(values, shape.parCount, general));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmallWholeLines,
                         testing::Values(LineShape{1, ' ', false}, LineShape{1, ' ', true}, LineShape{2, ',', false},
                                         LineShape{3, '\t', true}, LineShape{8, ' ', false}));

} // namespace
} // namespace vembra
