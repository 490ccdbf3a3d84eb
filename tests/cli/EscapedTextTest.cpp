// Keyword texts with their control characters escaped for the keyword listing.
#include "cli/EscapedText.h"

#include <gtest/gtest.h>

namespace vembra::cli {
namespace {

// Compares two ways of escaping control characters, using tables of raw and expected texts.
// AppendEscaped adds to the string it is given and doubles backslashes, so a real line feed and a
// typed backslash with n stay distinct. ControlsEscaped returns its result and leaves backslashes
// alone, so a Windows path stays readable.
TEST(AppendEscaped, ControlCharactersCannotBreakALine)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain $SAMPLE", "plain $SAMPLE"},
        {"a\nb", "a\\nb"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {"back\\slash", "back\\\\slash"},
        {"\\n", "\\\\n"},
        {"nul\0bell\a\x1f\x7f"s, "nul\\x00bell\\x07\\x1f\\x7f"},
        {"\xc3\xa9t\xc3\xa9 \xff", "\xc3\xa9t\xc3\xa9 \xff"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        std::string out = "kept:";
        AppendEscaped(out, c.text);
        EXPECT_EQ(out, "kept:" + c.escaped);
    }
}

TEST(ControlsEscaped, AFileNameInAMessageStaysOnOneLineAndSendsTheTerminalNothing)
{
    using namespace std::string_literals;
    // The s suffix keeps a literal whole past its \0. C2 9B is a single control character in
    // UTF-8, so both bytes are escaped, while C2 B5 is a letter and a lone C2 at the end passes.
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"in/a.fcs", "in/a.fcs"},
        {"in/two\nlines.fcs", "in/two\\nlines.fcs"},
        {"red\x1b[31m.fcs", "red\\x1b[31m.fcs"},
        {"cr\r tab\t nul\0 del\x7f"s, "cr\\r tab\\t nul\\x00 del\\x7f"},
        {"C:\\data\\a.fcs", "C:\\data\\a.fcs"},
        {"csi \xc2\x9b"
         "2J",
         "csi \\xc2\\x9b2J"},
        {"\xc3\xa9t\xc3\xa9 \xc2\xb5m \xc2", "\xc3\xa9t\xc3\xa9 \xc2\xb5m \xc2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(ControlsEscaped(c.text), c.escaped);
    }
}

} // namespace
} // namespace vembra::cli
