// Report files: created through a temporary file, write failures named, truncation kept.
#include "report/output/ReportFile.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/text/FileReport.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {
namespace {

using test::TempDir;

// Checks how a report reaches its final name: ReportFile collects the output in a temporary file,
// Commit puts it under the report's name, and destruction without Commit leaves whatever stood
// there before. WriteReportFile runs that sequence for a whole stream and also keeps the lines
// written before a truncation. Tests that depend on the kind of temporary go through
// kTemporaryKinds and switch it with a static setting, which TearDown puts back. Files are made in
// temporary folders, whose entries are then listed or counted to find leftovers.
class ReportFiles : public test::OpenedFile {
protected:
    // Directory order is unspecified, so an exact comparison works only where a single entry is
    // expected.
    std::string Listing() const
    {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names += entry.path().filename().string() + ";";
        return names;
    }
    // The setting is static and would otherwise carry over into later tests; TearDown also runs
    // after a failed ASSERT has left the test body.
    void TearDown() override { ReportFile::AllowUnnamedTemporaries(true); }
    NullGauge m_gauge;
};

/// Both kinds of temporary: unnamed where the file system has them, named where it has not.
struct TemporaryKind {
    const char* name;
    bool unnamed;
};
constexpr TemporaryKind kTemporaryKinds[] = {{"unnamed temporary", true}, {"named temporary", false}};

// One float parameter with the events 1.5 and 2.5, so 8 bytes of data. The bytes are the same on
// each call, which lets tests compare the input on disk with a fresh SmallFile().
std::string SmallFile()
{
    return fcswrite::BuildFile({fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}}, {{1.5}, {2.5}})});
}

TEST_F(ReportFiles, MissingFolderIsAnErrorNamingTheReport)
{
    TFCStream& s = Open(SmallFile());
    const std::string report = (m_dir.Path() / "absent" / "in.txt").string();
    try {
        WriteReportFile(report, s, {true}, m_gauge, '.');
        ADD_FAILURE();
    } catch (const WriteError& e) {
        EXPECT_EQ(e.what(), "Cannot create " + report + ": No such file or directory");
    }
}

TEST_F(ReportFiles, SuccessLeavesOnlyTheReport)
{
    TFCStream& s = Open(SmallFile());
    const std::string report = (m_dir.Path() / "in.txt").string();
    WriteReportFile(report, s, {true}, m_gauge, '.');
    // Only the lengths are compared because the two names may come in either order; a leftover
    // temporary file would make the listing longer.
    EXPECT_EQ(Listing().size(), std::string("in.fcs;in.txt;").size());
    const std::string text = TempDir::Read(report);
    // Two lines of three characters with their line ends, plus the line end before them, make 2 +
    // 5 + 5 = 12 characters.
    EXPECT_EQ(text.substr(text.size() - 12), "\r\n1.5\r\n2.5\r\n");
}

TEST_F(ReportFiles, FailedWriteKeepsTheEarlierReportAndLeavesNoTemporaryFile)
{
    const std::string report = m_dir.Write("in.txt", "earlier");
    {
        // The inner block makes the destructor run before the checks below.
        ReportFile file(report);
        file.Output().Write("half a report");
        // Destroyed without Commit, as when an error leaves the conversion.
    }
    EXPECT_EQ(TempDir::Read(report), "earlier");
    EXPECT_EQ(Listing(), "in.txt;");
}

TEST_F(ReportFiles, FullDiskIsReportedWithTheSystemsReason)
{
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full";
    FdOutput out(fd, "/out/r.txt");
    // One byte stays in the buffer, so this call succeeds and the device's error appears only at
    // Flush.
    out.Write("x");
    try {
        out.Flush();
        ADD_FAILURE();
    } catch (const WriteError& e) {
        EXPECT_STREQ(e.what(), "Cannot write /out/r.txt: No space left on device");
    }
    ::close(fd);
}

TEST_F(ReportFiles, TruncatedDataKeepTheLinesWrittenUnderTheReportsName)
{
    std::string bytes = SmallFile();
    // Cuts the second float in half, so 1.5 is the only whole event left.
    bytes.resize(bytes.size() - 2);
    TFCStream& s = Open(bytes);
    const std::string report = (m_dir.Path() / "in.txt").string();
    // The error reaches the caller although the report has been put under its name, unlike a write
    // failure, which leaves the earlier report in place.
    EXPECT_THROW(WriteReportFile(report, s, {true}, m_gauge, '.'), TruncatedDataError);
    const std::string text = TempDir::Read(report);
    EXPECT_EQ(text.substr(text.size() - 7), "\r\n1.5\r\n");
}

