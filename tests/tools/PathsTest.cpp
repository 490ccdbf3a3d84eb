// Trailing separators, file-name parts, extensions and report names.
#include "tools/Paths.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

TEST(StripTrailingBackslashes, RemovesEveryTrailingSeparator)
{
    EXPECT_EQ(StripTrailingBackslashes("/data//"), "/data");
    EXPECT_EQ(StripTrailingBackslashes("/data"), "/data");
    // Nothing is kept for the root: a path of separators alone becomes empty. ReportFileName puts
    // the separator back, so an empty folder with run7.fcs gives /run7.txt.
    EXPECT_EQ(StripTrailingBackslashes("///"), "");
    EXPECT_EQ(StripTrailingBackslashes(""), "");
    EXPECT_EQ(StripTrailingBackslashes("/a/b c/"), "/a/b c");
}

TEST(ReportFileName, ReplacesTheCaptionsExtension)
{
    // Only the caption's last extension is replaced, whatever it is: a.b.fcs gives a.b.txt and
    // run.7 gives run.txt. A dot in the folder, as in /data.old, does not count.
    struct Case {
        const char* folder;
        const char* caption;
        const char* report;
    } cases[] = {
        {"/out", "run7.fcs", "/out/run7.txt"},       {"/out//", "run7.lmd", "/out/run7.txt"},
        {"/out", "run7", "/out/run7.txt"},           {"/out", "a.b.fcs", "/out/a.b.txt"},
        {"/data.old", "run7", "/data.old/run7.txt"}, {"", "run7.fcs", "/run7.txt"},
        {"/out", "run.7", "/out/run.txt"},           {"/out", ".fcs", "/out/.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.caption);
        EXPECT_EQ(ReportFileName(c.folder, c.caption), c.report);
    }
}

TEST(ExtensionOf, TakesTheLastDotAfterTheLastSeparator)
{
    EXPECT_EQ(ExtensionOf("A.FCS"), ".FCS");
    EXPECT_EQ(ExtensionOf("a.fcs.bak"), ".bak");
    EXPECT_EQ(ExtensionOf("noext"), "");
    EXPECT_EQ(ExtensionOf("/dir.d/noext"), "");
    // A dot at the very end still counts as an extension, which tells this name from one without a
    // dot.
    EXPECT_EQ(ExtensionOf("name."), ".");
    EXPECT_EQ(FileNamePart("/a/b/c.fcs"), "c.fcs");
    EXPECT_EQ(FileNamePart("c.fcs"), "c.fcs");
}

// Both modes resolve "." and ".." first, so out/x/../A01.txt equals out/A01.txt even when case
// counts. Ignoring case folds ASCII letters only: the second bytes of the two umlauts, A4 and 84,
// differ by 0x20 just as 'a' and 'A' do, yet the names stay distinct.
TEST(ComparedPath, NamesDifferingInCaseAreOneOnlyWhereCaseIsIgnored)
{
    struct Case {
        const char* a;
        const char* b;
        bool sameWhenSensitive;
        bool sameWhenInsensitive;
    } cases[] = {
        {"out/A01.txt", "out/a01.txt", false, true},
        {"out/Plate/A01.TXT", "out/plate/a01.txt", false, true},
        {"out/./A01.txt", "out/a01.txt", false, true},
        {"out/x/../A01.txt", "out/A01.txt", true, true},
        {"out/a01.txt", "out/a02.txt", false, false},
        {"out/[a].txt", "out/{a}.txt", false, false}, // '[' and '{' are 'A' and 'a' shifted past 'Z'
        {"out/@.txt", "out/`.txt", false, false},
        {"out/\xc3\xa4.txt", "out/\xc3\x84.txt", false, false}, // UTF-8 bytes stay as they are
        {"out/Z\xc3\xa4hlung.txt", "out/z\xc3\xa4hlung.txt", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(ComparedPath(c.a, FileNameCase::Sensitive) == ComparedPath(c.b, FileNameCase::Sensitive),
                  c.sameWhenSensitive);
        EXPECT_EQ(ComparedPath(c.a, FileNameCase::Insensitive) == ComparedPath(c.b, FileNameCase::Insensitive),
                  c.sameWhenInsensitive);
    }
    // With case kept, normalizing is the only change, so the capitals survive.
    EXPECT_EQ(ComparedPath("Out/A01.txt", FileNameCase::Sensitive), LexicallyNormal("Out/A01.txt"));
}

} // namespace
} // namespace vembra
