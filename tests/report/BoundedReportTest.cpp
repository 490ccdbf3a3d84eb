// Reports stay in proportion to their file: declared counts that no stored byte backs are refused.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/text/DataSetReport.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using test::RawDataSet;
using test::TempDir;

/// What writing the report of the first data set of bytes gave.
struct Outcome {
    std::string error; ///< the message, with the file's path written as F
    std::size_t written = 0;
};

Outcome ReportOf(const std::string& bytes)
{
    TempDir dir;
    const std::string path = dir.Write("f.fcs", bytes);
    test::RecordingSink sink;
    TFCStream stream(path, sink);
    StringOutput out;
    NullGauge gauge;
    Outcome outcome;
    try {
        WriteDataSetReport(out, *stream.DataSets().at(0), gauge, '.');
    } catch (const VembraError& e) {
        outcome.error = e.what();
        outcome.error.replace(outcome.error.find(path), path.size(), "F");
    }
    outcome.written = out.Text().size();
    return outcome;
}

std::string Bytes(int count, char value)
{
    return std::string(static_cast<std::size_t>(count), value);
}

TEST(BoundedReport, CountsThatNoStoredByteBacksAreRefused)
{
    struct Case {
        const char* name;
        std::string text;
        std::string data;
        std::string error; ///< with N for the size of the file (one data set: its extent)
    } cases[] = {
        {"list mode without parameters", "/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/2000000000/", "",
         "File F: data set 1 declares 2000000000 empty events that take no room in the file, more than its N bytes allow"},
        // Variable-width values take a character at least: too many of them are data that end early.
        {"variable-length ASCII events", "/$DATATYPE/A/$MODE/L/$PAR/1/$TOT/1000000/$P1B/*/", "12,",
         "File F: data set 1 holds only 1 of its 1000000 events"},
        {"values of no width beside one byte", "/$DATATYPE/I/$MODE/L/$PAR/4/$TOT/100/$P1B/8/$P2B/-8/$P3B/-8/$P4B/-8/",
         Bytes(100, '\x01'),
         "File F: data set 1 declares 300 values that take no room in the file, more than its N bytes allow"},
        {"variable-length ASCII histogram", "/$DATATYPE/A/$MODE/U/$PAR/1/$P1B/*/$P1R/2000000000/", "",
         "File F: data set 1 holds only 0 of its 2000000000 values"},
        {"zero-bit histogram", "/$DATATYPE/I/$MODE/U/$PAR/1/$P1B/0/$P1R/1000000000/", "",
         "File F: data set 1 declares 1000000000 values that take no room in the file, more than its N bytes allow"},
        {"variable-length correlation matrix", "/$DATATYPE/A/$MODE/C/$PAR/2/$P1B/*/$P1R/65536/$P2B/*/$P2R/65536/", "",
         "File F: data set 1 holds only 0 of its 4294967296 values"},
        {"matrix rows without columns", "/$DATATYPE/I/$MODE/C/$PAR/2/$P1B/8/$P1R/0/$P2B/8/$P2R/2000000000/", "",
         "File F: data set 1 declares 2000000000 empty matrix rows that take no room in the file, more than its N bytes allow"},
        {"matrix of huge resolutions", "/$DATATYPE/I/$MODE/C/$PAR/2/$P1B/8/$P1R/65536/$P2B/8/$P2R/65536/", "abcd",
         "File F: data set 1 holds only 0 of its 4294967296 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = RawDataSet(c.text, c.data);
        std::string expected = c.error;
        if (const std::size_t n = expected.find(" N "); n != std::string::npos)
            expected.replace(n + 1, 1, std::to_string(bytes.size()));
        const Outcome outcome = ReportOf(bytes);
        EXPECT_EQ(outcome.error, expected);
        EXPECT_LT(outcome.written, 40 * bytes.size());
    }
}

TEST(BoundedReport, SmallCountsWithoutStoredBytesStillWriteTheirLines)
{
    // As many empty events as the data set has bytes is the most a file can ask for.
    const std::string bytes = RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/095/", "");
    ASSERT_EQ(bytes.size(), 95u);
    const Outcome outcome = ReportOf(bytes);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.written, 77 + 47 + 95 * 2u); // header block, table lines, 95 empty event lines
    EXPECT_EQ(
        ReportOf(RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/096/", "")).error,
        "File F: data set 1 declares 96 empty events that take no room in the file, more than its 95 bytes allow");
}

TEST(BoundedReport, ValuesOfADataSetEndWhereTheNextDataSetBegins)
{
    // The first data set declares 1000 one-byte events but stores 3; it may not report the
    // second data set's bytes as its own.
    fcswrite::DataSetPlan first =
        fcswrite::ListModeDataSet("I", "1,2,3,4", {{"X", 8, "256", "0,0", ""}}, {{1}, {2}, {3}});
    for (auto& [key, value] : first.keywords)
        if (key == "$TOT")
            value = "1000";
    const fcswrite::DataSetPlan second = fcswrite::ListModeDataSet("I", "1,2,3,4", {{"Y", 8, "256", "0,0", ""}}, {{4}});
    EXPECT_EQ(ReportOf(fcswrite::BuildFile({first, second})).error,
              "File F: data set 1 holds only 3 of its 1000 events");
}

} // namespace
} // namespace vembra
