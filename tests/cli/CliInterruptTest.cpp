// vembra-ascii interrupted mid-way by a signal: no temporary left, the earlier report kept.
#include "AsciiRun.h"
#include "fcswrite/FcsWriter.h"
#include "platform/FreshName.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vembra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

/// A data file whose report takes a while to write: millions of single-value events.
std::string LargeFile()
{
    constexpr int kEvents = 4'000'000;
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}}, {});
    for (auto& [keyword, value] : plan.keywords)
        if (keyword == "$TOT")
            value = std::to_string(kEvents);
    plan.data.reserve(static_cast<std::size_t>(kEvents) * 4);
    for (int e = 0; e < kEvents; ++e)
        fcswrite::AppendFloat(plan.data, 1000.0f + static_cast<float>(e % 997) / 7.0f, false);
    return fcswrite::BuildFile({plan});
}

pid_t StartAscii(const std::string& outputFolder, const std::string& input)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::execl(VEMBRA_ASCII_EXE, VEMBRA_ASCII_EXE, "-q", "-j", "1", "-o", outputFolder.c_str(), input.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

/// Whether the process holds a file open inside folder: the report under way.
bool WritesInto(pid_t process, const fs::path& folder)
{
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (!error && target.parent_path() == folder)
            return true;
    }
    return false;
}

/// Waits for the run to be writing its report, then stops it there; false when the run
/// ended first.
bool StopWhileWriting(pid_t child, const fs::path& folder)
{
    int status = 0;
    while (!WritesInto(child, folder)) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return false;
        ::usleep(1000);
    }
    ::kill(child, SIGSTOP);
    ::waitpid(child, &status, WUNTRACED);
    if (WritesInto(child, folder))
        return true;
    ::kill(child, SIGCONT);
    ::waitpid(child, &status, 0);
    return false;
}

/// A run over input stopped while it writes its report into out, which holds the earlier
/// report; a busy machine may let a run end before it is seen writing, so a few are tried.
pid_t StoppedRun(const fs::path& out, const std::string& input, const TempDir& dir)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        dir.Write("out/big.txt", "earlier");
        const pid_t child = StartAscii(out.string(), input);
        if (child > 0 && StopWhileWriting(child, out))
            return child;
    }
    return -1;
}

TEST(CliInterrupt, EachSignalLeavesNoTemporaryAndKeepsTheEarlierReport)
{
    TempDir dir;
    const std::string input = dir.Write("big.fcs", LargeFile());
    const fs::path out = dir.Path() / "out";
    fs::create_directory(out);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t child = StoppedRun(out, input, dir);
        ASSERT_GT(child, 0) << "every conversion ended before it could be interrupted";
        ::kill(child, signal);
        ::kill(child, SIGCONT);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, signal);
        EXPECT_EQ(TempDir::Read((out / "big.txt").string()), "earlier");
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    }
}

/// The bytes of the files in folder.
std::uintmax_t SpooledBytes(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& file : fs::directory_iterator(folder, error))
        bytes += file.file_size(error);
    return bytes;
}

/// A run converting standard input with its copy in the folder spool, started and seen
/// copying; writeEnd receives the end of its standard input, which it reads until closed.
pid_t StartCopying(const fs::path& spool, int& writeEnd)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const std::uintmax_t before = SpooledBytes(spool);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[0], STDIN_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::setenv("TMPDIR", spool.c_str(), 1);
        ::execl(VEMBRA_ASCII_EXE, VEMBRA_ASCII_EXE, "--stdout", "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[0]);
    writeEnd = pipeFds[1];
    // The run copies standard input until it ends, which it does not while the pipe
    // stays open. The copy is remembered for removal before its first chunk is written:
    // once that chunk is in the file, a signal meets the run still copying.
    std::string chunk = "FCS3.1    ";
    chunk.resize(65536, ' ');
    if (::write(writeEnd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size()))
        return -1;
    while (SpooledBytes(spool) < before + chunk.size())
        ::usleep(1000);
    return child;
}

/// Sends signal to the run and waits for its end; the signal that ended it.
int EndBy(pid_t child, int writeEnd, int signal)
{
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(writeEnd);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(CliInterrupt, StandardInputsCopyIsRemovedBySignals)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir spool;
        int writeEnd = -1;
        const pid_t child = StartCopying(spool.Path(), writeEnd);
        ASSERT_GT(child, 0);
        EXPECT_EQ(EndBy(child, writeEnd, signal), signal);
        EXPECT_TRUE(fs::is_empty(spool.Path()));
    }
}

TEST(CliInterrupt, TheCopyOfAKilledRunGoesWithTheNextRunThatOfALiveOneStays)
{
    TempDir dir;
    TempDir spool;
    int liveEnd = -1;
    const pid_t live = StartCopying(spool.Path(), liveEnd);
    ASSERT_GT(live, 0);
    const auto livesCopy = fs::directory_iterator(spool.Path())->path();
    int killedEnd = -1;
    const pid_t killed = StartCopying(spool.Path(), killedEnd);
    ASSERT_GT(killed, 0);
    EXPECT_EQ(EndBy(killed, killedEnd, SIGKILL), SIGKILL);
    ASSERT_EQ(std::distance(fs::directory_iterator(spool.Path()), fs::directory_iterator()), 2)
        << "SIGKILL leaves the copy";
    const std::string input = dir.Write(
        "small.fcs", fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2,3,4", {{"X", 16, "1024"}}, {{1}, {2}})}));
    const test::RunResult next = test::RunAscii("-q -o '" + dir.Path().string() + "' '" + input + "'", dir,
                                                {"TMPDIR='" + spool.Path().string() + "' ", ""});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(spool.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(livesCopy));
    EXPECT_EQ(EndBy(live, liveEnd, SIGTERM), SIGTERM);
}

TEST(CliInterrupt, ACopyMadeInAContainerWithIdsOfItsOwnIsNotThisMachines)
{
    TempDir spool;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // A new process-id namespace under the same host name, as a container on the
        // host's network has; it is that of the children of the process that makes it.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
            ::_exit(77);
        const pid_t inside = ::fork();
        if (inside == 0) {
            ::dup2(pipeFds[0], STDIN_FILENO);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            ::setenv("TMPDIR", spool.Path().c_str(), 1);
            ::execl(VEMBRA_ASCII_EXE, VEMBRA_ASCII_EXE, "--stdout", "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The run reads standard input until the test closes the last writing end.
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        int status = 0;
        ::waitpid(inside, &status, 0);
        ::_exit(0);
    }
    ::close(pipeFds[0]);
    int status = 0;
    bool ended = false;
    while (fs::is_empty(spool.Path()) && !ended) {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        ::usleep(1000);
    }
    if (ended) {
        ::close(pipeFds[1]);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
            GTEST_SKIP() << "no process-id namespace can be made here";
        FAIL() << "the run in the namespace ended before it copied standard input";
    }
    const std::string name = fs::directory_iterator(spool.Path())->path().filename().string();
    // Its process id means another process here: only what this machine made has a maker.
    EXPECT_EQ(CreatorOf(name, "vembra-ascii-stdin-"), std::nullopt) << name;
    ::close(pipeFds[1]);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(fs::is_empty(spool.Path()));
}

} // namespace
} // namespace vembra
