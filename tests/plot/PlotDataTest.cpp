// The plots' data against counts worked out by hand on generated files of every kind.
#include "plot/PlotData.h"
#include "fcs/TDataSet.h"
#include "fcswrite/FcsWriter.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"

#include <gtest/gtest.h>

#include <map>

namespace vembra {
namespace {

using fcswrite::ListModeDataSet;
using fcswrite::Parameter;
using BinMap = std::map<int, uint64_t>; // bin → count, the bins that are not empty

// Empty bins are left out, so comparing the result with a short expected map also proves that each
// bin the map does not name holds zero.
BinMap NonEmpty(const BinCounts& counts)
{
    BinMap bins;
    for (int b = 0; b < PlotBins; ++b)
        if (counts[static_cast<std::size_t>(b)] != 0)
            bins[b] = counts[static_cast<std::size_t>(b)];
    return bins;
}

// Tests write a small data set to bytes, either through the writer or as raw TEXT and DATA, and
// read it back through ReadPlotData. The values are chosen so that each bin can be worked out by
// hand.
class PlotDataTest : public test::OpenedFile {
protected:
    PlotData Read(const std::string& bytes)
    {
        TFCStream& stream = Open(bytes);
        std::optional<PlotData> data = ReadPlotData(*stream.DataSets().at(0), m_cancelled);
        // An ASSERT cannot stand in a function that returns a value. The check therefore only
        // records the failure, and the empty PlotData below keeps the test from reading an
        // optional without a value.
        EXPECT_TRUE(data.has_value());
        return data ? std::move(*data) : PlotData{};
    }
    // Googletest builds a new fixture for each test, so a test that sets this flag does not cancel
    // the others.
    std::atomic<bool> m_cancelled{false};
};

TEST_F(PlotDataTest, ListModeValuesFallIntoTheirBinsForEveryDataType)
{
    // Many values sit on either side of a bin edge. With a range of 1024, 3 gives 0.75 and stays
    // in bin 0, while 4 gives exactly 1; with 100000, 390 gives 0.998 and 391 gives 1.001. In the
    // masked case 1024 + 8 keeps only its low ten bits, 8, and lands in bin 2. The log parameter
    // expects the same bins as the linear one because binning goes by channel.
    struct Case {
        const char* name;
        const char* dataType;
        const char* byteOrder;
        Parameter par;
        std::vector<double> values;
        BinMap expected;
    };
    // 256 bins over $PnR channels: bin = floor(value · 256 / $PnR), clamped to 0…255.
    const Case cases[] = {
        {"8-bit integers",
         "I",
         "1,2,3,4",
         {"A", 8, "256", "0,0"},
         {0, 1, 255, 255, 128},
         {{0, 1}, {1, 1}, {128, 1}, {255, 2}}},
        {"16-bit integers, big end first",
         "I",
         "4,3,2,1",
         {"A", 16, "1024", "0,0"},
         {0, 3, 4, 1023, 512},
         {{0, 2}, {1, 1}, {128, 1}, {255, 1}}},
        {"16-bit log parameter bins alike",
         "I",
         "1,2,3,4",
         {"A", 16, "1024", "4,1"},
         {0, 3, 4, 1023, 512},
         {{0, 2}, {1, 1}, {128, 1}, {255, 1}}},
        {"masked 16-bit values", "I", "1,2,3,4", {"A", 16, "1024", "0,0"}, {1024 + 8, 65535}, {{2, 1}, {255, 1}}},
        {"32-bit integers",
         "I",
         "1,2,3,4",
         {"A", 32, "100000", "0,0"},
         {99999, 50000, 390, 391},
         {{0, 1}, {1, 1}, {128, 1}, {255, 1}}},
        {"floats below, inside and beyond the range",
         "F",
         "1,2,3,4",
         {"A", 32, "262144", "0,0"},
         {-5, 1024, 131072, 262144, 1e9},
         {{0, 1}, {1, 1}, {128, 1}, {255, 2}}},
        {"doubles, big end first",
         "D",
         "4,3,2,1",
         {"A", 64, "1000", "0,0"},
         {3.9, 3.91, 500, 999.9},
         {{0, 1}, {1, 1}, {128, 1}, {255, 1}}},
        {"fixed-width ASCII",
         "A",
         "1,2,3,4",
         {"A", 4, "1000", "3,1"},
         {3, 4, 500, 999},
         {{0, 1}, {1, 1}, {128, 1}, {255, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> events;
        // Each value becomes an event of its own with a single parameter.
        for (double v : c.values)
            events.push_back({v});
        const PlotData data = Read(fcswrite::BuildFile({ListModeDataSet(c.dataType, c.byteOrder, {c.par}, events)}));
        ASSERT_EQ(data.mode, 'L');
        EXPECT_EQ(data.events.events, static_cast<int64_t>(c.values.size()));
        EXPECT_TRUE(data.whole);
        // This has to stop the test on failure, since the next line indexes the first histogram.
        ASSERT_EQ(data.events.histograms.size(), 1u);
        EXPECT_EQ(NonEmpty(data.events.histograms[0]), c.expected);
    }
}

TEST_F(PlotDataTest, ParametersOfOneEventBinOnTheirOwnAxes)
{
    // Each parameter has a type and range of its own ($PnDATATYPE, $PnR).
    const std::vector<Parameter> pars = {
        {"FSC", 16, "1024", "0,0"}, {"SSC", 32, "262144", "0,0", "", "F"}, {"FL1", 16, "256", "4,1"}};
    // The middle parameter is stored as floats among integers, so a wrong width for it would shift
    // the values after it. Its 262000 gives 262000 · 256 / 262144 = 255.86 and falls into bin 255.
    const PlotData data = Read(fcswrite::BuildFile(
        {ListModeDataSet("I", "1,2,3,4", pars, {{4, 1024, 1}, {8, 2048, 255}, {1020, 262000, 128}})}));
    EXPECT_EQ(NonEmpty(data.events.histograms[0]), (BinMap{{1, 1}, {2, 1}, {255, 1}}));
    EXPECT_EQ(NonEmpty(data.events.histograms[1]), (BinMap{{1, 1}, {2, 1}, {255, 1}}));
    EXPECT_EQ(NonEmpty(data.events.histograms[2]), (BinMap{{1, 1}, {128, 1}, {255, 1}}));
    // Unlike the histograms, these bins stand in event order, one byte per event. The density grid
    // needs that order to pair two parameters of the same event.
    EXPECT_EQ(data.events.bins[0], (std::vector<uint8_t>{1, 2, 255}));
    EXPECT_EQ(data.axes[2].scale, AxisScale::Log);
    EXPECT_EQ(data.axes[0].scale, AxisScale::Linear);
}

TEST_F(PlotDataTest, DensityGridCountsEveryEventInItsCell)
{
    const std::vector<Parameter> pars = {{"X", 16, "1024", "0,0"}, {"Y", 16, "1024", "0,0"}};
    const std::vector<std::vector<double>> events = {{0, 0}, {3, 2}, {4, 1023}, {4, 1020}, {1023, 4}};
    const PlotData data = Read(fcswrite::BuildFile({ListModeDataSet("I", "1,2,3,4", pars, events)}));
    const DensityGrid grid = data.events.Grid(0, 1);
    ASSERT_EQ(grid.size(), 65536u);
    // The grid is stored row by row with y as the row, so cell (255, 1) is element 1 · 256 + 255 =
    // 511.
    const auto cell = [&grid](int x, int y) { return grid[static_cast<std::size_t>(y * PlotBins + x)]; };
    EXPECT_EQ(cell(0, 0), 2u);
    EXPECT_EQ(cell(1, 255), 2u);
    EXPECT_EQ(cell(255, 1), 1u);
    uint64_t total = 0;
    for (uint64_t n : grid)
        total += n;
    // The sum shows that no event was dropped or counted in a further cell.
    EXPECT_EQ(total, 5u);
    // Turned round, the grid is the mirror image.
    EXPECT_EQ(data.events.Grid(1, 0)[static_cast<std::size_t>(255 * PlotBins + 1)], 1u);
}

TEST_F(PlotDataTest, BinsBeyondTheBoundAreCountedButNotKept)
{
    // Room for the bins of 3 events of 2 parameters: the histograms still count all 5.
    const std::vector<Parameter> pars = {{"X", 16, "1024", "0,0"}, {"Y", 16, "1024", "0,0"}};
    // The stream is opened here without Read because the bound is an argument of BinEvents, which
    // this test calls itself after moving to the data.
    TFCStream& stream =
        Open(fcswrite::BuildFile({ListModeDataSet("I", "1,2", pars, {{4, 4}, {8, 8}, {12, 12}, {16, 16}, {20, 20}})}));
    TDataSet& dataSet = *stream.DataSets()[0];
    dataSet.SeekData();
    EventBins bins;
    // The bound of 7 counts single bins, not events. Two parameters take 2 bins per event, so 3
    // whole events use 6 and the seventh place stays unused.
    ASSERT_TRUE(BinEvents(dataSet, AxesOf(*dataSet.Text()), 5, m_cancelled, bins, 7));
    EXPECT_EQ(bins.events, 5);
    EXPECT_EQ(bins.kept, 3);
    EXPECT_EQ(bins.bins[1], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(NonEmpty(bins.histograms[0]), (BinMap{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    const DensityGrid grid = bins.Grid(0, 1);
    EXPECT_EQ(grid[3 * PlotBins + 3], 1u);
    // The fourth event, 16 in both parameters, would fall into cell (4, 4). It is in the
    // histograms but not in the grid, which is built from the kept bins only.
    EXPECT_EQ(grid[4 * PlotBins + 4], 0u);
}

TEST_F(PlotDataTest, ShortFileBinsTheEventsItHolds)
{
    fcswrite::DataSetPlan plan = ListModeDataSet("I", "1,2,3,4", {{"A", 16, "1024", "0,0"}}, {{4}, {8}, {12}, {1000}});
    // The index relies on the order in which ListModeDataSet lists its keywords; if that order
    // changes, this line alters another keyword.
    plan.keywords[4].second = "10"; // $TOT declares more events than the DATA segment holds
    const PlotData data = Read(fcswrite::BuildFile({plan}));
    EXPECT_EQ(data.events.events, 4);
    EXPECT_EQ(data.events.kept, 4);
    EXPECT_EQ(data.declaredEvents, 10);
    EXPECT_FALSE(data.whole);
    EXPECT_EQ(NonEmpty(data.events.histograms[0]), (BinMap{{1, 1}, {2, 1}, {3, 1}, {250, 1}}));
}

TEST_F(PlotDataTest, CancelledReadingGivesNothing)
{
    TFCStream& stream = Open(fcswrite::BuildFile(
        {ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024", "0,0"}}, std::vector<std::vector<double>>(100, {1.0}))}));
    // The flag is set before reading starts, so even a file this small must give no value. Read is
    // not used because it expects one.
    m_cancelled = true;
    EXPECT_FALSE(ReadPlotData(*stream.DataSets()[0], m_cancelled).has_value());
}

TEST_F(PlotDataTest, HistogramDataSetGivesItsStoredCounts)
{
    // Two parameters of 3 and 2 channels, 16-bit counts.
    const std::string data("\x05\x00\x00\x00\x07\x00"
                           "\x01\x00\x02\x00",
                           10);
    // The length 10 is passed along with the bytes because a plain C string would end at the first
    // zero byte. With the low byte first, they read 5, 0, 7 and then 1, 2; $PnR tells where one
    // parameter's counts end and the next one's begin.
    const PlotData plot = Read(test::RawDataSet(
        "/$DATATYPE/I/$BYTEORD/1,2/$MODE/U/$PAR/2/$TOT/12/$P1N/FL1/$P1B/16/$P1R/3/$P1E/4,1/$P2N/FL2/$P2B/16/$P2R/2/",
        data));
    ASSERT_EQ(plot.mode, 'U');
    EXPECT_TRUE(plot.whole);
    EXPECT_EQ(plot.histograms, (std::vector<std::vector<double>>{{5, 0, 7}, {1, 2}}));
    EXPECT_EQ(plot.axes[0].scale, AxisScale::Log);
}

TEST_F(PlotDataTest, CorrelationDataSetGivesItsMatrix)
{
    // $P1R 3 columns, $P2R 2 rows, 8-bit counts row by row.
    const PlotData plot = Read(test::RawDataSet(
        "/$DATATYPE/I/$MODE/C/$PAR/2/$TOT/21/$P1N/X/$P1B/8/$P1R/3/$P2N/Y/$P2B/8/$P2R/2/", "\x01\x02\x03\x04\x05\x06"));
    ASSERT_EQ(plot.mode, 'C');
    EXPECT_EQ(plot.matrix.rows, 2);
    EXPECT_EQ(plot.matrix.columns, 3);
    EXPECT_EQ(plot.matrix.values, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(plot.whole);
}

TEST_F(PlotDataTest, ShortMatrixKeepsItsWholeRows)
{
    // Four counts fill one row of 3 columns and begin a second. The stray 4 is dropped, so the
    // values stay a multiple of the column count.
    const PlotData plot =
        Read(test::RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/2/$TOT/21/$P1B/8/$P1R/3/$P2B/8/$P2R/2/", "\x01\x02\x03\x04"));
    EXPECT_EQ(plot.matrix.values, (std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(plot.whole);
}

} // namespace
} // namespace vembra
