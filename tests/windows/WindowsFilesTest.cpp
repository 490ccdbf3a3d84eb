// The reader's shared open and the report's replacement through Windows's own calls.
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "platform/FileHandle.h"
#include "platform/FileSystemPath.h"
#include "platform/OpenForReading.h"
#include "report/output/ReportFile.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <chrono>

#include <windows.h>

namespace vembra {
namespace {

namespace fs = std::filesystem;
using test::RecordingSink;
using test::TempDir;

std::string SmallFile()
{
    return fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2,3,4", {{"X", 16, "1024"}}, {{1}, {2}})});
}

/// Names in the folder that start as the report's temporaries do.
int Temporaries(const fs::path& folder)
{
    // rfind with position 0 can match only at the start, so this is a prefix test, and each match
    // adds one.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind(".vembra-", 0) == 0;
    return count;
}

/// A handle of another program on the file, sharing everything itself, or
/// INVALID_HANDLE_VALUE when the file's present holders refuse it.
HANDLE OtherProgramsHandle(const std::string& path, DWORD access)
{
    // Since this handle shares both reading and writing, a refusal comes from the access or
    // sharing of whoever already holds the file.
    return ::CreateFileW(FileSystemPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

/// Whether another program opens the file with access now.
bool OtherProgramOpens(const std::string& path, DWORD access)
{
    // The handle is closed again at once, so asking leaves nothing behind that could refuse a
    // later open.
    const HANDLE handle = OtherProgramsHandle(path, access);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

TEST(WindowsOpen, ReadersShareAnOpenDataFileWhileWritersAreRefused)
{
    TempDir dir;
    const std::string path = dir.Write("in.fcs", SmallFile());
    RecordingSink sink;
    {
        // The block ends this reader's life before the writer is tried again below, where the same
        // open must succeed.
        TFCStream first(path, sink);
        EXPECT_TRUE(OtherProgramOpens(path, GENERIC_READ)) << "another program reads the file";
        EXPECT_NO_THROW(TFCStream second(path, sink)) << "a second reader, as a second run has";
        EXPECT_FALSE(OtherProgramOpens(path, GENERIC_WRITE)) << "a writer beside the reader";
    }
    EXPECT_TRUE(OtherProgramOpens(path, GENERIC_WRITE));

    // Now the other order, with the writer there first. Its handle shares reading, so it is the
    // reader that must decline to work beside a writer.
    const HANDLE writer = OtherProgramsHandle(path, GENERIC_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    try {
        TFCStream stream(path, sink);
        // Reached only if the constructor did not throw. An exception of another type is not
        // caught here and fails the test as well.
        ADD_FAILURE() << "read a file a writer holds";
    } catch (const FileInUseError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path + ": in use by another program");
    }
    ::CloseHandle(writer);
    // The refusal lasts only as long as the writer's handle does.
    EXPECT_NO_THROW(TFCStream again(path, sink));
}

TEST(WindowsOpen, AFolderOrAMissingFileIsRefusedAsOnPosix)
{
    TempDir dir;
    RecordingSink sink;
    // The reasons are worded as on POSIX, so the same text is expected whatever error Windows
    // itself reports.
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.Path().string(), "not a regular file"},
        {(dir.Path() / "missing.fcs").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            TFCStream stream(c.path, sink);
            ADD_FAILURE() << "opened";
        } catch (const OpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + c.path + ": " + c.reason);
        }
    }
}

/// The version of the file at path as an opened reader sees it.
FileVersion VersionOfOpened(const std::string& path)
{
    const ReadableFile opened = OpenForReading(path);
    EXPECT_EQ(opened.refusal, OpenRefusal::None);
    const FileVersion version = VersionOf(opened.file);
    // Closed before returning because the test rewrites the file between calls, and an open reader
    // would refuse the writer.
    CloseFile(opened.file);
    return version;
}

TEST(WindowsOpen, TheVersionOfAFileTellsARewriteAndAnUnchangedFileIsNoChange)
{
    TempDir dir;
    RecordingSink sink;
    const std::string path = dir.Write("in.fcs", SmallFile());
    const FileVersion first = VersionOfOpened(path);
    EXPECT_EQ(first.size, static_cast<int64_t>(SmallFile().size()));
    EXPECT_NE(first.modified, 0);
    EXPECT_EQ(VersionOfOpened(path), first);
    TFCStream(path, sink).ThrowIfChanged(); // no writer can reach a file the reader holds here
    // Four bytes more than before, so the size alone tells this rewrite.
    dir.Write("in.fcs", SmallFile() + "more");
    const FileVersion longer = VersionOfOpened(path);
    EXPECT_EQ(longer.size, first.size + 4);
    const auto time = fs::last_write_time(path);
    dir.Write("in.fcs", SmallFile());
    // The file is back to its first size, so its time has to tell the versions apart. Setting it
    // an hour back makes the times differ however quickly the writes follow each other.
    fs::last_write_time(path, time - std::chrono::hours(1));
    const FileVersion older = VersionOfOpened(path);
    EXPECT_EQ(older.size, first.size);
    EXPECT_NE(older.modified, longer.modified);
    EXPECT_NE(older, longer);
}

TEST(WindowsReport, AppearsOnlyWhenCommittedAndReplacesTheEarlierOne)
{
    TempDir dir;
    const std::string report = dir.Write("r.txt", "earlier");
    {
        // Never committed: at the end of the block the temporary must be gone and the earlier
        // report untouched, even though text was written and flushed.
        ReportFile discarded(report);
        discarded.Output().Write("never");
        discarded.Output().Flush();
        EXPECT_EQ(Temporaries(dir.Path()), 1);
    }
    EXPECT_EQ(TempDir::Read(report), "earlier");
    EXPECT_EQ(Temporaries(dir.Path()), 0);
    ReportFile kept(report);
    kept.Output().Write("new report\r\n");
    kept.Output().Flush();
    // Flushing reaches only the temporary. The report changes in one step at Commit, so a reader
    // never finds half of a new one.
    EXPECT_EQ(TempDir::Read(report), "earlier");
    kept.Commit();
    EXPECT_EQ(TempDir::Read(report), "new report\r\n");
    EXPECT_EQ(Temporaries(dir.Path()), 0);
    // GetFileAttributesW returns all bits set on failure, so this check also fails if the report
    // is missing.
    EXPECT_EQ((::GetFileAttributesW(fs::path(report).c_str()) & FILE_ATTRIBUTE_HIDDEN), 0u);
}

TEST(WindowsReport, ARefusedReportNamesItsReasonAndKeepsWhatIsThere)
{
    TempDir dir;
    RecordingSink sink;
    const std::string readOnly = dir.Write("read-only.txt", "kept");
    ::SetFileAttributesW(fs::path(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string input = dir.Write("in.fcs", SmallFile());
    fs::create_directory(dir.Path() / "folder.txt");
    // Stays open through the loop, because its identity is what each ReportFile below is given to
    // recognize the input by.
    TFCStream stream(input, sink);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {readOnly, "Cannot create " + readOnly + ": Permission denied"},
        {input, "Cannot create " + input + ": it is the input file"},
        {(dir.Path() / "folder.txt").string(),
         "Cannot create " + (dir.Path() / "folder.txt").string() + ": Is a directory"},
    };
    // In each case something already stands at the path: a read-only file, the input itself or a
    // folder. The refusal has to come from the constructor, before anything is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ReportFile report(c.path, stream.Identity());
            ADD_FAILURE() << "created";
        } catch (const WriteError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refusal must not leave its temporary behind either.
        EXPECT_EQ(Temporaries(dir.Path()), 0);
    }
    // Checked while the file is still read-only. The attribute is cleared afterwards because
    // Windows does not delete a read-only file through DeleteFile.
    EXPECT_EQ(TempDir::Read(readOnly), "kept");
    ::SetFileAttributesW(fs::path(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace vembra
