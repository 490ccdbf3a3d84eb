// The report of a data set byte for byte: header block, list, histogram and correlation bodies.
#include "report/text/DataSetReport.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/text/FileReport.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using fcswrite::DataSetPlan;
using fcswrite::Parameter;

/// A gauge that records its calls as text.
class RecordingGauge : public EventGauge {
public:
    // Each call ends in a semicolon, so one string holds the calls in order and a test can compare
    // the whole sequence, such as "max 2;pos 1;pos 2;".
    void SetMaximum(int64_t m) override { calls += "max " + std::to_string(m) + ";"; }
    void SetPosition(int64_t p) override { calls += "pos " + std::to_string(p) + ";"; }
    std::string calls;
};

// Two 16-bit parameters and two events. The second parameter has "4,1" and "2.5", so decades,
// intersection and gain each differ between the columns of WorkedReport, and a swapped column or
// line shows.
DataSetPlan WorkedExample()
{
    DataSetPlan plan = fcswrite::ListModeDataSet(
        "I", "1,2,3,4", {{"FS", 16, "1024", "0,0", "1"}, {"FL1", 16, "1024", "4,1", "2.5"}}, {{123, 45}, {1023, 0}});
    plan.keywords.insert(
        plan.keywords.begin(),
        {{"$SAMPLE", "A01"}, {"$CYT", "Bench"}, {"$INST", "Lab"}, {"$DATE", "05-MAY-2001"}, {"$OP", "Op1"}});
    return plan;
}

const char* const WorkedReport = "SAMPLE \"A01\"\r\n"
                                 "CYTOMETER \"Bench\"\r\n"
                                 "INSTITUTE \"Lab\"\r\n"
                                 "DATE \"05-MAY-2001\"\r\n"
                                 "OPERATOR \"Op1\"\r\n"
                                 "EVENTS \"2\"\r\n"
                                 "\r\n"
                                 "Par1 Par2 \r\n"
                                 "\"FS\" \"FL1\" \r\n"
                                 "1024 1024 Resolution\r\n"
                                 "0 4 Decades\r\n"
                                 "0 1 Intersection\r\n"
                                 "1 2.5 Gain\r\n"
                                 "\r\n"
                                 "123 45\r\n"
                                 "1023 0\r\n";

class Report : public test::OpenedFile {
protected:
    // Opens the bytes as a file and reports its first data set alone; at(0) throws if the file
    // yields no data set, instead of reading past the end.
    std::string DataSetText(const std::string& bytes, char separator = '.')
    {
        TFCStream& s = Open(bytes);
        StringOutput out(64);
        WriteDataSetReport(out, *s.DataSets().at(0), m_gauge, separator);
        return out.Text();
    }
    // The flags in chosen go by position: chosen[i] tells whether sets[i] is reported.
    std::string FileText(const std::vector<DataSetPlan>& sets, const std::vector<bool>& chosen)
    {
        TFCStream& s = Open(fcswrite::BuildFile(sets));
        StringOutput out;
        WriteFileReport(out, s, chosen, m_gauge, '.');
        return out.Text();
    }
    // The calls of all reports written in one test add up here. Googletest makes a new fixture for
    // each test, so a test that compares the calls exactly must write just one report before it
    // does.
    RecordingGauge m_gauge;
};

TEST_F(Report, WorkedExampleGivesExactly208Bytes)
{
    const std::string text = DataSetText(fcswrite::BuildFile({WorkedExample()}));
    EXPECT_EQ(text, WorkedReport);
    EXPECT_EQ(text.size(), 208u);
    // The maximum is the number of events and comes first; then the position follows each event
    // written.
    EXPECT_EQ(m_gauge.calls, "max 2;pos 1;pos 2;");
}

TEST_F(Report, CommaSeparatorChangesOnlyTheNumbers)
{
    const std::string text = DataSetText(fcswrite::BuildFile({WorkedExample()}), ',');
    // Only the gain has a fraction here, so 2.5 becomes 2,5 while the whole numbers of the events
    // stay as they were.
    EXPECT_NE(text.find("1 2,5 Gain\r\n"), std::string::npos);
    EXPECT_NE(text.find("123 45\r\n"), std::string::npos);
}

