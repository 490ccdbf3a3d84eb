// Grouping the names of one file: hard links, symbolic links, other spellings of a path.
#include "tools/SameFiles.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vembra {
namespace {

using Groups = std::vector<std::vector<std::size_t>>;

// Each group holds indices into the given paths, not the paths themselves. For b, a, hard, soft,
// dotted the result is {0, 4} for b and {1, 2, 3} for a, because b was named first.
TEST(GroupSameFiles, NamesOfOneFileFormOneGroupInTheOrderOfTheirFirstName)
{
    test::TempDir dir;
    const std::string a = dir.Write("a.fcs", "a");
    const std::string b = dir.Write("b.fcs", "b");
    const std::string hard = (dir.Path() / "hard.fcs").string();
    const std::string soft = (dir.Path() / "soft.fcs").string();
    std::filesystem::create_hard_link(a, hard);
    std::filesystem::create_symlink(a, soft);
    // Joining paths does not remove the ".", so this is a different spelling of b.fcs.
    const std::string dotted = (dir.Path() / "." / "b.fcs").string();
    // Never created. Given twice, it still forms two groups, because equal spelling alone does not
    // join names.
    const std::string missing = (dir.Path() / "missing.fcs").string();
    struct Case {
        std::vector<std::string> paths;
        Groups groups;
    } cases[] = {
        {{a, b}, {{0}, {1}}},
        {{b, a, hard, soft, dotted}, {{0, 4}, {1, 2, 3}}},
        {{soft, missing, missing, a}, {{0, 3}, {1}, {2}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.paths));
        EXPECT_EQ(GroupSameFiles(c.paths), c.groups);
    }
}

} // namespace
} // namespace vembra
