// vembra-ascii on folders end to end: trees, signatures, extensions, links, clashes.
#include "AsciiRun.h"
#include "fcswrite/FcsWriter.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {
namespace {

namespace fs = std::filesystem;
using test::RunAscii;
using test::RunResult;
using test::TempDir;

// Runs the converter over a small folder tree and compares its exit status, its messages and the
// report files it leaves. The fixture builds the tree IN afresh for each test and sends reports to
// OUT, whose contents FilesBelow lists. Files written by the fixture's Write carry their own
// relative path as $SAMPLE, so a report's text tells which input it came from. Runs within one
// test share OUT, and some tests remove it in between so that a listing shows one run only.
std::string SampleFile(const std::string& sample, int dataSets = 1)
{
    std::vector<fcswrite::DataSetPlan> plans;
    for (int q = 0; q < dataSets; ++q) {
        // The first value grows with the data set: set 1 holds the event 1,2 and set 2 the event
        // 2,2, so tables of one file can be told apart.
        auto plan = fcswrite::ListModeDataSet("I", "1,2", {{"X"}, {"Y"}}, {{1.0 + q, 2}});
        plan.keywords.push_back({"$SAMPLE", sample});
        plans.push_back(plan);
    }
    return fcswrite::BuildFile(plans);
}

/// The regular files below folder, relative and sorted; empty when it does not exist.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // A missing folder sets error at construction, so the loop body is not entered and the list
    // stays empty. Links to folders are not descended into, which is the iterator's default.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder).string());
    // Directory order is unspecified, and the tests compare whole vectors.
    std::sort(files.begin(), files.end());
    return files;
}

/// IN holds a plate of two files that would write one report, files of foreign extensions,
/// a text file without the signature, a link loop and a link to a folder outside IN.
class CliFolders : public ::testing::Test {
protected:
    CliFolders()
    {
        // create_directories also makes the parents, so IN and IN/plate2 need no entries of their
        // own.
        for (const char* folder : {"IN/plate1", "IN/plate2/deep", "EXTRA"})
            fs::create_directories(m_dir.Path() / folder);
        Write("IN/top.fcs");
        // A01.fcs and A01.lmd share the stem A01, so both would be reported as A01.txt.
        Write("IN/plate1/A01.fcs");
        Write("IN/plate1/A01.lmd");
        // B08.B08 and C1 have no usual FCS extension; only their first bytes show what they are.
        Write("IN/plate2/B08.B08");
        Write("IN/plate2/deep/C1");
        // The letters FCS stand inside the text but not at its start, so they are no signature.
        m_dir.Write("IN/plate2/notes.txt", "plate notes: FCS files of run 7\n");
        // Six bytes that begin like a header and then end: the run must leave such a file out as
        // well.
        m_dir.Write("IN/plate2/short.dat", "FCS3.1");
        Write("EXTRA/E.fcs");
        // The target is relative to the link's own folder, so up leads back to IN/plate2 and
        // following it would never end.
        fs::create_directory_symlink("..", m_dir.Path() / "IN/plate2/deep/up");
        fs::create_directory_symlink(m_dir.Path() / "EXTRA", m_dir.Path() / "IN/linked");
    }
    void Write(const std::string& name) const { m_dir.Write(name, SampleFile(name)); }
    std::string In() const { return (m_dir.Path() / "IN").string(); }
    fs::path Out() const { return m_dir.Path() / "OUT"; }
    RunResult Run(const std::string& args) const { return RunAscii("-o " + Out().string() + " " + args, m_dir); }
    /// How to start a run that files without permissions keep out: as the superuser, who reads
    /// every file, the run takes the identity of "nobody", to whom the test's folders and the
    /// output folder are opened; false when that cannot be done here.
    bool LaunchLockedOut(test::Launch& launch) const
    {
        // File permissions already bind an ordinary user, so launch stays as it is.
        if (::geteuid() != 0)
            return true;
        if (!fs::exists("/usr/bin/setpriv"))
            return false;
        // After the change of identity the run must still pass through the test's folder and write
        // to OUT, which is therefore created here and opened to everyone.
        fs::permissions(m_dir.Path(), fs::perms::all);
        fs::create_directory(Out());
        fs::permissions(Out(), fs::perms::all);
        launch.before = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
        return true;
    }
    TempDir m_dir;
};

