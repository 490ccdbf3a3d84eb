// vembra-ascii under a hostile environment: few descriptors, closed standard streams,
// one file under several names or read by others, odd locales, keyword texts with line breaks.
#include "AsciiRun.h"
#include "fcswrite/FcsWriter.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vembra {
namespace {

using test::Launch;
using test::RunAscii;
using test::RunResult;
using test::TempDir;

/// A list-mode file of events events of two parameters, its sample named sample.
std::string ListFile(int events, const std::string& sample = "s")
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({static_cast<double>(e % 1024), 0.25 * (e % 7)});
    auto plan = fcswrite::ListModeDataSet("F", "1,2,3,4", {{"FS", 32, "1024"}, {"SS", 32, "1024"}}, rows);
    plan.keywords.push_back({"$SAMPLE", sample});
    return fcswrite::BuildFile({plan});
}

/// stem, i and extension, appended piece by piece: GCC 12 warns on "f" + std::string.
std::string Numbered(const char* stem, int i, const char* extension)
{
    std::string name = stem;
    name += std::to_string(i);
    name += extension;
    return name;
}

class CliEnvironment : public ::testing::Test {
protected:
    std::string Input(const std::string& name, const std::string& bytes) const { return m_dir.Write(name, bytes); }
    std::string Report(const std::string& name) const { return TempDir::Read((m_dir.Path() / "out" / name).string()); }
    std::string OutArg() const { return "-q -o " + (m_dir.Path() / "out").string(); }
    TempDir m_dir;
};

TEST_F(CliEnvironment, MoreWorkersThanTheOpenFileLimitAllowsStillConvertEveryFile)
{
    const std::string bytes = ListFile(2000);
    std::string args;
    for (int i = 0; i < 120; ++i) {
        args += ' ';
        args += Input(Numbered("f", i, ".fcs"), bytes);
    }
    const RunResult r = RunAscii(OutArg() + " -j 64" + args, m_dir, {"ulimit -n 40; ", ""});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(std::filesystem::exists(m_dir.Path() / "out" / Numbered("f", i, ".txt"))) << i;
}

TEST_F(CliEnvironment, WithStandardStreamsClosedMessagesNeverLandInAReport)
{
    // With standard error closed, the one file that opens takes the free low numbers for
    // its input, its folder and its report; a report on 2 would receive the messages of
    // the files that the other worker fails to open meanwhile. Those are links to nowhere:
    // they take no descriptor, and the shell's pattern names them all.
    const std::string good = ListFile(200000);
    Input("good.fcs", good);
    for (int k = 0; k < 10000; ++k)
        std::filesystem::create_symlink("nowhere", m_dir.Path() / Numbered("gone", k, ".fcs"));
    TempDir alone;
    ASSERT_EQ(RunAscii("-q -o " + alone.Path().string() + " " + alone.Write("good.fcs", good), alone).status, 0);
    const std::string clean = TempDir::Read((alone.Path() / "good.txt").string());
    for (const char* closed : {"2>&-", "<&- 2>&-", ">&- 2>&-", "<&- >&- 2>&-"}) {
        SCOPED_TRACE(closed);
        const Launch launch{"cd " + m_dir.Path().string() + " && ", closed};
        EXPECT_EQ(RunAscii(OutArg() + " -j 2 good.fcs gone*.fcs", m_dir, launch).status, 1);
        const std::string report = Report("good.txt");
        EXPECT_EQ(report.find("vembra-ascii"), std::string::npos);
        EXPECT_TRUE(report == clean);
    }
}

TEST_F(CliEnvironment, NamesOfOneFileGiveTheSameReportsForEveryJobCount)
{
    const std::string file = Input("a.fcs", ListFile(200000));
    const std::string hard = (m_dir.Path() / "hard.fcs").string();
    const std::string soft = (m_dir.Path() / "soft.fcs").string();
    std::filesystem::create_hard_link(file, hard);
    std::filesystem::create_symlink(file, soft);
    const std::string names = " " + file + " " + hard + " " + soft;
    const RunResult one = RunAscii(OutArg() + " -j 1" + names, m_dir);
    ASSERT_EQ(one.status, 0) << one.err;
    const std::string report = Report("a.txt");
    for (const char* name : {"hard.txt", "soft.txt"})
        EXPECT_EQ(Report(name), report) << name;
    std::filesystem::remove_all(m_dir.Path() / "out");
    const RunResult four = RunAscii(OutArg() + " -j 4" + names, m_dir);
    EXPECT_EQ(four.status, 0);
    EXPECT_EQ(four.err, "");
    for (const char* name : {"a.txt", "hard.txt", "soft.txt"})
        EXPECT_EQ(Report(name), report) << name;
}

TEST_F(CliEnvironment, FilesOtherReadersHoldConvertAndAWritersLockIsTold)
{
    const std::string file = Input("a.fcs", ListFile(100));
    struct Case {
        const char* name;
        int lock; ///< the lock another program holds on the file
        int status;
        std::string err;
    } cases[] = {
        {"another reader, such as a second run", LOCK_SH, 0, ""},
        {"a writer", LOCK_EX, 1, "vembra-ascii: " + file + ": cannot open: in use by another program\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(other, c.lock | LOCK_NB), 0);
        const RunResult r = RunAscii(OutArg() + " " + file, m_dir);
        ::close(other);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(CliEnvironment, ALocaleSeparatorOfSeveralBytesWritesAFullStop)
{
    if (!std::setlocale(LC_NUMERIC, "ps_AF.UTF-8"))
        GTEST_SKIP() << "locale ps_AF.UTF-8 is not installed";
    std::setlocale(LC_NUMERIC, "C");
    const std::string in = Input("p.fcs", ListFile(4));
    const RunResult r = RunAscii("--stdout " + in, m_dir, {"LC_ALL=ps_AF.UTF-8 ", ""});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("0.25"), std::string::npos);
    EXPECT_EQ(r.out.find('\xd9'), std::string::npos);
}

TEST_F(CliEnvironment, KeywordListingEscapesControlCharacters)
{
    const std::string in = Input("k.fcs", ListFile(1, "two\nlines\tand \\ a\rbell\a"));
    const RunResult r = RunAscii("--keywords " + in, m_dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n" + in + "\t1\t$SAMPLE\ttwo\\nlines\\tand \\\\ a\\rbell\\x07\n"), std::string::npos)
        << r.out;
}

} // namespace
} // namespace vembra
