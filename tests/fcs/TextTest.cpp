// The TEXT parser, keyword lookups and the parameter table.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using test::RawDataSet;

// Tests how a TEXT segment becomes keywords, values and a parameter table, and how the reader
// judges the segment offsets and counts it finds there. Parse wraps a segment in a one-data-set
// file, opens it through the base fixture and returns the parsed text; DataSet then reaches the
// same data set through m_stream for its packing and header. Both depend on the file opened last,
// so results are checked before the next Parse. Limits and damaged files are tested through the
// exceptions that opening throws.
class Text : public test::OpenedFile {
protected:
    /// Opens a one-data-set file whose TEXT segment is exactly text.
    const TText& Parse(const std::string& text, const std::string& data = "", int64_t dataFirst = -1,
                       int64_t dataLast = -1)
    {
        // The text belongs to a data set of the stream just opened, so the reference must not be
        // used once another file replaces that stream.
        return *Open(RawDataSet(text, data, dataFirst, dataLast), "t.fcs").DataSets().at(0)->Text();
    }
    // Needs a file opened first, because m_stream is what the call dereferences.
    TDataSet& DataSet() { return *m_stream->DataSets().at(0); }
};

// The first character of the segment is its delimiter, and tokens alternate between keyword and
// value. A last token without a partner goes to the values, so that list can be one longer than
// the keywords: "/A/1/B/" gives the keyword A and the values 1 and B.
TEST_F(Text, ParserSplitsKeywordsAndValues)
{
    using Strings = std::vector<std::string>;
    struct Case {
        std::string segment;
        Strings keywords;
        Strings values;
    } cases[] = {
        {"/A/1/B/2/", {"A", "B"}, {"1", "2"}},
        {"/A/1/B/2", {"A", "B"}, {"1", "2"}},
        {"/A/1/B/", {"A"}, {"1", "B"}},
        {"/", {}, {""}},
        {"|$P3F|488||10|$X|y|", {"$P3F", "$X"}, {"488|10", "y"}},
        // A doubled delimiter after a keyword is an empty value (FCS 2.0 writers).
        {"/$P3S//$P4S//$P6N/FL1-A/", {"$P3S", "$P4S", "$P6N"}, {"", "", "FL1-A"}},
        {"/K//X/V/", {"K", "X"}, {"", "V"}},
        // Escaped delimiters shorten a value; the tokens after it keep their bytes.
        {"/A/x//y//z/B/2/C/3/", {"A", "B", "C"}, {"x/y/z", "2", "3"}},
        // A segment that runs one byte past its closing delimiter.
        {"/A/1/B/2/ ", {"A", "B"}, {"1", "2", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const TText& t = Parse(c.segment);
        EXPECT_EQ(Strings(t.Keywords().begin(), t.Keywords().end()), c.keywords);
        EXPECT_EQ(Strings(t.Values().begin(), t.Values().end()), c.values);
    }
}

// When a keyword occurs twice, the first one wins: $PAR gives 3 although $par follows with 9.
// Absent keywords read as an empty string, which GetValue's result alone cannot tell from a stored
// empty value.
TEST_F(Text, GetValueIgnoresLetterCaseAndBlanksAroundStoredKeywords)
{
    const TText& t = Parse("/$PAR/3/$par/9/   $DATATYPE  /F/");
    EXPECT_EQ(t.GetValue("$par"), "3");
    EXPECT_EQ(t.GetValue("$DataType"), "F");
    // Blanks are ignored by the lookup only; the stored keyword keeps them.
    EXPECT_EQ(t.Keywords()[2], "   $DATATYPE  ");
    EXPECT_EQ(t.GetValue("$ABSENT"), "");
    EXPECT_EQ(t.GetValue("B"), "");
    // Here B does occur, but as the unpaired last token, which is held as a value and so is not
    // found as a keyword.
    EXPECT_EQ(Parse("/A/1/B/").GetValue("B"), "");
}

// The parameter count stays 0 unless both a data type and a mode are present, even where $PAR and
// the widths are given. Without a type the mode is not reported either. A count that is negative
// or no number also becomes 0, while blanks around it are accepted.
TEST_F(Text, TypeModeAndCountAreGuarded)
{
    struct Case {
        std::string segment;
        // '\0' stands for a type or mode that is not available.
        char type, mode;
        int32_t pars;
    } cases[] = {
        {"/$DATATYPE/i/$MODE/l/$PAR/0/", 'I', 'L', 0},
        {"/$MODE/L/$PAR/2/$P1B/8/$P2B/8/", '\0', '\0', 0},
        {"/$DATATYPE/F/$PAR/1/$P1B/32/", 'F', '\0', 0},
        {"/$DATATYPE/F/$MODE/U/$PAR/x/", 'F', 'U', 0},
        {"/$DATATYPE/F/$MODE/C/$PAR/ 1  /$P1B/32/", 'F', 'C', 1},
        {"/$DATATYPE/F/$MODE/L/$PAR/-4/", 'F', 'L', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const TText& t = Parse(c.segment);
        EXPECT_EQ(t.DataType(), c.type);
        EXPECT_EQ(t.Mode(), c.mode);
        EXPECT_EQ(t.ParCount(), c.pars);
        EXPECT_EQ(t.Pars().size(), static_cast<size_t>(c.pars));
    }
}

// Two billion parameters without a single $PnB must end in a FormatError that names the keyword,
// its value and the file.
TEST_F(Text, ParCountBeyondTheKeywordsIsRefused)
{
    try {
        Parse("/$DATATYPE/I/$MODE/L/$PAR/2000000000/");
        // Reached only if Parse accepts the segment; without it a missing exception would let the
        // test pass.
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("\"$PAR\" is 2000000000"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("t.fcs"), std::string::npos);
    }
}

// The limit is inclusive: 100000 parameters are accepted and 100001 are refused.
TEST_F(Text, MoreParametersThanAnyRealFileAreRefused)
{
    // Gives each parameter its own $PnB, so that the count is backed by keywords and only the
    // limit can refuse it. Each piece brings its leading delimiter, which leaves just the closing
    // one to add.
    auto oneBitPars = [](int64_t n) {
        std::string text = "/$DATATYPE/I/$MODE/L/$TOT/1/$PAR/" + std::to_string(n);
        for (int64_t p = 1; p <= n; ++p)
            text += "/$P" + std::to_string(p) + "B/1";
        return text + "/";
    };
    EXPECT_EQ(Parse(oneBitPars(TText::MaxParameters)).Pars().size(), 100000u);
    // Drops the accepted file with its large table before the next one is built; references into
    // its data set end here.
    m_stream.reset();
    try {
        Parse(oneBitPars(TText::MaxParameters + 1));
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("t.fcs: data set 1 declares 100001 parameters (\"$PAR\"), more than the "
                                             "100000 any real file approaches"),
                  std::string::npos)
            << e.what();
    }
}

// Repeated keywords count separately, so a million copies of the same pair reach the limit exactly
// and one more exceeds it.
TEST_F(Text, MoreKeywordsThanAnyRealFileAreRefused)
{
    auto pairs = [](std::size_t n) {
        std::string text;
        for (std::size_t k = 0; k < n; ++k)
            text += "/k/v";
        return text + "/";
    };
    EXPECT_EQ(Parse(pairs(TText::MaxKeywords)).KeywordCount(), 1000000);
    m_stream.reset();
    const std::string many = RawDataSet(pairs(TText::MaxKeywords + 1), "");
    // A first data set of fixed size whose "$NEXTDATA" points behind itself.
    const std::string size = std::to_string(RawDataSet("/$NEXTDATA/00000000/", "").size());
    // Padding the offset to the eight digits of the placeholder keeps the length of the first data
    // set unchanged, so the size measured before still points at the byte right behind it.
    const std::string first = RawDataSet("/$NEXTDATA/" + std::string(8 - size.size(), '0') + size + "/", "");
    struct Case {
        std::string bytes;
        int dataSet;
    } cases[] = {{many, 1}, {first + many, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataSet);
        const std::string path = m_dir.Write("many.fcs", c.bytes);
        try {
            // Constructing the stream already reads the TEXT of both data sets, so the second
            // one's excess is reported here and not at a later access.
            TFCStream stream(path, m_sink);
            ADD_FAILURE();
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), "File " + path + ": the TEXT segment of data set " +
                                                 std::to_string(c.dataSet) + " holds more than 1000000 keywords");
        }
    }
}

