// Messages that name their file once, and JSON string texts.
#include "cli/MessageText.h"
#include "cli/KeywordListing.h"

#include <gtest/gtest.h>

namespace vembra::cli {
namespace {

// Checks that a message names its file once and fills one line, and that JSON strings are quoted
// correctly. WithoutFileName strips the path a message repeats; ProgramMessage then puts the
// program's name in front and escapes control characters. AppendJsonString works apart from these,
// with escapes of its own.
struct MessageCase {
    const char* text;
    const char* shown;
};

// The path must match as a whole: for in/a.fcs, messages about in/b.fcs or in/a.fcsx come back
// unchanged.
TEST(MessageText, TheFileIsNamedOnlyInFront)
{
    const MessageCase cases[] = {
        {"File in/a.fcs does not look like FCS file!", "does not look like an FCS file"},
        {"File in/a.fcs: data set 1 holds only 6 of its 10 events", "data set 1 holds only 6 of its 10 events"},
        {"Cannot open file in/a.fcs: Permission denied", "cannot open: Permission denied"},
        {"File in/a.fcs is 11 bytes, shorter than an FCS header", "is 11 bytes, shorter than an FCS header"},
        {"File in/a.fcs changed while it was read", "changed while it was read"},
        {"File in/b.fcs changed while it was read", "File in/b.fcs changed while it was read"},
        {"Cannot create out/a.txt: Is a directory", "Cannot create out/a.txt: Is a directory"},
        {"File in/b.fcs: another file", "File in/b.fcs: another file"},
        {"File in/a.fcsx: a longer name", "File in/a.fcsx: a longer name"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WithoutFileName(c.text, "in/a.fcs"), c.shown);
    }
}

// The raw path is stripped before anything is escaped; once its line feed had become \n, it would
// no longer match.
TEST(MessageText, AMessageIsOneLineWhateverTheFileIsNamed)
{
    const std::string path = "in/a\nb\x1b[2J.fcs";
    EXPECT_EQ(ProgramMessage(path + ": " + WithoutFileName("File " + path + ": bad $PAR", path)),
              "vembra-ascii: in/a\\nb\\x1b[2J.fcs: bad $PAR");
}

// DEL (7F) passes unescaped, since JSON demands escapes only for the quote, the backslash and
// characters below hex 20.
TEST(MessageText, JsonStringsEscapeQuotesBackslashesAndControlCharacters)
{
    const MessageCase cases[] = {
        {"plain \xc2\xb5m", "\"plain \xc2\xb5m\""},
        {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
        {"\n\t\r\b\f\x01\x1f\x7f", "\"\\n\\t\\r\\b\\f\\u0001\\u001f\x7f\""},
        {"", "\"\""},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.shown);
    }
}

} // namespace
} // namespace vembra::cli
