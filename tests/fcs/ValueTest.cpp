// Decoding stored values: integers, floats, byte orders, masks, packing and ASCII.
#include "fcs/TDataSet.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vembra {
namespace {

using test::RawDataSet;

// Checks the numbers a data set decodes from known DATA bytes, for integer, float, packed and
// ASCII storage. Open writes a file from keywords and bytes and places the stream at DATA;
// ReadValue then takes one value after another, its argument being the zero-based parameter whose
// width, type and mask apply. Reads share the stream's position, so parameters must be asked for
// in stored order, and SeekData starts over from the first value.
class Values : public test::OpenedFile {
protected:
    /// A data set with one parameter of the given keywords and DATA bytes, positioned at DATA.
    TDataSet& Open(const std::string& keywords, const std::string& data)
    {
        // The qualified name is needed because this Open hides the one of the base fixture.
        TDataSet& ds = *OpenedFile::Open(RawDataSet(keywords, data)).DataSets().at(0);
        ds.SeekData();
        return ds;
    }
};

// Gives all parameters the same width and range, and leaves out $BYTEORD when order is empty. The
// text ends with a delimiter, so a test can append further keywords without a leading one.
std::string Keywords(const std::string& type, const std::string& mode, const std::string& order, int bits,
                     const std::string& range = "1024", int pars = 1, const std::string& tot = "1")
{
    std::string text = "/$DATATYPE/" + type + "/$MODE/" + mode + "/$PAR/" + std::to_string(pars) + "/$TOT/" + tot + "/";
    if (!order.empty())
        text += "$BYTEORD/" + order + "/";
    for (int n = 1; n <= pars; ++n)
        text += "$P" + std::to_string(n) + "B/" + std::to_string(bits) + "/$P" + std::to_string(n) + "R/" + range + "/";
    return text;
}

// An order names the significance of each stored byte, 1 being the lowest. With 3,4,1,2 the bytes
// 01 02 03 04 land in places 3, 4, 1 and 2, which gives 0x02010403. For a value of two bytes the
// entries 3 and 4 do not apply, and the remaining 1,2 reads it as little-endian.
TEST_F(Values, IntegersByWidthAndByteOrder)
{
    struct Case {
        const char* name;
        std::string mode, order;
        int bits;
        // Bytes that contain a zero are given with an explicit length, since a plain literal would
        // end at the first zero.
        std::string stored;
        double value;
    } cases[] = {
        {"2 bytes, no order", "U", "", 16, "\x34\x12", 4660},
        {"2 bytes, 1,2,3,4", "U", "1,2,3,4", 16, "\x34\x12", 4660},
        {"2 bytes, 4,3,2,1 is big-endian", "U", "4,3,2,1", 16, "\x12\x34", 4660},
        {"2 bytes, 2,1", "U", "2,1", 16, "\x34\x12", 13330},
        {"4 bytes, 4,3,2,1", "U", "4,3,2,1", 32, std::string("\0\0\x01\x02", 4), 258},
        {"4 bytes, 2,1 is big-endian", "U", "2,1", 32, std::string("\0\0\x01\x02", 4), 258},
        {"4 bytes, 3,4,1,2", "U", "3,4,1,2", 32, std::string("\x01\x02\x03\x04", 4), 0x02010403},
        {"2 bytes, 3,4,1,2 keeps 1,2", "U", "3,4,1,2", 16, "\x34\x12", 4660},
        {"3 bytes, 4,3,2,1", "U", "4,3,2,1", 24, "\x01\x02\x03", 0x010203},
        {"3 bytes, 1,2,3", "U", "1,2,3", 24, "\x01\x02\x03", 0x030201},
        {"8 bytes, 4,3,2,1", "U", "4,3,2,1", 64, std::string("\0\0\0\0\0\0\x01\x00", 8), 256},
        {"1 byte", "U", "4,3,2,1", 8, "\xFE", 254},
        {"list mode masks 1024", "L", "", 16, "\x01\xFC", 1},
        {"histogram does not mask", "U", "", 16, "\x01\xFC", 64513},
    };
    // Most cases use mode U because list mode would cut the values to the default range of 1024:
    // 0xFC01 reads as 64513 in a histogram but as 1 in list mode.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open(Keywords("I", c.mode, c.order, c.bits), c.stored);
        EXPECT_EQ(ds.ReadValue(0), c.value);
        // A read must consume exactly the stored width, or the values after it would be decoded
        // from the wrong bytes.
        EXPECT_EQ(m_stream->Position(), ds.DataStart() + c.bits / 8);
    }
}

