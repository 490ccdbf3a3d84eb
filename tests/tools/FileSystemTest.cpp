// Folder walks, modification times and spool files.
#include "tools/FileSystem.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace vembra {
namespace {

namespace fs = std::filesystem;

/// "relative|name" of every file a walk found, in its order.
std::vector<std::string> Found(const FolderWalk& walk)
{
    std::vector<std::string> found;
    // The relative part is empty for a file directly in the walked folder, so its entry starts
    // with the bar, as in "|z.fcs".
    for (const FoundFile& file : walk.files)
        found.push_back(file.relative + "|" + fs::path(file.path).filename().string());
    return found;
}

struct WalkCase {
    FolderWalkOptions options;
    std::vector<std::string> found;
    std::size_t loops;
};

// Files and folders are sorted together by name at each level, and a folder's files stand where
// its own name sorts: with links followed, "link|o" falls between "|file-link" and "|z.fcs".
TEST(FileSystem, WalksInNameOrderAndFollowsLinksOnlyWhenAsked)
{
    test::TempDir dir;
    for (const char* folder : {"top/b", "top/a/deep", "outside"})
        fs::create_directories(dir.Path() / folder);
    for (const char* file : {"top/z.fcs", "top/b/1", "top/a/deep/2", "top/a/0", "outside/o"})
        dir.Write(file, "x");
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "top/link");
    // The target is relative to top/a/deep, so it leads back to top. Followed blindly it would
    // never end; the last case expects one entry in loops and no file listed twice.
    fs::create_directory_symlink("../..", dir.Path() / "top/a/deep/loop");
    fs::create_symlink(dir.Path() / "outside/o", dir.Path() / "top/file-link");
    // Appears in no case's files and must not count as unreadable either. The link to a file, in
    // contrast, is listed even with followLinks off.
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "top/dangling");
    const WalkCase cases[] = {
        {{false, false}, {"|file-link", "|z.fcs"}, 0},
        {{true, false}, {"a|0", "a/deep|2", "b|1", "|file-link", "|z.fcs"}, 0},
        {{true, true}, {"a|0", "a/deep|2", "b|1", "|file-link", "link|o", "|z.fcs"}, 1},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.options.recursive) + std::to_string(c.options.followLinks));
        const FolderWalk walk = WalkFolder((dir.Path() / "top").string(), c.options);
        EXPECT_EQ(Found(walk), c.found);
        EXPECT_EQ(walk.loops.size(), c.loops);
        EXPECT_TRUE(walk.unreadable.empty());
    }
}

TEST(FileSystem, AFolderThatCannotBeReadIsToldWithItsReason)
{
    test::TempDir dir;
    const FolderWalk walk = WalkFolder((dir.Path() / "gone").string(), {true, false});
    EXPECT_TRUE(walk.files.empty());
    ASSERT_EQ(walk.unreadable.size(), 1u);
    EXPECT_EQ(walk.unreadable[0], (dir.Path() / "gone").string() + ": cannot read folder: No such file or directory");
}

TEST(FileSystem, NewerMeansModifiedLater)
{
    test::TempDir dir;
    const std::string input = dir.Write("in.fcs", "x");
    const std::string report = dir.Write("in.txt", "y");
    const auto when = fs::last_write_time(input);
    // The time is set by hand because two files written in quick succession may carry the same
    // one.
    fs::last_write_time(report, when + std::chrono::seconds(1));
    EXPECT_TRUE(IsNewerThan(report, input));
    EXPECT_FALSE(IsNewerThan(input, report));
    fs::last_write_time(report, when);
    EXPECT_FALSE(IsNewerThan(report, input)) << "the same time is not newer";
    EXPECT_FALSE(IsNewerThan((dir.Path() / "missing.txt").string(), input));
    // Made after an input of a minute ago (Windows keeps no time of a folder set here).
    const fs::path folder = dir.Path() / "folder.txt";
    fs::create_directory(folder);
    // With the input moved back, the folder is the later of the two, so a false answer comes from
    // its being a folder and not from its time.
    fs::last_write_time(input, when - std::chrono::minutes(1));
    EXPECT_FALSE(IsNewerThan(folder.string(), input)) << "a folder is no report";
}

TEST(FileSystem, MadeOlderThanItsInputAnOutputIsNoLongerNewer)
{
    test::TempDir dir;
    const std::string input = dir.Write("in.fcs", "x");
    const std::string output = dir.Write("in.txt", "y");
    // The output starts an hour ahead, so MakeOlderThan has to move its time back past the input's
    // for the checks below to hold.
    fs::last_write_time(output, fs::last_write_time(input) + std::chrono::hours(1));
    ASSERT_TRUE(MakeOlderThan(output, input));
    EXPECT_LT(fs::last_write_time(output), fs::last_write_time(input));
    EXPECT_FALSE(IsNewerThan(output, input));
    EXPECT_FALSE(MakeOlderThan((dir.Path() / "missing.txt").string(), input));
}

TEST(FileSystem, SpoolFilesAreFreshAndEmpty)
{
    std::string reason;
    const std::string one = CreateSpoolFile("vembra-test-spool-", reason);
    // The first file still exists at this point, so the same prefix has to lead to another name.
    const std::string two = CreateSpoolFile("vembra-test-spool-", reason);
    ASSERT_FALSE(one.empty()) << reason;
    EXPECT_NE(one, two);
    // file_size throws for a path that does not exist, so this also shows that the call made the
    // file and did not just choose a name.
    EXPECT_EQ(fs::file_size(one), 0u);
    fs::remove(one);
    fs::remove(two);
}

} // namespace
} // namespace vembra