/// A report name that must not be replaced: refused before any data set is written,
/// leaving what stands there as it was and no temporary file.
struct RefusedCase {
    const char* what;
    const char* reportName;
    // Runs once the input in.fcs exists in the folder, so that it can link to it.
    std::function<void(const std::filesystem::path& dir)> prepare;
    // The end of the expected message, after "Cannot create", the path and a colon.
    const char* reason;
};

TEST_F(ReportFiles, NamesThatMustNotBeReplacedAreRefusedBeforeTheConversion)
{
    namespace fs = std::filesystem;
    // The hard link has another path but is the same file, so comparing names would miss it; the
    // identity of the file has to be compared.
    const RefusedCase cases[] = {
        {"the input itself", "in.fcs", [](const fs::path&) {}, "it is the input file"},
        {"a hard link to the input", "in.txt",
         [](const fs::path& d) { fs::create_hard_link(d / "in.fcs", d / "in.txt"); }, "it is the input file"},
        {"a folder", "in.txt", [](const fs::path& d) { fs::create_directory(d / "in.txt"); }, "Is a directory"},
        {"a read-only report", "in.txt",
         [](const fs::path& d) {
             fcswrite::WriteFile((d / "in.txt").string(), "earlier");
             // On POSIX systems a rename needs write permission on the folder, not on the file it
             // replaces, so a read-only report is refused only if its own permissions are looked
             // at.
             fs::permissions(d / "in.txt", fs::perms::owner_read | fs::perms::group_read);
         },
         "Permission denied"},
    };
    for (const TemporaryKind& kind : kTemporaryKinds) {
        for (const RefusedCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            ReportFile::AllowUnnamedTemporaries(kind.unnamed);
            // A new folder for each case, so that the links, folders and permissions of one case
            // don't reach the next.
            TempDir dir;
            const std::string input = dir.Write("in.fcs", SmallFile());
            c.prepare(dir.Path());
            const std::string report = (dir.Path() / c.reportName).string();
            // Stays empty for a folder, which can't be read as a file; the comparison after the
            // attempt is skipped for it too.
            const std::string before = fs::is_regular_file(report) ? TempDir::Read(report) : "";
            TFCStream s(input, m_sink);
            int started = 0;
            try {
                // The callback counts data sets begun. A count still at 0 afterwards shows that
                // the refusal came first, not after a conversion whose result was then thrown
                // away.
                WriteReportFile(report, s, {true}, m_gauge, '.', [&](int) { ++started; });
                ADD_FAILURE() << "replaced";
            } catch (const WriteError& e) {
                EXPECT_EQ(e.what(), "Cannot create " + report + ": " + c.reason);
            }
            EXPECT_EQ(started, 0);
            // Two of the cases name the input's own data, so a report opened for writing directly
            // would have destroyed it.
            EXPECT_EQ(TempDir::Read(input), SmallFile());
            if (fs::is_regular_file(report)) {
                EXPECT_EQ(TempDir::Read(report), before);
            }
            // in.fcs alone where the report is the input itself, otherwise in.fcs and the prepared
            // entry; a leftover temporary file would add one more.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
                      c.reportName == std::string("in.fcs") ? 1 : 2);
        }
    }
}

TEST_F(ReportFiles, TheInputLinkedUnderTheReportsNameDuringTheConversionIsNotReplaced)
{
    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        ReportFile::AllowUnnamedTemporaries(kind.unnamed);
        TempDir dir;
        const std::string input = dir.Write("in.fcs", SmallFile());
        TFCStream s(input, m_sink);
        const std::string report = (dir.Path() / "in.txt").string();
        // Nothing stands under the report's name yet, so the constructor has no reason to refuse.
        // The link appears only afterwards, so Commit must compare the stream's identity again
        // with what it is about to replace.
        ReportFile file(report, s.Identity());
        file.Output().Write("report");
        std::filesystem::create_hard_link(input, report);
        try {
            file.Commit();
            ADD_FAILURE() << "replaced";
        } catch (const WriteError& e) {
            EXPECT_EQ(e.what(), "Cannot create " + report + ": it is the input file");
        }
        EXPECT_EQ(TempDir::Read(input), SmallFile());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
                  2);
    }
}

