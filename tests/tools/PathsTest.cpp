// Trailing separators, file-name parts, extensions and report names.
#include "tools/Paths.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

TEST(StripTrailingBackslashes, RemovesEveryTrailingSeparator)
{
    EXPECT_EQ(StripTrailingBackslashes("/data//"), "/data");
    EXPECT_EQ(StripTrailingBackslashes("/data"), "/data");
    EXPECT_EQ(StripTrailingBackslashes("///"), "");
    EXPECT_EQ(StripTrailingBackslashes(""), "");
    EXPECT_EQ(StripTrailingBackslashes("/a/b c/"), "/a/b c");
}

TEST(ReportFileName, ReplacesTheCaptionsExtension)
{
    struct Case {
        const char* folder;
        const char* caption;
        const char* report;
    } cases[] = {
        {"/out", "run7.fcs", "/out/run7.txt"},     {"/out//", "run7.lmd", "/out/run7.txt"},
        {"/out", "run7", "/out/run7.txt"},         {"/out", "a.b.fcs", "/out/a.b.txt"},
        {"/data.old", "run7", "/data.old/run7.txt"}, {"", "run7.fcs", "/run7.txt"},
        {"/out", "run.7", "/out/run.txt"},         {"/out", ".fcs", "/out/.txt"},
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
    EXPECT_EQ(ExtensionOf("name."), ".");
    EXPECT_EQ(FileNamePart("/a/b/c.fcs"), "c.fcs");
    EXPECT_EQ(FileNamePart("c.fcs"), "c.fcs");
}

} // namespace
} // namespace vembra
