// Interrupting signals: every temporary report removed, the program ended by the signal.
#include "report/output/TemporaryNames.h"
#include "platform/Interrupts.h"
#include "report/output/ReportFile.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vembra {
namespace {

using test::TempDir;

/// In a child process: handlers installed, two named temporary reports being written (one
/// replacing an earlier report), then one byte to the parent and a wait for the signal.
[[noreturn]] void WriteUntilSignalled(const std::filesystem::path& dir, int ready)
{
    // The default action of SIGQUIT also dumps core; a limit of zero keeps the deliberate deaths
    // of this test from leaving core files.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The handlers go in before the first temporary is created, so there is no moment at which a
    // signal would leave one behind. This runs in the child, and the test program keeps its own
    // signal handling.
    RemoveTemporariesOnInterrupt();
    // An unnamed temporary has no directory entry, so there would be nothing for the handler to
    // remove.
    ReportFile::AllowUnnamedTemporaries(false);
    ReportFile first((dir / "r.txt").string());
    ReportFile second((dir / "s.txt").string());
    first.Output().Write("half a report");
    first.Output().Flush();
    (void)::write(ready, "x", 1);
    // pause returns after a handled signal, so it is repeated: only death by the signal ends this
    // process.
    for (;;)
        ::pause();
}

TEST(TemporaryNames, EveryInterruptingSignalRemovesTheTemporariesAndEndsTheProgram)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string earlier = dir.Write("r.txt", "earlier");
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            WriteUntilSignalled(dir.Path(), pipeEnds[1]);
        ::close(pipeEnds[1]);
        char byte = 0;
        // Waits until the child has its files open. The parent has closed its own writing end, so
        // a child that dies early makes read return 0 instead of blocking forever.
        ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1);
        ::close(pipeEnds[0]);
        // The earlier r.txt and two temporaries; s.txt does not appear under its final name yet.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
                  3);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        // WTERMSIG has a meaning only for a process ended by a signal, hence the 0 otherwise.
        EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, signal);
        EXPECT_EQ(TempDir::Read(earlier), "earlier");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(TemporaryNames, ForgottenNamesAreFreedForOthers)
{
    std::vector<int> tickets;
    // Fills the table of names until it refuses with a negative ticket. The same name may be
    // remembered repeatedly.
    for (int ticket; (ticket = RememberTemporary(AT_FDCWD, ".vembra-test")) >= 0;)
        tickets.push_back(ticket);
    EXPECT_GT(tickets.size(), 100u);
    ForgetTemporary(tickets[7]);
    // The table is full but for the entry just forgotten, so the new name must get that very
    // ticket.
    EXPECT_EQ(RememberTemporary(AT_FDCWD, ".vembra-test"), tickets[7]);
    // With the table emptied, the refusal below is due to the length of the name and not to a lack
    // of room.
    for (const int ticket : tickets)
        ForgetTemporary(ticket);
    EXPECT_EQ(RememberTemporary(AT_FDCWD, std::string(kTemporaryNameSize, 'n').c_str()), -1);
}

/// In a child process: a file created, a signal raised before the file is remembered, the
/// file remembered, then forgotten and removed unless the signal ended the program first.
[[noreturn]] void CreateSignalledBeforeRemembered(const std::filesystem::path& dir, int signal)
{
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    RemoveTemporariesOnInterrupt();
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    int ticket = -1;
    {
        // While this object lives the raised signal stays pending. Delivered between creation and
        // remembering, it would end the program with the file still unknown to the handler.
        const InterruptsHeld held;
        ::close(::openat(folder, "spool", O_WRONLY | O_CREAT | O_EXCL, 0600));
        ::raise(signal);
        ticket = RememberTemporary(folder, "spool");
    }
    // Reached only if the signal failed to end the program; the normal exit that follows then
    // fails the parent's WIFSIGNALED check.
    ForgetTemporary(ticket);
    ::unlinkat(folder, "spool", 0);
    ::_exit(0);
}

TEST(TemporaryNames, ASignalHeldBetweenCreatingAndRememberingStillRemovesTheFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            CreateSignalledBeforeRemembered(dir.Path(), signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "spool"));
    }
}

} // namespace
} // namespace vembra
