// The TEXT parse as a function of its bytes and the header: no file is opened.
#include "fcs/TText.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vembra {
namespace {

using Strings = std::vector<std::string>;

/// One parse of a segment against a header whose DATA segment is dataFirst..dataLast
/// (the TEXT segment lies at 58 and holds the segment's bytes).
struct Parsed {
    // The default DATA segment, 1000 to 999, has length 0: a segment's last byte counts, so an
    // empty one ends just before it begins.
    explicit Parsed(const std::string& segment, int64_t dataFirst = 1000, int64_t dataLast = 999)
    {
        // Segments are known by their position: TEXT is 0, DATA is 1, and the third is left at 0.
        // The order of these calls matters.
        header.AddSegment(58, 58 + static_cast<int64_t>(segment.size()) - 1);
        header.AddSegment(dataFirst, dataLast);
        header.AddSegment(0, 0);
        // The 3 is the data set's number, which turns up in the refusal messages.
        text = std::make_unique<TText>(segment, header, TextSource{fileName, 3});
    }

    std::string fileName = "bytes.fcs";
    THeader header;
    // Declared last, so it is destroyed before the header and file name it was built from.
    std::unique_ptr<TText> text;
};

// The first character sets the delimiter. Keywords and values alternate, but the last token goes
// to the values even where a keyword was due: /A/1/B/ gives keyword A and values 1 and B. The
// values can therefore outnumber the keywords, and KeywordCount follows the keywords. Inside a
// value each doubled delimiter stands for one, so x////y becomes x//y.
TEST(TextParse, TokensFromDelimitersDoubledDelimitersAndEmptyValues)
{
    struct Case {
        std::string segment;
        Strings keywords;
        Strings values;
    } cases[] = {
        {"", {}, {}},
        {"/", {}, {""}},
        {"/A/1/", {"A"}, {"1"}},
        {"|A|1|B|2", {"A", "B"}, {"1", "2"}},
        {"/A/1/B/", {"A"}, {"1", "B"}},
        {"/A//B/2/", {"A", "B"}, {"", "2"}},        // an empty value after a keyword
        {"/A/x//y/B/2/", {"A", "B"}, {"x/y", "2"}}, // an escaped delimiter inside a value
        {"/A/x////y/", {"A"}, {"x//y"}},
        {"/A/1/B/2/ ", {"A", "B"}, {"1", "2", " "}},
        {"\tA\t\tB\t2\t", {"A", "B"}, {"", "2"}},
        {"/A///B/", {"A", ""}, {"", "B"}}, // a third delimiter ends an empty keyword
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const Parsed p(c.segment);
        const TText& t = *p.text;
        EXPECT_EQ(Strings(t.Keywords().begin(), t.Keywords().end()), c.keywords);
        EXPECT_EQ(Strings(t.Values().begin(), t.Values().end()), c.values);
        EXPECT_EQ(t.KeywordCount(), static_cast<int>(c.keywords.size()));
    }
}

// Absent keywords never raise: texts are empty, numbers are 0 and letters are the null character.
TEST(TextParse, MissingKeywordsGiveEmptyValuesAndDefaults)
{
    const Parsed p("/$DATATYPE/F/");
    const TText& t = *p.text;
    EXPECT_EQ(t.GetValue("$MODE"), "");
    EXPECT_EQ(t.GetInt("$TOT"), 0);
    EXPECT_EQ(t.DataType(), 'F');
    EXPECT_EQ(t.Mode(), '\0');
    EXPECT_EQ(t.ParCount(), 0);
    EXPECT_EQ(t.TotalEvents(), 0);
    EXPECT_EQ(t.ByteOrderCount(), 0);
    EXPECT_TRUE(t.Pars().empty());
    EXPECT_FALSE(t.VarLength());
    EXPECT_FALSE(t.BitPacked());
}

// Type and mode are the first letter of their value in upper case. They build on each other:
// without a type there is no mode, and without a mode no parameter count. The events stand apart,
// so $TOT/5 still gives 5 when the type is missing. A count that is negative or no number becomes
// 0 instead of raising.
TEST(TextParse, TypeModeCountAndEventsAreDerived)
{
    struct Case {
        std::string segment;
        char type, mode;
        int32_t pars;
        int64_t events;
    } cases[] = {
        {"/$DATATYPE/i/$MODE/l/$PAR/2/$TOT/ 12 /", 'I', 'L', 2, 12},
        {"/$DATATYPE/Double/$MODE/C/$PAR/1/", 'D', 'C', 1, 0},
        {"/$MODE/L/$PAR/2/$TOT/5/", '\0', '\0', 0, 5},      // no type: no mode nor count
        {"/$DATATYPE/F/$PAR/2/", 'F', '\0', 0, 0},          // no mode: no count
        {"/$DATATYPE/F/$MODE/U/$PAR/two/", 'F', 'U', 0, 0}, // a count that is no number
        {"/$DATATYPE/F/$MODE/L/$PAR/-3/", 'F', 'L', 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const Parsed p(c.segment);
        EXPECT_EQ(p.text->DataType(), c.type);
        EXPECT_EQ(p.text->Mode(), c.mode);
        EXPECT_EQ(p.text->ParCount(), c.pars);
        EXPECT_EQ(p.text->Pars().size(), static_cast<size_t>(c.pars));
        EXPECT_EQ(p.text->TotalEvents(), c.events);
    }
}

// A list of 2 or 4 entries is continued by adding its length to the entry that many places back:
// 2,1 goes on with 2+2=4 and 1+2=3, then 6,5 and 8,7. Three entries do not divide eight, so zeros
// fill the rest. A ninth entry is dropped, and ByteOrderGiven then says 8. Clamping applies only
// to the entries given: 12 becomes 9, and the 11 derived from it stays.
TEST(TextParse, ByteOrderListsAreExtendedToEight)
{
    using Order = std::vector<int32_t>;
    struct Case {
        std::string value;
        int32_t given, count;
        Order order;
    } cases[] = {
        {"4,3,2,1", 4, 8, {4, 3, 2, 1, 8, 7, 6, 5}},   {"2,1", 2, 8, {2, 1, 4, 3, 6, 5, 8, 7}},
        {"1,2,3", 3, 8, {1, 2, 3, 0, 0, 0, 0, 0}},     {"1,2,3,4,5,6,7,8,9", 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"12,-5", 2, 8, {9, -1, 11, 1, 13, 3, 15, 5}}, // entries clamped to -1..9 first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Parsed p("/$BYTEORD/" + c.value + "/");
        EXPECT_EQ(p.text->ByteOrderGiven(), c.given);
        EXPECT_EQ(p.text->ByteOrderCount(), c.count);
        EXPECT_EQ(Order(p.text->ByteOrder(), p.text->ByteOrder() + 8), c.order);
    }
}

// Data is taken as bit-packed when some width is not whole bytes and the segment is too short for
// byte-aligned values. The 16-bit case shows that a short segment alone is not enough. In mode U
// the size comes from the range: 8 values of one byte each need 8 bytes, so 7 means packed. A
// width of * sets VarLength instead.
TEST(TextParse, FlagsFollowWidthsAndTheDataLength)
{
    const std::string packed = "/$DATATYPE/I/$MODE/L/$PAR/2/$TOT/8/$P1B/10/$P2B/6/";
    struct Case {
        std::string segment;
        int64_t dataLength;
        bool varLength, bitPacked;
    } cases[] = {
        {packed, 23, false, true},  // 8 events of 2 + 1 bytes need 24 bytes
        {packed, 24, false, false}, // whole bytes fit: read byte-aligned
        {"/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/8/$P1B/16/", 0, false, false},
        {"/$DATATYPE/I/$MODE/U/$PAR/1/$P1B/4/$P1R/8/", 7, false, true},
        {"/$DATATYPE/I/$MODE/U/$PAR/1/$P1B/4/$P1R/8/", 8, false, false},
        {"/$DATATYPE/A/$MODE/L/$PAR/2/$P1B/*/$P2B/*/", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment + " " + std::to_string(c.dataLength));
        // The last byte is inclusive, so a length of 0 gives 2000 to 1999.
        const Parsed p(c.segment, 2000, 2000 + c.dataLength - 1);
        EXPECT_EQ(p.text->VarLength(), c.varLength);
        EXPECT_EQ(p.text->BitPacked(), c.bitPacked);
    }
}

// The header's segment wins if it is set and clear of the TEXT; otherwise the keywords decide. In
// the third case the TEXT has 29 bytes and covers 58 to 86, so a DATA segment from 60 cannot be
// right. A blank $BEGINDATA leaves the segment at 0 to 0, and $ENDDATA is not used alone.
TEST(TextParse, DataSegmentIsSettledByTheKeywords)
{
    struct Case {
        std::string segment;
        int64_t first, last; // the header's DATA segment
        int64_t wantFirst, wantLast;
    } cases[] = {
        {"/$BEGINDATA/300/$ENDDATA/399/", 0, 0, 300, 399},
        {"/$BEGINDATA/300/$ENDDATA/399/", 500, 599, 500, 599},
        {"/$BEGINDATA/300/$ENDDATA/399/", 60, 99, 300, 399}, // the header's overlaps the TEXT
        {"/$BEGINDATA/ /$ENDDATA/399/", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment + " " + std::to_string(c.first));
        const Parsed p(c.segment, c.first, c.last);
        EXPECT_EQ(p.text->DataSegment().First, c.wantFirst);
        EXPECT_EQ(p.text->DataSegment().Last, c.wantLast);
    }
    // Unlike a bad $PAR, an offset that is no number raises, and the exception leaves the
    // constructor.
    EXPECT_THROW(Parsed("/$BEGINDATA/x/$ENDDATA/399/", 0, 0), ConversionError);
}

TEST(TextParse, RefusalsNameTheFileAndDataSetGiven)
{
    try {
        Parsed("/$DATATYPE/I/$MODE/L/$PAR/9/");
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "File bytes.fcs: \"$PAR\" is 9 but its TEXT segment holds only 3 keywords");
    }
    std::string many;
    // The bound is inclusive, so the text gets one keyword more than MaxKeywords, the smallest
    // count that is refused.
    for (std::size_t k = 0; k <= TText::MaxKeywords; ++k)
        many += "/k/v";
    try {
        Parsed(many + "/");
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "File bytes.fcs: the TEXT segment of data set 3 holds more than 1000000 keywords");
    }
}

} // namespace
} // namespace vembra