// Reports must match exactly and in sorted order, while each text in told need only occur
// somewhere. An empty told demands that standard error be empty.
struct TreeCase {
    const char* options;
    int status;
    std::vector<std::string> reports;
    std::vector<std::string> told; ///< texts standard error holds, IN/ written as {IN}
};

TEST_F(CliFolders, ReportsMirrorTheTreeOfTheFilesThatBeginWithTheSignature)
{
    const std::string clash = "note: {IN}/plate1/A01.fcs and {IN}/plate1/A01.lmd would write the same report";
    const std::string loop = "{IN}/plate2/deep/up: symbolic link loop, not followed";
    // Extensions match without regard to case or a leading dot. Listing them also replaces the
    // signature check: notes.txt chosen by --ext txt is a failure with status 1, whereas plain -r
    // passes over it. With FCS,.b08 the file A01.lmd is not chosen, so nothing clashes and A01.fcs
    // keeps the short name A01.txt.
    const TreeCase cases[] = {
        {"", 0, {"top.txt"}, {}},
        {"-r --ext FCS,.b08", 0, {"plate1/A01.txt", "plate2/B08.txt", "top.txt"}, {}},
        {"--ext xyz", 0, {}, {"note: {IN} holds no files of the extensions listed (-r walks its sub-folders too)"}},
        {"-r --ext txt", 1, {}, {"{IN}/plate2/notes.txt: does not look like an FCS file"}},
        {"-r",
         0,
         {"plate1/A01.fcs.txt", "plate1/A01.lmd.txt", "plate2/B08.txt", "plate2/deep/C1.txt", "top.txt"},
         {clash, "each writes its whole file name plus .txt instead: A01.fcs.txt and A01.lmd.txt"}},
        {"-r -L",
         0,
         {"linked/E.txt", "plate1/A01.fcs.txt", "plate1/A01.lmd.txt", "plate2/B08.txt", "plate2/deep/C1.txt",
          "top.txt"},
         {clash, loop}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.options);
        // Reports of the case before would otherwise appear in this one's listing.
        fs::remove_all(Out());
        const RunResult r = Run(std::string("-q ") + c.options + " " + In());
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(FilesBelow(Out()), c.reports);
        for (std::string told : c.told) {
            // Each pass replaces one placeholder in the copy of the text, until none is left.
            for (std::size_t at; (at = told.find("{IN}")) != std::string::npos;)
                told.replace(at, 4, In());
            EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
        }
        if (c.told.empty()) {
            EXPECT_EQ(r.err, "");
        }
    }
    // OUT still holds the last case's reports, as it is removed only at the start of a case. rfind
    // with position 0 tests for a prefix.
    EXPECT_EQ(TempDir::Read((Out() / "plate2/B08.txt").string()).rfind("SAMPLE \"IN/plate2/B08.B08\"", 0), 0u);
}

TEST_F(CliFolders, AnUnreadableFolderIsToldAndTheRestConverted)
{
    const fs::path locked = m_dir.Path() / "IN/locked";
    fs::create_directory(locked);
    Write("IN/locked/L.fcs");
    // L.fcs has to be written before the folder loses its permissions.
    fs::permissions(locked, fs::perms::none);
    test::Launch launch;
    if (!LaunchLockedOut(launch))
        GTEST_SKIP() << "running as root without setpriv";
    const RunResult r = RunAscii("-q -r -o " + Out().string() + " " + In(), m_dir, launch);
    // Permissions return before the checks, since an ordinary user cannot empty a folder that
    // cannot be read.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vembra-ascii: " + locked.string() + ": cannot read folder: Permission denied\n"),
              std::string::npos)
        << r.err;
    // The neighbouring folder is converted in full, including its sub-folder, despite the failure.
    EXPECT_EQ(FilesBelow(Out() / "plate2"), (std::vector<std::string>{"B08.txt", "deep/C1.txt"}));
}