// A list whose length divides eight is repeated with its length added each time: 2,1 continues as
// 4,3 then 6,5 then 8,7. Three entries do not divide eight, so the rest stays 0 although the count
// is 8. An empty value gives the count 0.
TEST_F(Text, ByteOrderIsExtendedToEightEntries)
{
    using Order = std::vector<int32_t>;
    struct Case {
        std::string value;
        int32_t count;
        Order order;
    } cases[] = {
        {"", 0, {0, 0, 0, 0, 0, 0, 0, 0}},           {"1,2,3,4", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"4,3,2,1", 8, {4, 3, 2, 1, 8, 7, 6, 5}},    {"2,1", 8, {2, 1, 4, 3, 6, 5, 8, 7}},
        {"1,2", 8, {1, 2, 3, 4, 5, 6, 7, 8}},        {"1,2,3", 8, {1, 2, 3, 0, 0, 0, 0, 0}},
        {"1, 2, 3, 4", 8, {1, 2, 3, 4, 5, 6, 7, 8}}, {"1 ,2,3,4", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const TText& t = Parse("/$BYTEORD/" + c.value + "/");
        EXPECT_EQ(t.ByteOrderCount(), c.count);
        // Reads eight entries whatever the count says, so the array must have that size even for
        // an empty order.
        EXPECT_EQ(Order(t.ByteOrder(), t.ByteOrder() + 8), c.order);
    }
    EXPECT_THROW(Parse("/$BYTEORD/1,x/"), ConversionError);
}

// Blanks around names and numbers are dropped, and a missing or blank name is replaced by nn1 or
// nn2. A $PnE without a second number takes the intersection 1, but an explicit 0 is kept as 0. A
// gain that is no number falls back to 1 instead of throwing.
TEST_F(Text, ParameterTableFromKeywords)
{
    const TText& t = Parse("/$DATATYPE/I/$MODE/L/$PAR/3/$TOT/  7 /"
                           "$P1N/ FSC /$P1B/16/$P1R/1024/$P1E/4,1/$P1G/2.5/"
                           "$P2B/16/$P2R/65536.0/$P2E/4/"
                           "$P3N/  /$P3B/16/$P3R/4294967296/$P3E/0, 0/$P3G/x/");
    ASSERT_EQ(t.Pars().size(), 3u);
    EXPECT_EQ(t.TotalEvents(), 7);
    EXPECT_EQ(t.Pars()[0].Name, "FSC");
    EXPECT_EQ(t.Pars()[1].Name, "nn1");
    EXPECT_EQ(t.Pars()[2].Name, "nn2");
    EXPECT_EQ(t.Pars()[0].Resolution, 1024);
    EXPECT_EQ(t.Pars()[0].Mask, 1023u);
    EXPECT_EQ(t.Pars()[1].Resolution, 65536);
    EXPECT_EQ(t.Pars()[2].Resolution, 4294967296LL);
    // The mask follows the range alone: 2^32 gives 32 bits although the parameter stores 16.
    EXPECT_EQ(t.Pars()[2].Mask, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(t.Pars()[0].Decades, 4.0);
    EXPECT_DOUBLE_EQ(t.Pars()[0].Intersection, 1.0);
    EXPECT_DOUBLE_EQ(t.Pars()[0].Gain, 2.5);
    EXPECT_DOUBLE_EQ(t.Pars()[1].Decades, 4.0);
    EXPECT_DOUBLE_EQ(t.Pars()[1].Intersection, 1.0);
    EXPECT_DOUBLE_EQ(t.Pars()[1].Gain, 1.0);
    EXPECT_DOUBLE_EQ(t.Pars()[2].Intersection, 0.0);
    EXPECT_DOUBLE_EQ(t.Pars()[2].Gain, 1.0);
    EXPECT_EQ(t.Pars()[0].Bytes, 2);
}

// The fraction is cut off, not rounded, so -12.7 becomes -12.
TEST_F(Text, DecimalResolutionsTakeTheirIntegerPartFromTheDigits)
{
    struct Case {
        const char* value;
        int64_t resolution;
    } cases[] = {
        {"65536.0", 65536},
        {" 1024.9 ", 1024},
        {"-12.7", -12},
        {".5", 0},
        {"4503599627370495.9", 4503599627370495}, // a double rounds it up to 2^52
        {"9223372036854775807.5", INT64_MAX},     // beyond what a double holds exactly
        {"1.5E3", 1500},                          // an exponent goes through the double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const TText& t = Parse(std::string("/$DATATYPE/I/$MODE/U/$PAR/1/$P1B/8/$P1R/") + c.value + "/");
        EXPECT_EQ(t.Pars()[0].Resolution, c.resolution);
    }
    // The first two exceed the 64-bit range, the first by a single unit in its integer part; the
    // third has a character left over after the number.
    for (const char* refused : {"9223372036854775808.5", "1e19", "12.5x"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(Parse(std::string("/$DATATYPE/I/$MODE/U/$PAR/1/$P1B/8/$P1R/") + refused + "/"), ConversionError);
    }
}

// Without $PnR the resolution is 0 and the mask keeps all bits. Malformed text in $PnE, $PnR or
// $TOT throws, unlike a malformed gain.
TEST_F(Text, AbsentAmplificationAndGainTakeDefaults)
{
    const TText& t = Parse("/$DATATYPE/I/$MODE/L/$PAR/1/$P1B/8/");
    EXPECT_DOUBLE_EQ(t.Pars()[0].Decades, 0.0);
    EXPECT_DOUBLE_EQ(t.Pars()[0].Intersection, 1.0);
    EXPECT_DOUBLE_EQ(t.Pars()[0].Gain, 1.0);
    EXPECT_EQ(t.Pars()[0].Resolution, 0);
    EXPECT_EQ(t.Pars()[0].Mask, ~0ull);
    EXPECT_THROW(Parse("/$DATATYPE/I/$MODE/L/$PAR/1/$P1E/4;0/"), ConversionError);
    EXPECT_THROW(Parse("/$DATATYPE/I/$MODE/L/$PAR/1/$P1R/abc/"), ConversionError);
    EXPECT_THROW(Parse("/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/1 0/"), ConversionError);
}

// The width 0 becomes 12, the widest of the three. Bytes rounds a width up, so 10 and 12 bits both
// take 2.
TEST_F(Text, ZeroWidthTakesTheWidestAndOddWidthsMarkPacking)
{
    const TText& t = Parse("/$DATATYPE/I/$MODE/L/$PAR/3/$TOT/1000/$P1B/10/$P2B/0/$P3B/12/");
    EXPECT_EQ(t.Pars()[1].Bits, 12);
    EXPECT_EQ(t.Pars()[0].Bytes, 2);
    EXPECT_EQ(t.Pars()[1].Bytes, 2);
    EXPECT_EQ(t.Pars()[2].Bytes, 2);
    EXPECT_TRUE(DataSet().BitPacked());
}

// Ten-bit widths alone do not settle the packing. A thousand events of three values need 6000
// bytes at two bytes a value, but 30000 bits or 3750 bytes when packed, and the size of the data
// decides.
TEST_F(Text, PackingIsClearedWhenTheDataHoldWholeBytes)
{
    const std::string text = "/$DATATYPE/I/$MODE/L/$PAR/3/$TOT/1000/$P1B/10/$P2B/10/$P3B/10/";
    Parse(text, std::string(6000, '\0'));
    EXPECT_FALSE(DataSet().BitPacked());
    Parse(text, std::string(3750, '\0'));
    EXPECT_TRUE(DataSet().BitPacked());
}

// A width of * takes the widest fixed width, here 5, and the sink stays empty.
TEST_F(Text, VariableLengthAsciiIsMarkedWithoutANotice)
{
    const TText& t = Parse("/$DATATYPE/A/$MODE/L/$PAR/3/$P1B/*/$P2B/5/$P3B/*/");
    EXPECT_TRUE(DataSet().VarLength());
    EXPECT_TRUE(m_sink.messages.empty());
    EXPECT_EQ(t.Pars()[0].Bits, 5);
    EXPECT_EQ(t.Pars()[2].Bits, 5);
}

TEST_F(Text, DataSegmentComesFromKeywordsWhenTheHeaderGivesZeros)
{
    const std::string text = "/$BEGINDATA/200/$ENDDATA/299/";
    Parse(text, std::string(300, 'x'), 0, 0);
    EXPECT_EQ(DataSet().Header()->Segments[1].First, 200);
    EXPECT_EQ(DataSet().Header()->Segments[1].Last, 299);
}

// TEXT fills bytes 58 to 86, so a header segment from 150 is kept over the keywords, while one
// from 60 collides with it and gives way to $BEGINDATA.
TEST_F(Text, HeaderDataSegmentHoldsUnlessItOverlapsTheText)
{
    const std::string text = "/$BEGINDATA/200/$ENDDATA/299/";
    Parse(text, std::string(300, 'x'), 150, 249);
    EXPECT_EQ(DataSet().Header()->Segments[1].First, 150);
    Parse(text, std::string(300, 'x'), 60, 159);
    EXPECT_EQ(DataSet().Header()->Segments[1].First, 200);
}

TEST_F(Text, TextSegmentClaimingMoreThanTheFileIsACutFile)
{
    // Ten bytes of version and six offsets of eight bytes make a header of 58; with the five bytes
    // of TEXT the file has the 63 the message reports.
    const std::string bytes = "FCS3.0    "
                              "      58"
                              "99999999"
                              "       0"
                              "       0"
                              "       0"
                              "       0"
                              "/A/1/";
    const std::string path = m_dir.Write("long.fcs", bytes);
    try {
        TFCStream s(path, m_sink);
        ADD_FAILURE() << "opened";
    } catch (const TruncatedDataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "File " + path +
                      ": data set 1: its TEXT segment ends at byte 99999999, beyond the file's end (63 bytes)");
    }
}

} // namespace
} // namespace vembra
