// Bytes from data files as UTF-8 text: valid UTF-8 kept, anything else read as Latin-1.
#include "tools/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace vembra {
namespace {

using namespace std::string_literals;

// One invalid sequence anywhere makes the whole text Latin-1, and then each byte from 0x80 up
// becomes two bytes, even those that formed a valid pair. So C2 B5 20 B5 is shown as C3 82 C2 B5
// 20 C2 B5.
TEST(DisplayText, KeepsValidUtf8AndReadsAnythingElseAsLatin1)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // Rows with a NUL need the s suffix, because a std::string made from a plain literal ends at
    // the first NUL.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "FL1-H", "FL1-H"},
        {"two-byte UTF-8", "CD4 \xC2\xB5m", "CD4 \xC2\xB5m"},
        {"three-byte UTF-8 and a BOM", "\xEF\xBB\xBF\xE2\x82\xAC", "\xEF\xBB\xBF\xE2\x82\xAC"},
        {"four-byte UTF-8, the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"Latin-1 letter", "Fluoresz\xE9nz", "Fluoresz\xC3\xA9nz"},
        {"Latin-1 byte makes the whole text Latin-1", "\xC2\xB5 \xB5", "\xC3\x82\xC2\xB5 \xC2\xB5"},
        {"lone continuation byte", "a\x80", "a\xC2\x80"},
        {"overlong two-byte form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"overlong three-byte form", "\xE0\x9F\xBF", "\xC3\xA0\xC2\x9F\xC2\xBF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"lead byte F5", "\xF5\x80", "\xC3\xB5\xC2\x80"},
        {"sequence cut off at the end", "x\xE2\x82", "x\xC3\xA2\xC2\x82"},
        {"sequence cut off by ASCII", "\xE2\x82x", "\xC3\xA2\xC2\x82x"},
        {"byte FF", "\xFF", "\xC3\xBF"},
        {"NUL", "A\0B"s, "A\\0B"},
        {"NUL alone and at the end", "\0\0"s, "\\0\\0"},
        {"NUL in UTF-8", "\xC2\xB5\0"s, "\xC2\xB5\\0"},
        {"NUL in Latin-1", "\0\xB5"s, "\\0\xC2\xB5"},
        {"backslash stays one character", "a\\0", "a\\0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayText(c.bytes), c.shown);
    }
}

// Utf8Text chooses between UTF-8 and Latin-1 as DisplayText does, but here a NUL stays one byte
// instead of turning into a backslash and a zero.
TEST(Utf8Text, KeepsNulBytesForWritersThatEscapeThem)
{
    EXPECT_EQ(Utf8Text("A\0B"s), "A\0B"s);
    EXPECT_EQ(Utf8Text("\0\xB5"s), "\0\xC2\xB5"s);
    EXPECT_EQ(Utf8Text("\xC2\xB5\0"s), "\xC2\xB5\0"s);
}

TEST(DisplayText, ShowsEveryLatin1ByteAsItsCodePoint)
{
    // Each byte 0x80..0xFF alone is not UTF-8, so it is read as the code point of its value.
    for (unsigned value = 0x80; value <= 0xFF; ++value) {
        SCOPED_TRACE(value);
        const std::string shown = DisplayText(std::string(1, static_cast<char>(value)));
        // Must stop the test on failure, since both bytes are read below.
        ASSERT_EQ(shown.size(), 2u);
        // Undoes the two-byte UTF-8 form: five bits of the lead byte, then six of the second. For
        // 0xE9 the text is C3 A9, and (0x03 << 6) | 0x29 is 0xE9 again.
        const unsigned decoded =
            ((static_cast<unsigned char>(shown[0]) & 0x1Fu) << 6) | (static_cast<unsigned char>(shown[1]) & 0x3Fu);
        EXPECT_EQ(decoded, value);
    }
}

} // namespace
} // namespace vembra