// Bytes without a usable entry stay at their little-endian place, so with 3,4,1,2 the fifth and
// sixth bytes remain the two highest. An 8-byte value uses the extended order 3,4,1,2,7,8,5,6,
// which moves its seventh byte to place 5.
TEST_F(Values, IntegersWiderThanTheByteOrderKeepTheBytesItDoesNotPlace)
{
    struct Case {
        const char* name;
        std::string order;
        int bits;
        std::string stored;
        double value;
    } cases[] = {
        {"6 bytes, 3,4,1,2", "3,4,1,2", 48, "\x01\x02\x03\x04\x05\x06", 0x060502010403},
        {"5 bytes, 3,4,1,2", "3,4,1,2", 40, "\x01\x02\x03\x04\x05", 0x0502010403},
        {"7 bytes, 3,4,1,2", "3,4,1,2", 56, std::string("\x01\x02\x03\x04\x00\x06\x07", 7), 0x060702010403},
        {"8 bytes, 3,4,1,2 as extended", "3,4,1,2", 64, std::string("\x01\x02\x03\x04\x00\x00\x05\x00", 8),
         0x0502010403},
        {"4 bytes, an entry beyond the width", "1,2,3,5", 32, "\x01\x02\x03\x04", 0x04030201},
        {"6 bytes, 2,1", "2,1", 48, "\x01\x02\x03\x04\x05\x06", 0x010203040506},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open(Keywords("I", "U", c.order, c.bits), c.stored);
        EXPECT_EQ(ds.ReadValue(0), c.value);
    }
    // The list mixes orders that are too short, too long, of three entries or with entries beyond
    // the width. With all stored bits set, a byte placed outside the value would push the result
    // over the limit, which is 65535 for two bytes.
    for (const char* order : {"3,4,1,2", "2,1", "1,2,3,5", "9,1", "2,1,4,3", "1,3,2", "8,7,6,5,4,3,2,1"}) {
        for (int bytes = 1; bytes <= 6; ++bytes) {
            SCOPED_TRACE(std::string(order) + ", " + std::to_string(bytes) + " bytes");
            TDataSet& ds = Open(Keywords("I", "U", order, bytes * 8), std::string(static_cast<size_t>(bytes), '\xFF'));
            EXPECT_LE(ds.ReadValue(0), std::ldexp(1.0, 8 * bytes) - 1) << "never beyond the stored width";
        }
    }
}