TEST_F(ReportFiles, AReplacedReportKeepsItsModeAndOwner)
{
    // Only a privileged process may give a file to another owner, so owner and group are checked
    // for root alone.
    const bool root = ::geteuid() == 0;
    for (const TemporaryKind& kind : kTemporaryKinds) {
        for (const mode_t mode : {0600, 0640, 0604, 0664}) {
            // The mode is traced in decimal: 0640 shows as 416.
            SCOPED_TRACE(std::string(kind.name) + ", mode " + std::to_string(mode));
            ReportFile::AllowUnnamedTemporaries(kind.unnamed);
            const std::string report = m_dir.Write("r.txt", "earlier");
            // Set explicitly, since the mode of a file just written depends on the umask, or on
            // the round before if the file already existed.
            ASSERT_EQ(::chmod(report.c_str(), mode), 0);
            if (root) {
                ASSERT_EQ(::chown(report.c_str(), 4321, 4322), 0);
            }
            ReportFile file(report);
            file.Output().Write("new");
            file.Commit();
            struct stat st {};
            ASSERT_EQ(::stat(report.c_str(), &st), 0);
            // The mask drops the file type bits that st_mode also carries.
            EXPECT_EQ(st.st_mode & 07777, mode);
            if (root) {
                EXPECT_EQ(st.st_uid, 4321u);
                EXPECT_EQ(st.st_gid, 4322u);
            }
            EXPECT_EQ(TempDir::Read(report), "new");
        }
    }
}

TEST_F(ReportFiles, ANewReportGetsTheModeOfAnyNewFile)
{
    // An ordinary new file asks for 0666, and the mask 027 takes away group write and all rights
    // of others, leaving 0640. A temporary created with private permissions has to be brought to
    // that mode.
    const mode_t mask = ::umask(027);
    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        ReportFile::AllowUnnamedTemporaries(kind.unnamed);
        // A name for each kind, so that the second round also creates a new report and doesn't
        // inherit the mode of the first.
        const std::string report = (m_dir.Path() / (std::string(kind.name) + ".txt")).string();
        ReportFile file(report);
        file.Commit();
        struct stat st {};
        ASSERT_EQ(::stat(report.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    ::umask(mask);
}

TEST_F(ReportFiles, ReportNamesUpToTheLongestAFolderTakes)
{
    TFCStream& s = Open(SmallFile());
    for (const TemporaryKind& kind : kTemporaryKinds) {
        // 255 bytes is the usual limit for a file name on Linux. A temporary named by adding
        // characters to the report's name would pass it while the report's own name still fits.
        for (const std::size_t length : {241u, 250u, 255u}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(length) + " bytes");
            ReportFile::AllowUnnamedTemporaries(kind.unnamed);
            const std::string name = std::string(length - 4, 'n') + ".txt";
            const std::string report = (m_dir.Path() / name).string();
            // The same stream is written six times over, so writing a report must not use it up.
            WriteReportFile(report, s, {true}, m_gauge, '.');
            EXPECT_EQ(TempDir::Read(report).substr(0, 8), "SAMPLE \"");
            // Removed so that each length starts without an earlier report and the listing can be
            // compared exactly with the single input name.
            std::filesystem::remove(report);
            EXPECT_EQ(Listing(), "in.fcs;");
        }
    }
}

/// A report begun in dir/out, whose folder is then renamed dir/moved.
std::unique_ptr<ReportFile> BeginThenMoveTheFolder(const std::filesystem::path& dir)
{
    std::filesystem::create_directory(dir / "out");
    auto file = std::make_unique<ReportFile>((dir / "out" / "r.txt").string());
    file->Output().Write("first half, ");
    // From here the path given to the constructor no longer exists. Committing and cleaning up
    // both have to reach the folder itself, not look it up again by its old name.
    std::filesystem::rename(dir / "out", dir / "moved");
    file->Output().Write("second half");
    return file;
}

TEST_F(ReportFiles, AFolderRenamedDuringTheConversionGetsTheReportOrNothingUnderItsNewName)
{
    namespace fs = std::filesystem;
    for (const TemporaryKind& kind : kTemporaryKinds) {
        SCOPED_TRACE(kind.name);
        ReportFile::AllowUnnamedTemporaries(kind.unnamed);
        TempDir committed;
        // The returned pointer is a temporary, so the ReportFile is destroyed at the end of this
        // statement, before the folder is examined.
        BeginThenMoveTheFolder(committed.Path())->Commit();
        EXPECT_EQ(TempDir::Read((committed.Path() / "moved" / "r.txt").string()), "first half, second half");
        EXPECT_EQ(std::distance(fs::directory_iterator(committed.Path() / "moved"), fs::directory_iterator()), 1);
        // The old folder must not be created again just to hold the report.
        EXPECT_FALSE(fs::exists(committed.Path() / "out"));
        TempDir discarded;
        BeginThenMoveTheFolder(discarded.Path()).reset(); // as when an error leaves the conversion
        EXPECT_TRUE(fs::is_empty(discarded.Path() / "moved"));
    }
}

} // namespace
} // namespace vembra
