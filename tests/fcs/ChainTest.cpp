// The data-set chain, the 58-byte header and the signature check.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using test::RawDataSet;
using test::RecordingSink;
using test::TempDir;

// Writes small files byte by byte, opens them and checks how the stream walks from one data set to
// the next. Opening does all the work: it reads a header, then the TEXT, and follows "$NEXTDATA"
// until a value ends the chain. Two kinds of trouble are kept apart: a bad signature leaves a
// failed stream and a message in the sink, while a malformed number throws a ConversionError. The
// fixture shares one folder and one sink among the opens of a test.
class Chain : public ::testing::Test {
protected:
    // Each call writes the same f.fcs, so a test that opens twice must drop its first stream
    // before the second call.
    std::unique_ptr<TFCStream> Open(const std::string& bytes)
    {
        return std::make_unique<TFCStream>(m_dir.Write("f.fcs", bytes), m_sink);
    }
    // Has to build the same path as Open, because the tests compare the complete message.
    std::string NotFcsMessage() const
    {
        return "File " + (m_dir.Path() / "f.fcs").string() + " does not look like FCS file!";
    }
    TempDir m_dir;
    RecordingSink m_sink;
};

TEST_F(Chain, HeaderGivesVersionAndSegmentsInOrder)
{
    // Ten bytes of version and blanks plus six fields of eight make the 58-byte header. The TEXT
    // spans 58 to 1000, which is 943 bytes: 5 of keywords and 938 blanks. The file ends there, so
    // the DATA segment at 1001 is declared but absent, and opening still succeeds.
    auto s = Open("FCS3.0    "
                  "      58"
                  "    1000"
                  "00001001"
                  "    2000"
                  "       0"
                  "        "
                  "/A/1/" +
                  std::string(1000 - 58 + 1 - 5, ' '));
    const TDataSet& ds = *s->DataSets().at(0);
    EXPECT_EQ(ds.Version(), 3);
    ASSERT_EQ(ds.Header()->SegmentCount(), 3);
    EXPECT_EQ(ds.Header()->Segments[0].First, 58);
    EXPECT_EQ(ds.Header()->Segments[0].Last, 1000);
    EXPECT_EQ(ds.Header()->Segments[1].First, 1001);
    EXPECT_EQ(ds.Header()->Segments[2].Last, 0);
    // Both ends count: 1000 - 58 + 1 = 943. An index past the last segment gives 0.
    EXPECT_EQ(ds.Header()->SegmentLength(0), 943);
    EXPECT_EQ(ds.Header()->SegmentLength(3), 0);
    EXPECT_FALSE(s->Failed());
    EXPECT_TRUE(m_sink.messages.empty());
}

// A refused file still yields one data set, but without header or TEXT, so callers must check
// Failed() before they use either.
TEST_F(Chain, SignatureMustBeFcsOrAcsInCapitals)
{
    struct Case {
        std::string bytes;
        bool failed;
    } cases[] = {
        {RawDataSet("/A/1/", ""), false},
        {"ACS" + RawDataSet("/A/1/", "").substr(3), false},
        {"fcs" + RawDataSet("/A/1/", "").substr(3), true},
        {"FC", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 3));
        // The sink outlives each case; without this, messages of earlier cases would break the
        // exact comparison below.
        m_sink.messages.clear();
        auto s = Open(c.bytes);
        EXPECT_EQ(s->Failed(), c.failed);
        EXPECT_EQ(s->DataSetCount(), 1);
        if (c.failed) {
            EXPECT_EQ(m_sink.messages, std::vector<std::string>{NotFcsMessage()});
            EXPECT_FALSE(s->DataSets()[0]->Header());
            EXPECT_FALSE(s->DataSets()[0]->Text());
        }
    }
}

// Blanks or zeros may pad a number and an all-blank field counts as 0, but a blank between digits
// is an error, quoted without its padding.
TEST_F(Chain, HeaderNumberFieldsAreBlankPaddedIntegers)
{
    auto s = Open("FCS3.0    "
                  "      58"
                  "00000058"
                  "        "
                  "       0"
                  "       0"
                  "       0"
                  "/");
    EXPECT_EQ(s->DataSets()[0]->Header()->Segments[0].First, 58);
    EXPECT_EQ(s->DataSets()[0]->Header()->Segments[0].Last, 58);
    EXPECT_EQ(s->DataSets()[0]->Header()->Segments[1].First, 0);
    s.reset(); // the next file takes the same name
    try {
        Open("FCS3.0    "
             "5 8     "
             "      58"
             "       0"
             "       0"
             "       0"
             "       0");
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'5 8' is not a valid integer value");
    }
}

// Blank, zero and negative values end the chain quietly, unlike a value that is no number.
TEST_F(Chain, NextDataValuesThatEndTheChain)
{
    for (const char* next : {"", "   ", "0", "-5"}) {
        SCOPED_TRACE(next);
        auto s = Open(RawDataSet(std::string("/$NEXTDATA/") + next + "/", ""));
        EXPECT_EQ(s->DataSetCount(), 1);
        EXPECT_FALSE(s->Failed());
    }
}

TEST_F(Chain, SecondDataSetCountsItsOffsetsFromItsOwnStart)
{
    fcswrite::DataSetPlan a;
    a.keywords = {{"$TOT", "0"}};
    a.data = "AAAA";
    fcswrite::DataSetPlan b = a;
    b.data = "BBBBBB";
    const std::string bytes = fcswrite::BuildFile({a, b});
    auto s = Open(bytes);
    ASSERT_EQ(s->DataSetCount(), 2);
    const TDataSet& second = *s->DataSets()[1];
    EXPECT_EQ(second.Offset(), s->DataSets()[0]->NextData());
    // Moves the stream away first, so that SeekData has to find the place by itself: the data
    // set's offset plus the DATA offset from its header.
    second.Stream()->SeekTo(0);
    s->DataSets()[1]->SeekData();
    EXPECT_EQ(s->Position(), second.Offset() + second.Header()->Segments[1].First);
    EXPECT_EQ(bytes.substr(static_cast<size_t>(s->Position()), 6), "BBBBBB");
}

// The data set at 5000 is still added to the chain, and its missing signature is what fails the
// stream.
TEST_F(Chain, NextDataPastTheEndFailsThatDataSet)
{
    auto s = Open(RawDataSet("/$NEXTDATA/5000/", ""));
    EXPECT_TRUE(s->Failed());
    EXPECT_EQ(s->DataSetCount(), 2);
    EXPECT_EQ(s->DataSets()[1]->Offset(), 5000);
    EXPECT_EQ(m_sink.messages, std::vector<std::string>{NotFcsMessage()});
}

TEST_F(Chain, NextDataIgnoresBlanksAroundItsDigits)
{
    const std::string first = RawDataSet("/$NEXTDATA/  76  /", "");
    // 58 header bytes and 18 of TEXT: the value 76 has to equal this size, or the chain would miss
    // the second data set.
    ASSERT_EQ(first.size(), 76u);
    auto s = Open(first + RawDataSet("/$TOT/1/", ""));
    EXPECT_EQ(s->DataSetCount(), 2);
    EXPECT_FALSE(s->Failed());
    EXPECT_EQ(s->DataSets()[1]->TotalEvents(), 1);
}

TEST_F(Chain, MalformedNextDataRaisesTheConversionError)
{
    try {
        Open(RawDataSet("/$NEXTDATA/7x/", ""));
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'7x' is not a valid integer value");
    }
}

} // namespace
} // namespace vembra