// A range of 1000 needs 10 bits, so the mask is 1023 and values above the range can remain. Zero
// and negative ranges mask nothing, and 262144 needs 18 bits, more than the 16 stored. For 512 the
// mask 0x1FF turns 0x0310 into 0x110.
TEST_F(Values, ListModeMaskKeepsCeilLog2OfResolutionBits)
{
    struct Case {
        std::string range;
        std::string stored;
        double value;
    } cases[] = {
        {"0", "\xFF\xFF", 65535},
        {"1024", "\xFF\xFF", 1023},
        {"1000", "\xFF\xFF", 1023},
        {"262144", "\xFF\xFF", 65535},
        {"65536.0", "\xFF\xFF", 65535},
        {"-3", "\xFF\xFF", 65535},
        {"512", std::string("\x10\x03", 2), 0x110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TDataSet& ds = Open(Keywords("I", "L", "1,2", 16, c.range), c.stored);
        EXPECT_EQ(ds.ReadValue(0), c.value);
    }
}

// Floats are not cut to $PnR: 12040 survives the default range of 1024 in list mode. The expected
// values have exact binary forms, so they can be compared without a tolerance.
TEST_F(Values, FloatsInBothByteOrders)
{
    struct Case {
        const char* name;
        std::string type, order;
        int bits;
        std::string stored;
        double value;
    } cases[] = {
        {"F little", "F", "1,2,3,4", 32, std::string("\0\0\x80\x3F", 4), 1.0},
        {"F big", "F", "4,3,2,1", 32, std::string("\x3F\x80\0\0", 4), 1.0},
        {"F negative", "F", "1,2,3,4", 32, std::string("\0\0\x20\xC1", 4), -10.0},
        {"D big", "D", "4,3,2,1", 64, std::string("\x3F\xF0\0\0\0\0\0\0", 8), 1.0},
        {"D little", "D", "1,2,3,4", 64, std::string("\0\0\0\0\0\0\xF0\x3F", 8), 1.0},
        {"F masks nothing in list mode", "F", "1,2,3,4", 32, std::string("\0\x20\x3C\x46", 4), 12040.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open(Keywords(c.type, "L", c.order, c.bits), c.stored);
        EXPECT_EQ(ds.ReadValue(0), c.value);
    }
}

/// Values packed as the standard packs them: one stream of bits, each byte's from bit 0
/// upwards, each value's least significant bit first.
std::string PackLeastSignificantFirst(const std::vector<uint64_t>& values, int width)
{
    // Rounds up to whole bytes: two values of 10 bits take 20 bits and so 3 bytes, with the unused
    // high bits left 0.
    std::string bytes((values.size() * static_cast<std::size_t>(width) + 7) / 8, '\0');
    // Counts bits over the whole stream; at / 8 is the byte and at % 8 the bit within it, so
    // values run across byte borders.
    std::size_t at = 0;
    for (const uint64_t value : values)
        for (int b = 0; b < width; ++b, ++at)
            if (((value >> b) & 1u) != 0)
                bytes[at / 8] = static_cast<char>(bytes[at / 8] | (1 << (at % 8)));
    return bytes;
}

TEST_F(Values, PackedValuesAreReadLeastSignificantBitFirstWhateverTheByteOrder)
{
    // Checks the helper against bytes worked out by hand, since the cases below rely on it: BC is
    // the low byte of 0xABC, 3A joins its top digit to the lowest of 0x123, and 12 is the rest.
    ASSERT_EQ(PackLeastSignificantFirst({0xABC, 0x123}, 12), "\xBC\x3A\x12");
    // None of the widths is a multiple of eight, so values start at changing bit offsets.
    for (const int width : {7, 9, 10, 12, 13}) {
        const uint64_t top = 1ull << (width - 1);
        const uint64_t all = (1ull << width) - 1;
        // Two parameters, four events (list mode) or channels (histogram counts).
        const std::vector<uint64_t> values = {all, 0, top, 1, top | 1, all ^ top, 0x55 & all, 0x2AA & all};
        for (const char* mode : {"L", "U"}) {
            SCOPED_TRACE(std::to_string(width) + " bits, mode " + mode);
            // The range is 2 to the power of the width, so the list mode mask keeps every stored
            // bit and both modes must give the same numbers.
            TDataSet& ds = Open(Keywords("I", mode, "4,3,2,1", width, std::to_string(all + 1), 2, "4"),
                                PackLeastSignificantFirst(values, width));
            ASSERT_TRUE(ds.BitPacked());
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(ds.ReadValue(static_cast<int>(i % 2)), static_cast<double>(values[i])) << i;
        }
    }
}

TEST_F(Values, PackedListModeValuesKeepTheRangesMask)
{
    // $PnR 256 of 10 bits: the mask keeps the low 8 bits, as for byte-aligned values.
    TDataSet& ds = Open(Keywords("I", "L", "", 10, "256", 1, "2"), PackLeastSignificantFirst({0x3FF, 0x1AB}, 10));
    // Both results lose their two top bits to the mask, 0x3FF becoming 0xFF and 0x1AB becoming
    // 0xAB, yet the stream must still move on by 10 bits for each.
    EXPECT_EQ(ds.ReadValue(0), 0xFF);
    EXPECT_EQ(ds.ReadValue(0), 0xAB);
    EXPECT_EQ(m_stream->Position(), ds.DataStart() + 2);
    // Twenty bits are read: two whole bytes and four bits of the third.
    EXPECT_EQ(m_stream->BitIndex(), 4);
}

// Leading blanks are accepted, but blanks behind the digits make the field read as 0, as do
// letters. No error is raised, and the position moves by the full width so that the next field
// stays aligned.
TEST_F(Values, AsciiFieldsOfFixedWidth)
{
    struct Case {
        std::string field;
        double value;
    } cases[] = {{"  123", 123}, {"123  ", 0}, {"abcde", 0}, {"-0042", -42}, {"     ", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TDataSet& ds = Open(Keywords("A", "L", "", 5), c.field);
        EXPECT_EQ(ds.ReadValue(0), c.value);
        EXPECT_EQ(m_stream->Position(), ds.DataStart() + 5);
    }
}

// Blanks, tabs, commas and line ends all separate, and a run of them counts as one, so 4,,5 holds
// two values and no empty one between them.
TEST_F(Values, VariableWidthAsciiReadsTheNumbersBetweenSeparators)
{
    struct Case {
        const char* name;
        std::string data;
        std::vector<double> values;
    } cases[] = {
        {"commas", "12,34,", {12, 34}},
        {"every separator and runs of them", " \t12 \t,\r\n-3\n\n+4,,5\r\n", {12, -3, 4, 5}},
        {"the last value ends the segment", "7,8", {7, 8}},
        {"reals and exponents", "1.5 -0.25 2E3 1e-7", {1.5, -0.25, 2000, 1e-7}},
        {"integers beyond 32 bits", "4294967296,18446744073709551615", {4294967296.0, 18446744073709551615.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open("/$DATATYPE/A/$MODE/L/$PAR/1/$P1B/*/$TOT/" + std::to_string(c.values.size()) + "/", c.data);
        for (double v : c.values)
            EXPECT_EQ(ds.ReadValue(0), v);
    }
}

// Unlike fixed-width fields, text that is no number throws. The event in the message follows from
// the values read before: with two parameters x4 is the fourth value and belongs to event 2, and
// the semicolon is the fifth and belongs to event 3.
TEST_F(Values, VariableWidthAsciiRefusesWhatIsNoNumber)
{
    struct Case {
        const char* name;
        std::string data;
        std::string error;
    } cases[] = {
        {"a word in the second event", "1 2 3 x4", "data set 1, event 2: 'x4' is not a number"},
        {"a decimal comma splits the value", "1 2 3,5 ;", "data set 1, event 3: ';' is not a number"},
        {"hexadecimal", "0x10", "data set 1, event 1: '0x10' is not a number"},
        {"control bytes shown escaped", std::string("1 \0\x1b[31m", 8),
         "data set 1, event 1: '\\0\\x1b[31m' is not a number"},
        {"a field without end", std::string(100000, '9'),
         "data set 1, event 1: a field of more than 64 characters is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open("/$DATATYPE/A/$MODE/L/$PAR/2/$P1B/*/$P2B/*/$TOT/3/", c.data);
        try {
            // Six reads cover the three declared events, so the bad field is met wherever it
            // stands.
            for (int k = 0; k < 6; ++k)
                ds.ReadValue(k % 2);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.what(), "File " + m_stream->FileName + ": " + c.error);
        }
    }
}

TEST_F(Values, VariableWidthAsciiEndsWithItsDataSegment)
{
    // The header's DATA segment holds "1 2": the bytes behind it are no value of the data set.
    const std::string text = "/$DATATYPE/A/$MODE/L/$PAR/1/$P1B/*/$TOT/3/";
    // DATA starts behind the 58-byte header and the TEXT; first + 2 is the last byte included,
    // which makes a segment of three bytes.
    const int64_t first = 58 + static_cast<int64_t>(text.size());
    TDataSet& ds = *OpenedFile::Open(RawDataSet(text, "1 2345", first, first + 2)).DataSets().at(0);
    ds.SeekData();
    EXPECT_EQ(ds.ReadValue(0), 1);
    EXPECT_EQ(ds.ReadValue(0), 2);
    // Reading the last value does not count as running out; only the next read, which finds
    // nothing and returns 0, sets the state and brings the event count down to 2.
    EXPECT_FALSE(ds.ValuesRanOut());
    EXPECT_EQ(ds.ReadValue(0), 0);
    EXPECT_TRUE(ds.ValuesRanOut());
    EXPECT_EQ(ds.EventsWithinFile(3), 2);
}

TEST_F(Values, VariableWidthAsciiThatEndsEarlyHoldsItsCompleteEvents)
{
    // Two parameters, three events declared: the events the values fill are the file's.
    // Before they are read, each value counts one byte at least.
    struct Case {
        const char* name;
        std::string data;
        int64_t bound;
        int64_t complete;
    } cases[] = {
        {"no values", "", 0, 0},
        {"separators only", " ,\r\n", 2, 0},
        {"half an event", "1", 0, 0},
        {"one event and a half", "1 2 3 ", 3, 1},
        {"two events, the last value without a separator", "1,2\r\n3,4", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open("/$DATATYPE/A/$MODE/L/$PAR/2/$P1B/*/$P2B/*/$TOT/3/", c.data);
        // Six bytes for two parameters allow 3 events at most. Eight bytes would allow 4, but the
        // result does not exceed the number asked for.
        EXPECT_EQ(ds.EventsWithinFile(3), c.bound) << "before the values are read";
        // The -1 shows whether ReadEvents writes the missing values: the last one must come back
        // as 0.
        std::vector<double> values(6, -1.0);
        ds.ReadEvents(values.data(), 3);
        EXPECT_TRUE(ds.ValuesRanOut());
        EXPECT_EQ(ds.EventsWithinFile(3), c.complete);
        EXPECT_EQ(values.back(), 0.0);
        ds.SeekData();
        EXPECT_FALSE(ds.ValuesRanOut()) << "a new read starts from the first value";
        EXPECT_EQ(ds.EventsWithinFile(3), c.bound);
    }
}

// The same bytes are 1.0 as a float and 0x3F800000 as an integer, so the result shows which type
// was used. The first parameter has no type of its own and follows $DATATYPE.
TEST_F(Values, AParametersOwnDataTypeOverridesTheDataSetsForBinaryData)
{
    // Two parameters: the second's $P2DATATYPE decides how its 4 bytes are read.
    const std::string oneF("\x00\x00\x80\x3F", 4);
    struct Case {
        const char* name;
        std::string type, own;
        double second;
    } cases[] = {
        {"integer data, a float parameter", "I", "F", 1.0},
        {"lower-case letter", "I", "f", 1.0},
        {"blanks around the letter", "I", " F ", 1.0},
        {"float data, an integer parameter", "F", "I", 0x3F800000},
        {"an unknown letter keeps the data set's type", "I", "X", 0x3F800000},
        {"an empty value keeps the data set's type", "F", "", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataSet& ds = Open(Keywords(c.type, "U", "1,2,3,4", 32, "1", 2) + "$P2DATATYPE/" + c.own + "/", oneF + oneF);
        EXPECT_EQ(ds.ReadValue(0), c.type == "I" ? 0x3F800000 : 1.0);
        EXPECT_EQ(ds.ReadValue(1), c.second);
    }
}

// Reading in bulk and value by value must agree when widths and types differ within an event. One
// event takes 2 + 4 + 8 = 14 bytes.
TEST_F(Values, MixedTypesDecodeAlikeValueByValueAndInBulk)
{
    // An integer of 2 bytes, a float and a double, big-endian: no uniform fast path applies.
    std::string event("\x01\x04"
                      "\x40\x20\x00\x00"
                      "\xC0\x28\x80\x00\x00\x00\x00\x00",
                      14);
    const std::string keywords = "/$DATATYPE/I/$MODE/L/$PAR/3/$TOT/2/$BYTEORD/4,3,2,1/$P1B/16/$P1R/1024/"
                                 "$P2B/32/$P2DATATYPE/F/$P3B/64/$P3DATATYPE/D/";
    TDataSet& ds = Open(keywords, event + event);
    double values[6] = {};
    ds.ReadEvents(values, 2);
    const double expected[] = {260, 2.5, -12.25};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(values[k], expected[k % 3]) << k;
    // Opening a second file replaces the stream, so ds must not be used from here on.
    TDataSet& again = Open(keywords, event);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(again.ReadValue(k), expected[k]) << k;
}

// The three characters must be read as text and give 42; a type of F would apply to binary data
// only.
TEST_F(Values, AsciiDataIgnoreAParametersOwnDataType)
{
    TDataSet& ds = Open(Keywords("A", "L", "", 3) + "$P1DATATYPE/F/", " 42");
    EXPECT_EQ(ds.ReadValue(0), 42);
}

// Without an order the first byte is the lowest, so the missing second byte adds nothing to 0x34.
TEST_F(Values, PastTheEndMissingBytesReadAsZero)
{
    TDataSet& ds = Open(Keywords("I", "U", "", 16), "\x34");
    EXPECT_EQ(ds.ReadValue(0), 0x34);
}

// Three-byte values do not line up with a window whose size is a power of two, so some of them are
// split over its edge. The bytes spell the index: 19999 is 0x4E1F and is stored as 1F 4E 00.
TEST_F(Values, ValuesAcrossTheWindowEdgeDecodeLikeAnyOther)
{
    std::string data;
    for (int i = 0; i < 20000; ++i) {
        data += static_cast<char>(i & 0xFF);
        data += static_cast<char>(i >> 8);
        data += '\0';
    }
    TDataSet& ds = Open(Keywords("I", "U", "1,2,3", 24, "0", 1, "20000"), data);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(ds.ReadValue(0), i) << i;
}

} // namespace
} // namespace vembra
