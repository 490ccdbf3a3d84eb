// Tick marks of the plots' axes: round steps of linear axes, the decades of log axes.
#include "app/viewer/PlotTicks.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace vembra::app {
namespace {

TEST(PlotTicks, LinearAndLogAxesGetReadableTicks)
{
    struct Case {
        const char* name;
        PlotAxis axis;
        QStringList texts;
    };
    // The number of channels and the upper end of the axis are the same value here, and the lower
    // end is 0.
    const auto linear = [](double high) { return PlotAxis{AxisScale::Linear, high, 0.0, high}; };
    // The channel count stays at 1024, since the expected texts depend on the decades between low
    // and high.
    const auto log = [](double low, double high) { return PlotAxis{AxisScale::Log, 1024, low, high}; };
    // A step is round and the last tick is the last multiple within the axis: 1024 takes steps of
    // 200 and stops at 1000, because 1200 would lie outside. 2^26 is 67108864, so steps of 20M end
    // at 60M. An axis of length 0 gets no ticks.
    const Case cases[] = {
        {"1024 channels", linear(1024), {"0", "200", "400", "600", "800", "1000"}},
        {"262144 channels", linear(262144), {"0", "50k", "100k", "150k", "200k", "250k"}},
        {"2^26 channels", linear(67108864), {"0", "20M", "40M", "60M"}},
        {"counts", linear(7.35), {"0", "2", "4", "6"}},
        {"four decades", log(1, 1e4), {"10\u2070", "10\u00b9", "10\u00b2", "10\u00b3", "10\u2074"}},
        {"from 0.1", log(0.1, 100), {"10\u207b\u00b9", "10\u2070", "10\u00b9", "10\u00b2"}},
        {"empty axis", linear(0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        for (const Tick& tick : ticksOf(c.axis)) {
            texts << tick.text;
            // The small tolerance lets a tick at either end of the axis be off by rounding.
            EXPECT_GE(tick.fraction, -1e-9);
            EXPECT_LE(tick.fraction, 1 + 1e-9);
        }
        EXPECT_EQ(texts, c.texts) << texts.join(' ').toStdString();
    }
}

TEST(PlotTicks, TicksStandWhereTheirValuesLie)
{
    const std::vector<Tick> decades = ticksOf(PlotAxis{AxisScale::Log, 1024, 1, 1e4});
    // Both ends count, so four decades have five ticks; the check also guards the index below.
    ASSERT_EQ(decades.size(), 5u);
    // The third tick is 100, two of four decades up: 2 / 4 = 0.5.
    EXPECT_DOUBLE_EQ(decades[2].fraction, 0.5);
    const std::vector<Tick> steps = ticksOf(PlotAxis{AxisScale::Linear, 1000, 0, 1000});
    ASSERT_EQ(steps.size(), 6u);
    // The second tick is 200 on an axis of 1000: 200 / 1000 = 0.2.
    EXPECT_DOUBLE_EQ(steps[1].fraction, 0.2);
}

} // namespace
} // namespace vembra::app
