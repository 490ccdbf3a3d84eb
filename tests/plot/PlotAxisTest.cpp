// Plot axes, parameter labels and the density plot's first pair of parameters.
#include "plot/PlotAxis.h"
#include "fcs/TDataSet.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "values/ScaleValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vembra {
namespace {

// Builds TEXT segments from keyword strings, opens them as data sets without data, and checks what
// the plot code derives from keywords alone. AxesOf gives each parameter's scale and ends,
// ParameterLabel its caption and DefaultDensityPair the first two parameters to plot. All expected
// parameter indices count from 0, while the $Pn keywords count from 1.
class PlotAxisTest : public test::OpenedFile {
protected:
    const TText& TextOf(const std::string& keywords)
    {
        // The reference is used after this call returns, so the stream opened here has to outlive
        // it.
        return *Open(test::RawDataSet("/$DATATYPE/I/$MODE/L/$TOT/0/" + keywords, "")).DataSets().at(0)->Text();
    }
};

TEST_F(PlotAxisTest, AxisEndsFollowAmplification)
{
    struct Case {
        const char* name;
        const char* keywords;
        AxisScale scale;
        double low;
        double high;
    };
    // A log axis runs from the offset up to offset · 10^decades: "3,0.1" gives 0.1 to 0.1 · 1000 =
    // 100. Without $PnR the axis still gets a width of 1, not an empty range.
    const Case cases[] = {
        {"linear: channel values", "$PAR/1/$P1B/16/$P1R/1024/$P1E/0,0/", AxisScale::Linear, 0, 1024},
        {"gain does not change channels", "$PAR/1/$P1B/16/$P1R/1024/$P1E/0,0/$P1G/4/", AxisScale::Linear, 0, 1024},
        {"four decades from 1", "$PAR/1/$P1B/16/$P1R/1024/$P1E/4,1/", AxisScale::Log, 1, 1e4},
        {"offset 0 counts as 1", "$PAR/1/$P1B/16/$P1R/1024/$P1E/4,0/", AxisScale::Log, 1, 1e4},
        {"offset 0.1", "$PAR/1/$P1B/16/$P1R/1024/$P1E/3,0.1/", AxisScale::Log, 0.1, 100},
        {"no range", "$PAR/1/$P1B/16/", AxisScale::Linear, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotAxis axis = AxesOf(TextOf(c.keywords)).at(0);
        EXPECT_EQ(axis.scale, c.scale);
        EXPECT_DOUBLE_EQ(axis.low, c.low);
        EXPECT_DOUBLE_EQ(axis.high, c.high);
    }
}

TEST_F(PlotAxisTest, LogBinsAreEqualStepsOfTheScaleValue)
{
    // Bin b of a log axis starts at the scale value of channel b · $PnR / 256.
    const TText& text = TextOf("$PAR/1/$P1B/16/$P1R/1024/$P1E/4,1/");
    const PlotAxis axis = AxesOf(text).at(0);
    const ParameterScale scale = ScalesOf(text).at(0);
    for (int b : {0, 1, 64, 128, 255}) {
        SCOPED_TRACE(b);
        // BinOf takes the channel, Fraction the scale value. For b = 64 the channel is 256, its
        // scale value 10^(4 · 256 / 1024) = 10, and that lies at 1/4 of the axis, which is 64 /
        // 256.
        const double channel = b * 1024.0 / PlotBins;
        EXPECT_EQ(axis.BinOf(channel), b);
        EXPECT_NEAR(axis.Fraction(scale.Apply(channel)), static_cast<double>(b) / PlotBins, 1e-12);
    }
    EXPECT_DOUBLE_EQ(axis.Fraction(100.0), 0.5);
}

TEST_F(PlotAxisTest, LabelsAddTheStainWhereThereIsOne)
{
    // The third stain is a single blank and the fourth repeats the name; both must leave the bare
    // name.
    const TText& text = TextOf("$PAR/4/$P1N/FSC-A/$P2N/FL1-A/$P2S/CD3 FITC/$P3N/FL2-A/$P3S/ /$P4N/SSC-A/$P4S/SSC-A/");
    EXPECT_EQ(ParameterLabel(text, 0), "FSC-A");
    EXPECT_EQ(ParameterLabel(text, 1), "FL1-A (CD3 FITC)");
    EXPECT_EQ(ParameterLabel(text, 2), "FL2-A");
    EXPECT_EQ(ParameterLabel(text, 3), "SSC-A");
}

TEST_F(PlotAxisTest, DensityPairPrefersForwardAgainstSideScatter)
{
    struct Case {
        const char* name;
        const char* keywords;
        int x;
        int y;
    };
    // In the first case FSC-A at index 2 wins over the later FSC-H. One match is not enough: with
    // FSC-A but no SSC the pair falls back to 0 and 1, and a lone parameter is paired with itself.
    const Case cases[] = {
        {"FSC and SSC", "$PAR/4/$P1N/Time/$P2N/SSC-H/$P3N/FSC-A/$P4N/FSC-H/", 2, 1},
        {"no SSC", "$PAR/3/$P1N/Time/$P2N/FSC-A/$P3N/FL1/", 0, 1},
        {"neither", "$PAR/2/$P1N/FS/$P2N/SS/", 0, 1},
        {"names compared as written", "$PAR/3/$P1N/x/$P2N/ssc/$P3N/fsc/", 0, 1},
        {"one parameter", "$PAR/1/$P1N/FSC/", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DensityPair pair = DefaultDensityPair(TextOf(c.keywords));
        EXPECT_EQ(pair.x, c.x);
        EXPECT_EQ(pair.y, c.y);
    }
}

} // namespace
} // namespace vembra
