// Temporaries of runs ended by SIGKILL: removed by the next run; those of live processes,
// of other machines and every other name stay.
#include "report/output/LeftoverTemporaries.h"
#include "platform/FreshName.h"
#include "report/output/ReportFile.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vembra {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

/// Where a child stops, to be killed, with a named temporary of a report in the folder.
enum class StopPoint {
    WritingNamed,         ///< a named temporary being written (file systems without unnamed files)
    BetweenLinkAndRename, ///< an unnamed temporary given its short name, as Commit does before the rename
};

/// In a child process: the temporary of dir/r.txt made as at, one byte to the parent, then
/// a wait for the end.
[[noreturn]] void StopWithTemporary(const fs::path& dir, StopPoint at, int ready)
{
    if (at == StopPoint::WritingNamed) {
        ReportFile::AllowUnnamedTemporaries(false);
        ReportFile report((dir / "r.txt").string());
        report.Output().Write("half a report");
        report.Output().Flush();
        (void)::write(ready, "x", 1);
        for (;;)
            ::pause();
    }
    const OutputFolder folder(dir.string());
    FileHandle file = kNoFile;
    std::string name;
    const int error = folder.CreateUnnamed(file) == 0 ? folder.Link(file, name) : folder.CreateNamed(file, name);
    if (error == 0)
        (void)WriteAll(file, "a whole report", 14);
    (void)::write(ready, "x", 1);
    for (;;)
        ::pause();
}

/// A child stopped as at in dir, alive.
pid_t StoppedChild(const fs::path& dir, StopPoint at)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0)
        StopWithTemporary(dir, at, pipeEnds[1]);
    ::close(pipeEnds[1]);
    char byte = 0;
    const bool stopped = child > 0 && ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    return stopped ? child : -1;
}

void KillAndReap(pid_t child)
{
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

/// The id of a process that has ended and been reaped.
uint64_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<uint64_t>(child);
}

std::set<std::string> NamesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

/// Writes the report dir/name as a run does.
void WriteReport(const fs::path& dir, const std::string& name)
{
    ReportFile report((dir / name).string());
    report.Output().Write("report");
    report.Commit();
}

TEST(LeftoverTemporaries, ARunKilledWithATemporaryLeavesItToTheNextRunWhichRemovesIt)
{
    for (const StopPoint at : {StopPoint::WritingNamed, StopPoint::BetweenLinkAndRename}) {
        SCOPED_TRACE(at == StopPoint::WritingNamed ? "writing a named temporary" : "between link and rename");
        TempDir dir;
        dir.Write("r.txt", "earlier");
        const pid_t child = StoppedChild(dir.Path(), at);
        ASSERT_GT(child, 0);
        KillAndReap(child);
        ASSERT_EQ(NamesIn(dir.Path()).size(), 2u) << "SIGKILL leaves the temporary";
        WriteReport(dir.Path(), "s.txt");
        EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"r.txt", "s.txt"}));
        EXPECT_EQ(TempDir::Read((dir.Path() / "r.txt").string()), "earlier");
    }
}

TEST(LeftoverTemporaries, ALiveProcesssTemporaryStaysUntilItHasEnded)
{
    TempDir dir;
    const pid_t child = StoppedChild(dir.Path(), StopPoint::BetweenLinkAndRename);
    ASSERT_GT(child, 0);
    const std::set<std::string> temporary = NamesIn(dir.Path());
    ASSERT_EQ(temporary.size(), 1u);
    WriteReport(dir.Path(), "s.txt");
    EXPECT_EQ(NamesIn(dir.Path()).count(*temporary.begin()), 1u);
    KillAndReap(child);
    RemoveLeftoverTemporaries(OutputFolder(dir.Path().string()), kReportTemporaryStem);
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"s.txt"}));
}

TEST(LeftoverTemporaries, OnlyFilesOfThePatternOfEndedProcessesOfThisMachineGo)
{
    TempDir dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string tag = MachineTag();
    const std::string leftover = ".vembra-" + ended + "-" + tag + "-a8Kx3Q";
    const std::set<std::string> staying = {
        ".vembra-a8Kx3Q",                            // earlier versions' names
        ".vembra-" + ended + "-" + tag + "x-a8Kx3Q", // another machine's
        ".vembra-" + ended + "-" + tag + "-a8Kx3Q.txt",
        ".vembra-" + ended + "-" + tag + "-a8Kx3",
        "vembra-ascii-stdin-" + ended + "-" + tag + "-a8Kx3Q",           // another stem
        ".vembra-" + std::to_string(::getpid()) + "-" + tag + "-a8Kx3Q", // this process's own
        "data.txt",
    };
    dir.Write(leftover, "left");
    for (const std::string& name : staying)
        dir.Write(name, "stays");
    const std::string folderName = ".vembra-" + ended + "-" + tag + "-folder";
    const std::string linkName = ".vembra-" + ended + "-" + tag + "-slink1";
    fs::create_directory(dir.Path() / folderName);
    fs::create_symlink(dir.Path() / "data.txt", dir.Path() / linkName);
    RemoveLeftoverTemporaries(OutputFolder(dir.Path().string()), kReportTemporaryStem);
    std::set<std::string> expected = staying;
    expected.insert(folderName);
    expected.insert(linkName);
    EXPECT_EQ(NamesIn(dir.Path()), expected);
}

} // namespace
} // namespace vembra
