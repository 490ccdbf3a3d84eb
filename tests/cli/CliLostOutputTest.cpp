// vembra-ascii when its output has nowhere to go: standard output closed or on a full
// device, a full temporary folder, the output folder moved away during the run.
#include "AsciiRun.h"
#include "fcswrite/FcsWriter.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace vembra {
namespace {

namespace fs = std::filesystem;
using test::RunAscii;
using test::RunResult;
using test::TempDir;

/// A list-mode file of events events of two 32-bit parameters.
std::string ListModeFile(int events)
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({static_cast<double>(e % 1024), static_cast<double>(e % 7)});
    return fcswrite::BuildFile(
        {fcswrite::ListModeDataSet("I", "1,2,3,4", {{"FS", 32, "1024"}, {"SS", 32, "1024"}}, rows)});
}

std::string SmallFile()
{
    return ListModeFile(2);
}

class CliLostOutput : public ::testing::Test {
protected:
    /// Runs the program with its standard output redirected as stdoutRedirect, standard
    /// error kept in a log: the result with err read from that log.
    RunResult RunWithStdout(const std::string& arguments, const std::string& stdoutRedirect) const
    {
        const std::string log = (m_dir.Path() / "err.log").string();
        RunResult r = RunAscii(arguments, m_dir, {"", stdoutRedirect + " 2>" + log});
        r.err = TempDir::Read(log);
        return r;
    }
    TempDir m_dir;
};

TEST_F(CliLostOutput, StandardOutputThatRefusesWritesFailsTheRunWithOneMessage)
{
    const std::string a = m_dir.Write("a.fcs", SmallFile());
    const std::string b = m_dir.Write("b.fcs", SmallFile());
    struct Redirect {
        const char* shell;
        const char* reason;
    } redirects[] = {{">&-", "Bad file descriptor"}, {">/dev/full", "No space left on device"}};
    for (const std::string& args : {"--stdout " + a, "--format csv --stdout " + a, "--keywords " + a + " " + b,
                                    "--keywords --json " + a, std::string("--help"), std::string("--version")}) {
        for (const Redirect& redirect : redirects) {
            SCOPED_TRACE(args + " " + redirect.shell);
            const RunResult r = RunWithStdout(args, redirect.shell);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, std::string("vembra-ascii: cannot write standard output: ") + redirect.reason + "\n");
        }
    }
}

TEST_F(CliLostOutput, AFullTemporaryFolderIsToldWithTheSystemsReason)
{
    // A file-size limit stands in for a full device: the spool's write gets EFBIG, with
    // SIGXFSZ ignored so that the write fails rather than the process ending.
    const std::string in = m_dir.Write("in.fcs", ListModeFile(5000));
    const RunResult r =
        RunAscii("--stdout - < " + in, m_dir, {"trap '' XFSZ; ulimit -f 8; TMPDIR=" + m_dir.Path().string() + " ", ""});
    EXPECT_EQ(r.status, 1);
    const std::string told =
        "vembra-ascii: cannot write standard input to " + (m_dir.Path() / "vembra-ascii-stdin-").string();
    EXPECT_EQ(r.err.rfind(told, 0), 0u) << r.err;
    const std::string reason = std::string(": ") + std::strerror(EFBIG) + "\n";
    ASSERT_GT(r.err.size(), reason.size());
    EXPECT_EQ(r.err.substr(r.err.size() - reason.size()), reason) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(CliLostOutput, AReportReplacedOnAReadOnlyFileSystemIsToldSo)
{
    const fs::path out = m_dir.Path() / "out";
    const std::string in = m_dir.Write("a.fcs", SmallFile());
    ASSERT_EQ(RunAscii("-q -o " + out.string() + " " + in, m_dir).status, 0);
    // A read-only bind mount of out in a mount namespace of the run's own, gone with it.
    const std::string readOnly = "unshare -m sh -c 'mount --bind " + out.string() + " " + out.string() +
                                 " && mount -o remount,ro,bind " + out.string() + " " + out.string();
    if (std::system((readOnly + "' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "a read-only bind mount needs root and unshare";
    for (const char* format : {"report", "csv"}) {
        SCOPED_TRACE(format);
        const std::string report = (out / (std::string("a.") + (format[0] == 'r' ? "txt" : "csv"))).string();
        const RunResult r = RunAscii("-q --format " + std::string(format) + " -o " + out.string() + " " + in, m_dir,
                                     {readOnly + " && exec \"$0\" \"$@\"' ", ""});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vembra-ascii: " + in + ": Cannot create " + report + ": Read-only file system\n");
    }
}

TEST_F(CliLostOutput, AnOutputFolderMovedDuringTheRunStopsItWithOneMessage)
{
    const std::string bytes = ListModeFile(200000);
    for (int i = 10; i < 40; ++i) {
        std::string name = "f"; // GCC 12 warns on "f" + std::string
        name += std::to_string(i);
        m_dir.Write(name + ".fcs", bytes);
    }
    // The folder is moved once the first report stands in it, with most files still to come.
    const std::string run = "-j 1 -o out f*.fcs 2>err.log & "
                            "i=0; while [ ! -e out/f10.txt ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done; "
                            "mv out moved; wait $!";
    const RunResult r = RunAscii(run, m_dir, {"cd " + m_dir.Path().string() + "; ", " "});
    const std::string err = TempDir::Read((m_dir.Path() / "err.log").string());
    const auto converted = std::count_if(fs::directory_iterator(m_dir.Path() / "moved"), fs::directory_iterator(),
                                         [](const fs::directory_entry& e) { return e.path().extension() == ".txt"; });
    if (converted == 30)
        GTEST_SKIP() << "every file was converted before the folder moved";
    EXPECT_GE(converted, 1);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(err, "vembra-ascii: cannot write to out: the output folder was moved or removed during the run; "
                   "the files left are not converted\n");
    EXPECT_FALSE(fs::exists(m_dir.Path() / "out"));
}

} // namespace
} // namespace vembra
