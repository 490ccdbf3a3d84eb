// Telling FCS files by their first bytes.
#include "fcs/FcsSignature.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

// Checks the signature rule on byte strings with HasFcsSignature and on files with
// StartsWithFcsSignature.
struct SignatureCase {
    const char* bytes;
    bool fcs;
};

TEST(FcsSignature, VersionThenBlanksUpToTheTenthByte)
{
    // Bytes after the tenth are not examined, so "256" and \x01 there do no harm. Within the ten,
    // a tab is no blank, and seven bytes are too few even if they match.
    const SignatureCase cases[] = {
        {"FCS3.1    256", true}, {"FCS2.0    ", true},  {"FCS3.2    \x01", true}, {"FCS3.1   x", false},
        {"FCS3.1 ", false},      {"FCS31     ", false}, {"FCSx.1    ", false},    {"fcs3.1    ", false},
        {"ACS3.1    ", false},   {"", false},           {"FCS3.1\t   ", false},
    };
    for (const SignatureCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(HasFcsSignature(c.bytes), c.fcs);
    }
}

TEST(FcsSignature, FilesThatCannotBeReadHaveNone)
{
    test::TempDir dir;
    EXPECT_TRUE(StartsWithFcsSignature(dir.Write("a.lmd", "FCS3.0    rest of the header")));
    EXPECT_FALSE(StartsWithFcsSignature(dir.Write("b.fcs", "FCS3.0")));
    EXPECT_FALSE(StartsWithFcsSignature((dir.Path() / "missing.fcs").string()));
    // A folder's path gives false like a missing file, not an exception.
    EXPECT_FALSE(StartsWithFcsSignature(dir.Path().string()));
}

} // namespace
} // namespace vembra