TEST_F(CliFolders, FilesOfAFolderThatCannotBeReadFailAndWhatIsLeftOutIsCounted)
{
    // plate2 holds notes.txt and short.dat already, which are no FCS files.
    const std::string plate = In() + "/plate2";
    // The relative target would lie in plate2, where no nowhere.fcs exists.
    fs::create_symlink("nowhere.fcs", plate + "/gone.fcs");
    // Opening a FIFO for reading blocks until a writer comes, so a run that tried it would hang
    // here.
    ASSERT_EQ(::mkfifo((plate + "/pipe.fcs").c_str(), 0600), 0);
    // The kernel gives no process the first bytes of its memory, whoever runs it.
    fs::create_symlink("/proc/self/mem", plate + "/mem.fcs");
    const std::string failed = "vembra-ascii: " + plate + "/mem.fcs: cannot read: Input/output error\n";
    // Without -r the folder deep is not entered. That leaves B08.B08 converted, mem.fcs failed,
    // and notes.txt, short.dat, gone.fcs and pipe.fcs left out: 1, 1 and 4.
    const RunResult verbose = Run("-v " + plate);
    EXPECT_EQ(verbose.status, 1);
    EXPECT_EQ(verbose.err, failed + "vembra-ascii: " + plate +
                               "/notes.txt: left out: not an FCS file\n"
                               "vembra-ascii: " +
                               plate +
                               "/short.dat: left out: not an FCS file\n"
                               "vembra-ascii: " +
                               plate +
                               "/gone.fcs: left out: a symbolic link to nothing\n"
                               "vembra-ascii: " +
                               plate +
                               "/pipe.fcs: left out: a FIFO\n"
                               "vembra-ascii: 1 converted, 0 skipped, 1 failed, 4 left out\n");
    // With -q the failure is still told, but neither the files left out nor the summary.
    const RunResult quiet = Run("-q " + plate);
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, failed);
    // Files chosen by extension are read by the reader alone; other names are not counted.
    const RunResult chosen = Run("-v --ext fcs,b08 " + plate);
    EXPECT_EQ(chosen.err.find("notes.txt"), std::string::npos) << chosen.err;
    // The two are gone.fcs and pipe.fcs, which have a listed extension but are no regular files.
    EXPECT_NE(chosen.err.find(", 2 left out\n"), std::string::npos) << chosen.err;
    // Three runs wrote the same single report, and the failed mem.fcs left nothing behind.
    EXPECT_EQ(FilesBelow(Out()), std::vector<std::string>{"B08.txt"});
}

TEST_F(CliFolders, AFileOfAFolderThatCannotBeOpenedIsAFailure)
{
    const fs::path locked = m_dir.Path() / "IN/top.fcs";
    fs::permissions(locked, fs::perms::none);
    test::Launch launch;
    if (!LaunchLockedOut(launch))
        GTEST_SKIP() << "running as root without setpriv";
    // No extensions are given, so the file must be opened to look for the signature. Failing at
    // that counts as a failure, not as a file left out.
    const RunResult r = RunAscii("-q -o " + Out().string() + " " + In(), m_dir, launch);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vembra-ascii: " + locked.string() + ": cannot open: Permission denied\n");
}

TEST_F(CliFolders, AFileNamedWithControlCharactersIsOneLineOfMessage)
{
    const std::string name = In() + "/two\nlines\x1b[31m.fcs";
    m_dir.Write("IN/two\nlines\x1b[31m.fcs", "no signature here");
    // The doubled backslashes are literal: the message shows a backslash and n where the name has
    // a line break, which keeps it to one line.
    const std::string shown = In() + "/two\\nlines\\x1b[31m.fcs";
    // Single quotes carry the line break and the escape character through the shell. A file named
    // on the command line fails without a signature, while the folder walk below only leaves it
    // out.
    const RunResult given = Run("-q '" + name + "'");
    EXPECT_EQ(given.status, 1);
    EXPECT_EQ(given.err, "vembra-ascii: " + shown + ": does not look like an FCS file\n");
    const RunResult walked = Run("-v " + In());
    EXPECT_NE(walked.err.find("vembra-ascii: " + shown + ": left out: not an FCS file\n"), std::string::npos)
        << walked.err;
}

