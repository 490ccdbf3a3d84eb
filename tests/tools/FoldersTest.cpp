// Creating a folder with its missing parents.
#include "tools/Folders.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vembra {
namespace {

TEST(CreateFolderWithParents, CreatesMissingParentsAndTakesWhatExists)
{
    test::TempDir dir;
    const std::string base = dir.Path().string();
    struct Case {
        std::string folder;
        std::string made; ///< the folder that must exist afterwards
    } cases[] = {
        {base + "/a/b/c", base + "/a/b/c"},
        {base + "/a/b", base + "/a/b"}, // exists already
        {base + "/d//", base + "/d"},   // trailing separators
        {"/", "/"},                     // the root, which always exists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(CreateFolderWithParents(c.folder), "");
        EXPECT_TRUE(std::filesystem::is_directory(c.made));
    }
}

TEST(CreateFolderWithParents, TellsWhyAFolderCannotBeMade)
{
    test::TempDir dir;
    const std::string file = dir.Write("plain", "x");
    EXPECT_NE(CreateFolderWithParents(file), "");
    EXPECT_NE(CreateFolderWithParents(file + "/below"), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

} // namespace
} // namespace vembra