TEST_F(Report, HeaderBlockCopiesValuesUnchanged)
{
    // Quotes and line breaks inside a value are neither escaped nor removed, the two blanks of
    // $TOT stay between the quotes, and an absent keyword gives an empty pair of quotes. Without
    // $MODE the report ends after the header block.
    const std::string text = DataSetText(test::RawDataSet("/$SAMPLE/say \"hi\"\r\nnow/$TOT/  /$PAR/0/", ""));
    EXPECT_EQ(text, "SAMPLE \"say \"hi\"\r\nnow\"\r\nCYTOMETER \"\"\r\nINSTITUTE \"\"\r\nDATE \"\"\r\n"
                    "OPERATOR \"\"\r\nEVENTS \"  \"\r\n\r\n");
}

TEST_F(Report, ListModeEdgeShapes)
{
    // With no parameters the label lines keep their words, and the two events become two empty
    // lines after the one that closes the labels. A $TOT of one blank reads as no events, just
    // like 0. The absent $P1E and gain keywords appear as 0 decades, intersection 1 and gain 1.
    struct Case {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        {"no parameters", "/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/2/",
         "\r\n\r\nResolution\r\nDecades\r\nIntersection\r\nGain\r\n\r\n\r\n\r\n"},
        {"no events", "/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/0/$P1B/16/$P1R/8/$P1N/X/",
         "Par1 \r\n\"X\" \r\n8 Resolution\r\n0 Decades\r\n1 Intersection\r\n1 Gain\r\n\r\n"},
        {"blank count", "/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/ /$P1B/16/$P1R/8/$P1N/X/",
         "Par1 \r\n\"X\" \r\n8 Resolution\r\n0 Decades\r\n1 Intersection\r\n1 Gain\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = DataSetText(test::RawDataSet(c.text, ""));
        // The first empty line closes the header block; 4 is the length of the two line breaks, so
        // the body starts right behind them.
        const std::size_t body = text.find("\r\n\r\n") + 4;
        EXPECT_EQ(text.substr(body), c.body);
    }
}

TEST_F(Report, HistogramBlocksWithTheirValueLines)
{
    // Two values of 2 bytes fill the first parameter's range of 2. The second has range 0, so its
    // block has no value lines, but still the empty line that ends a block; that is why the
    // expected text closes with two empty lines.
    std::string data;
    fcswrite::AppendInteger(data, 7, 2, false);
    fcswrite::AppendInteger(data, 9, 2, false);
    const std::string text = DataSetText(test::RawDataSet(
        "/$DATATYPE/I/$MODE/U/$PAR/2/$TOT/0/$P1N/A/$P1B/16/$P1R/2/$P1E/2,1/$P2N/B/$P2B/16/$P2R/0/", data));
    const std::string body = text.substr(text.find("\r\n\r\n") + 4);
    EXPECT_EQ(body, "Par1\r\n\"A\"\r\nResolution 2\r\nDecades 2\r\nIntersection 1\r\nGain 1\r\n\r\n"
                    "7 \r\n9 \r\n\r\n"
                    "Par2\r\n\"B\"\r\nResolution 0\r\nDecades 0\r\nIntersection 1\r\nGain 1\r\n\r\n\r\n");
    // The gauge counts events, and a histogram has none to count, so not even a maximum is set.
    EXPECT_EQ(m_gauge.calls, "");
}

TEST_F(Report, CorrelationMatrixRowsOfTheFirstParametersWidth)
{
    // The values 1 to 12 in one byte each make the order of reading visible in the matrix. The
    // ranges are 3, 1 and 3: rows as wide as the second parameter's range would hold one value
    // each.
    std::string data;
    for (int v = 1; v <= 12; ++v)
        fcswrite::AppendInteger(data, static_cast<uint64_t>(v), 1, false);
    const std::string text = DataSetText(
        test::RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/3/$TOT/0/$P1B/8/$P1R/3/$P2B/8/$P2R/1/$P3B/8/$P3R/3/", data));
    // Each parameter's description ends in "Gain 1" and an empty line, 10 bytes together.
    // Searching from the back finds the last description, so what follows is the matrix alone.
    const std::string matrix = text.substr(text.rfind("Gain 1\r\n\r\n") + 10);
    EXPECT_EQ(matrix, "1 2 3 \r\n4 5 6 \r\n7 8 9 \r\n10 11 12 \r\n");
}

TEST_F(Report, CorrelationWithOneParameterOrOtherModesHasNoValues)
{
    // A single parameter still gets its description, but the three data bytes are not written: the
    // text ends at the empty line after the gain.
    const std::string one = DataSetText(test::RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/1/$P1B/8/$P1R/3/", "abc"));
    EXPECT_EQ(one.substr(one.size() - 10), "Gain 1\r\n\r\n");
    // An unknown mode gets less than that: no parameter description either, so nothing follows the
    // header block.
    const std::string other = DataSetText(test::RawDataSet("/$DATATYPE/I/$MODE/X/$PAR/1/$P1B/8/$P1R/3/", "abc"));
    EXPECT_EQ(other.substr(other.find("EVENTS")), "EVENTS \"\"\r\n\r\n");
}

TEST_F(Report, FileLayoutPutsAnEmptyLineAfterEveryDataSetButTheLast)
{
    std::vector<DataSetPlan> sets;
    for (const char* sample : {"S0", "S1", "S2"}) {
        DataSetPlan plan;
        plan.keywords = {{"$SAMPLE", sample}, {"$PAR", "0"}};
        sets.push_back(plan);
    }
    // The data sets have no $MODE, so the header block is the whole text of each and the empty
    // lines between them are easy to tell apart.
    auto head = [](const char* sample) {
        return std::string("SAMPLE \"") + sample +
               "\"\r\nCYTOMETER \"\"\r\nINSTITUTE \"\"\r\nDATE \"\"\r\n"
               "OPERATOR \"\"\r\nEVENTS \"\"\r\n\r\n";
    };
    // The extra empty line depends on the place in the file, not among the chosen sets. S2 is the
    // file's last and gets none; in the next case S1 ends the report but not the file, so its
    // empty line stays.
    EXPECT_EQ(FileText(sets, {false, true, true}), head("S1") + "\r\n" + head("S2"));
    EXPECT_EQ(FileText(sets, {true, true, false}), head("S0") + "\r\n" + head("S1") + "\r\n");
    EXPECT_EQ(FileText(sets, {false, false, false}), "");
}

TEST_F(Report, TruncatedListDataKeepWholeEventsAndSayHowFar)
{
    // Two events of two 16-bit values take 8 bytes. With 7 left, the first event is whole and the
    // second has 3 of its 4 bytes.
    std::string bytes = fcswrite::BuildFile({WorkedExample()});
    bytes.resize(bytes.size() - 1); // the last event loses its last byte
    TFCStream& s = Open(bytes);
    StringOutput out;
    try {
        WriteDataSetReport(out, *s.DataSets()[0], m_gauge, '.');
        // Reached only if nothing was thrown. The try block is written out, instead of
        // EXPECT_THROW, because the message is checked too.
        ADD_FAILURE();
    } catch (const TruncatedDataError& e) {
        EXPECT_EQ(e.what(), "File " + s.FileName + ": data set 1 holds only 1 of its 2 events");
    }
    // The last event line, "1023 0" with its line break, takes 8 bytes, so 208 - 8 = 200 keeps
    // everything up to the end of the first event. No part of the broken event is written.
    EXPECT_EQ(out.Text(), std::string(WorkedReport).substr(0, 200));
    EXPECT_EQ(m_gauge.calls, "max 2;pos 1;");
}

TEST_F(Report, TruncatedHistogramStopsBeforeTheMissingValue)
{
    // The length 5 is given because the data contain zero bytes, at which a plain literal would
    // end. Two values are whole, and the third has one of its 2 bytes.
    TFCStream& s =
        Open(test::RawDataSet("/$DATATYPE/I/$MODE/U/$PAR/1/$P1B/16/$P1R/3/", std::string("\x01\x00\x02\x00\x03", 5)));
    StringOutput out;
    EXPECT_THROW(WriteDataSetReport(out, *s.DataSets()[0], m_gauge, '.'), TruncatedDataError);
    EXPECT_EQ(out.Text().substr(out.Text().size() - 10), "\r\n1 \r\n2 \r\n");
}

TEST_F(Report, ShortHistogramKeepsEveryBlockUpToTheMissingValueAndCountsAllDeclared)
{
    const std::string block1 = "Par1\r\n\"A\"\r\nResolution 2\r\nDecades 0\r\nIntersection 1\r\nGain 1\r\n\r\n";
    const std::string block2 = "Par2\r\n\"B\"\r\nResolution 3\r\nDecades 0\r\nIntersection 1\r\nGain 1\r\n\r\n";
    struct Case {
        const char* name;
        std::string data;
        std::string body;
        const char* held;
    };
    // The declared total is 2 + 3 = 5 values over both parameters, whichever block the data end
    // in. With exactly 2 bytes the first block is complete, and the second's description is
    // already written when its first value turns out to be missing.
    const Case cases[] = {
        {"within the first", "\x05", block1 + "5 \r\n", "1 of its 5"},
        {"at the boundary", "\x05\x06", block1 + "5 \r\n6 \r\n\r\n" + block2, "2 of its 5"},
        {"within the second", "\x05\x06\x07\x08", block1 + "5 \r\n6 \r\n\r\n" + block2 + "7 \r\n8 \r\n", "4 of its 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFCStream& s = Open(
            test::RawDataSet("/$DATATYPE/I/$MODE/U/$PAR/2/$TOT/0/$P1N/A/$P1B/8/$P1R/2/$P2N/B/$P2B/8/$P2R/3/", c.data));
        StringOutput out;
        try {
            WriteDataSetReport(out, *s.DataSets()[0], m_gauge, '.');
            ADD_FAILURE();
        } catch (const TruncatedDataError& e) {
            EXPECT_EQ(e.what(), "File " + s.FileName + ": data set 1 holds only " + c.held + " values");
        }
        EXPECT_EQ(out.Text().substr(out.Text().find("\r\n\r\n") + 4), c.body);
    }
}

TEST_F(Report, HugeDeclaredCountsInATinyFileWriteOnlyWhatItHolds)
{
    // Two thousand million events of 4 bytes are declared, but the 8 bytes hold two. Both are
    // written before the exception, so neither time nor output may follow the declared count.
    TFCStream& s = Open(test::RawDataSet("/$DATATYPE/F/$MODE/L/$PAR/1/$TOT/2000000000/$P1B/32/", std::string(8, '\0')));
    StringOutput out;
    EXPECT_THROW(WriteDataSetReport(out, *s.DataSets()[0], m_gauge, '.'), TruncatedDataError);
    EXPECT_EQ(out.Text().substr(out.Text().size() - 8), "\r\n0\r\n0\r\n");
}

TEST_F(Report, NegativeEventCountIsNamedBeforeAnyEvent)
{
    TFCStream& s = Open(test::RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/-999/$P1B/16/", ""));
    StringOutput out;
    try {
        WriteDataSetReport(out, *s.DataSets()[0], m_gauge, '.');
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_EQ(e.what(), "File " + s.FileName + ": data set 1: \"$TOT\" is -999, not a number of events");
    }
    // The parameter description is already out when the count is refused, but the gauge has not
    // been given a maximum.
    EXPECT_EQ(out.Text().substr(out.Text().size() - 10), "1 Gain\r\n\r\n");
    EXPECT_EQ(m_gauge.calls, "");
}

TEST_F(Report, ADataSetWithoutParIsRefusedAndOneWithoutTotCountsItsData)
{
    TFCStream& noPar = Open(test::RawDataSet("/$DATATYPE/I/$MODE/L/$TOT/2/$P1B/16/", std::string(4, '\1')));
    StringOutput refused;
    try {
        WriteDataSetReport(refused, *noPar.DataSets()[0], m_gauge, '.');
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_EQ(e.what(), "File " + noPar.FileName + ": data set 1 has no \"$PAR\" keyword");
    }
    // Without $PAR the refusal comes before the first byte, so not even the header block is
    // written.
    EXPECT_EQ(refused.Text(), "");

    // Three 16-bit events and one byte more: three events, and a note saying where they come from.
    TFCStream& noTot = Open(test::RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/1/$P1B/16/$P1R/1024/$BYTEORD/1,2/",
                                             std::string("\1\0\2\0\3\0\4", 7)));
    // The note is in the sink once the file is open, before a report is asked for.
    EXPECT_EQ(m_sink.messages, (std::vector<std::string>{"File " + noTot.FileName +
                                                         ": data set 1 has no \"$TOT\": its DATA segment of 7 "
                                                         "bytes holds 3 events"}));
    StringOutput counted;
    WriteDataSetReport(counted, *noTot.DataSets()[0], m_gauge, '.');
    // With byte order 1,2 the low byte comes first, so the pairs read 1, 2 and 3. The seventh
    // byte, 7 - 3 * 2 = 1 left over, adds no line.
    EXPECT_EQ(counted.Text().substr(counted.Text().size() - 9), "1\r\n2\r\n3\r\n");
}

} // namespace
} // namespace vembra