TEST_F(CliFolders, InputsOfOneReportNameWriteWholeNamesAndTablesFollow)
{
    fs::create_directories(m_dir.Path() / "two");
    m_dir.Write("two/x.fcs", SampleFile("a", 2));
    m_dir.Write("two/x.lmd", SampleFile("b", 2));
    const std::string two = (m_dir.Path() / "two").string();
    // Both inputs have the stem x, so the whole file name goes into the table names, followed by
    // the data set's number.
    const RunResult tables = Run("-q --format csv " + two);
    EXPECT_EQ(tables.status, 0) << tables.err;
    EXPECT_EQ(FilesBelow(Out()),
              (std::vector<std::string>{"x.fcs-1.csv", "x.fcs-2.csv", "x.lmd-1.csv", "x.lmd-2.csv"}));
    EXPECT_EQ(TempDir::Read((Out() / "x.lmd-2.csv").string()), "X,Y\n2,2\n");
    fs::remove_all(Out());
    // The stems x and A01 differ, so short names return. x.fcs holds two data sets and keeps the
    // number even though -d 1 picks one; A01.lmd holds a single set and gets none.
    const RunResult one = Run("-q --format tsv -d 1 " + two + "/x.fcs " + In() + "/plate1/A01.lmd");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(FilesBelow(Out()), (std::vector<std::string>{"A01.tsv", "x-1.tsv"}));
}

TEST_F(CliFolders, NamesOfOneFileWriteOneReportAndWholeNamesThatStillClashAreRefused)
{
    const std::string a = In() + "/plate1/A01.fcs";
    // A hard link has a path of its own, so only the file's identity shows that it is the same
    // file.
    fs::create_hard_link(a, m_dir.Path() / "A01.fcs");
    const std::string link = (m_dir.Path() / "A01.fcs").string();
    // Three names reach one file: the plain path, the path with a dot in it and the hard link. The
    // note lists them in the order given.
    const RunResult same = Run("-q " + a + " " + In() + "/plate1/./A01.fcs " + link);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err, "vembra-ascii: note: " + a + ", " + In() + "/plate1/./A01.fcs and " + link +
                            " are one file: one report, " + (Out() / "A01.txt").string() + "\n");
    EXPECT_EQ(FilesBelow(Out()), std::vector<std::string>{"A01.txt"});

    fs::remove_all(Out());
    const std::string other = m_dir.Write("EXTRA/A01.fcs", SampleFile("other"));
    const std::string lmd = In() + "/plate1/A01.lmd";
    // Whole names part A01.lmd from the others, but both A01.fcs files would still write
    // A01.fcs.txt. The one given first keeps the name, the second is refused, and the status is 1
    // although two files were converted.
    const RunResult refused = Run("-q " + a + " " + other + " " + lmd);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("vembra-ascii: " + other + ": not converted: its report " +
                               (Out() / "A01.fcs.txt").string() + " is that of " + a + "\n"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(FilesBelow(Out()), (std::vector<std::string>{"A01.fcs.txt", "A01.lmd.txt"}));
    // The sample name inside proves that the report belongs to the first input.
    EXPECT_NE(TempDir::Read((Out() / "A01.fcs.txt").string()).find("IN/plate1/A01.fcs"), std::string::npos);
}

TEST_F(CliFolders, ReportNamesDifferingInCaseAreTwoFilesHere)
{
    const std::string lower = m_dir.Write("EXTRA/a01.fcs", SampleFile("lower"));
    const RunResult run = Run("-q " + In() + "/plate1/A01.fcs " + lower);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Sorting goes by byte value, which puts the capital A first.
    EXPECT_EQ(FilesBelow(Out()), (std::vector<std::string>{"A01.txt", "a01.txt"}));
    EXPECT_NE(TempDir::Read((Out() / "a01.txt").string()).find("lower"), std::string::npos);
}

} // namespace
} // namespace vembra
