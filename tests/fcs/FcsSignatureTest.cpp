// Telling FCS files by their first bytes.
#include "fcs/FcsSignature.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

// Tests two levels of the same check: HasFcsSignature judges bytes in memory, and
// CheckFcsSignature applies the question to a file by its path. The file check has three outcomes,
// and gives a reason only when the file is unreadable. A file's extension plays no part.
struct SignatureCase {
    const char* bytes;
    bool fcs;
};

// Ten bytes are needed: FCS, digit, point, digit, then four blanks. A tab is no blank, the
// eleventh byte is free, and ACS is refused here although a stream opens it.
TEST(FcsSignature, VersionThenBlanksUpToTheTenthByte)
{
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

// A file that is too short or empty was read without trouble, so it is NotFcs with an empty
// reason, not Unreadable.
TEST(FcsSignature, FilesThatCannotBeReadHaveNoneAndSayWhy)
{
    test::TempDir dir;
    struct Case {
        std::string path;
        SignatureCheck check;
        std::string reason;
    } cases[] = {
        {dir.Write("a.lmd", "FCS3.0    rest of the header"), SignatureCheck::Fcs, ""},
        {dir.Write("b.fcs", "FCS3.0"), SignatureCheck::NotFcs, ""},
        {dir.Write("c.fcs", ""), SignatureCheck::NotFcs, ""},
        {(dir.Path() / "missing.fcs").string(), SignatureCheck::Unreadable, "cannot open: No such file or directory"},
        {dir.Path().string(), SignatureCheck::Unreadable, "cannot open: not a regular file"},
#ifdef __linux__
        // A regular file whose first bytes the kernel refuses to give: the root user too.
        {"/proc/self/mem", SignatureCheck::Unreadable, "cannot read: Input/output error"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_EQ(CheckFcsSignature(c.path, reason), c.check);
        EXPECT_EQ(reason, c.reason);
    }
}

} // namespace
} // namespace vembra
