// vembra-ascii.exe started as cmd or PowerShell start it: Unicode and long names, Ctrl+C.
#include "fcswrite/FcsWriter.h"
#include "support/TempFiles.h"
#include "windows/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <windows.h>

namespace vembra {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::Quoted;
using test::TempDir;

/// A list-mode file of events × 4 16-bit parameters.
std::string ListFile(int events)
{
    std::vector<std::vector<double>> values(static_cast<size_t>(events));
    // The columns repeat at different lengths, so events and parameters can be told apart: event
    // 1030 holds 6, 1, 37 and 5. Equal counts give equal bytes, which the comparisons of reports
    // rely on.
    for (int e = 0; e < events; ++e)
        values[static_cast<size_t>(e)] = {double(e % 1024), double(e % 7), double(e % 331), 5};
    return fcswrite::BuildFile({fcswrite::ListModeDataSet(
        "I", "1,2,3,4", {{"FSC", 16, "1024"}, {"SSC", 16, "1024"}, {"FL1", 16, "1024"}, {"FL2", 16, "1024"}}, values)});
}

std::string ReadPath(const fs::path& path)
{
    // The helpers take UTF-8 names. path::string() would convert to the system's code page on
    // Windows and could lose characters. The cast fits both the char and the char8_t form of
    // u8string.
    return TempDir::Read(reinterpret_cast<const char*>(path.u8string().c_str()));
}

void WritePath(const fs::path& path, const std::string& bytes)
{
    fcswrite::WriteFile(reinterpret_cast<const char*>(path.u8string().c_str()), bytes);
}

/// Converts inputs into output with the program; returns its exit code.
unsigned long Convert(const std::vector<fs::path>& inputs, const fs::path& output, const fs::path& errors)
{
    std::wstring arguments = L"-q -j 1 -o " + Quoted(output);
    for (const fs::path& input : inputs)
        arguments += L" " + Quoted(input);
    ProgramRun run(arguments, errors);
    EXPECT_TRUE(run.Started());
    // A run that did not start has no process to wait for. The 99 then fails every caller's check,
    // as none expects that status.
    return run.Started() ? run.Wait() : 99;
}

// The plain name gives the reference. The same bytes under each harder name must produce an
// identical report, so only the handling of names can make a difference.
TEST(WindowsProgram, NamesBeyondAsciiAndBeyondMaxPathConvertAsAsciiOnes)
{
    TempDir dir;
    const std::string bytes = ListFile(50);
    const fs::path plain = dir.Path() / L"plain.fcs";
    WritePath(plain, bytes);
    ASSERT_EQ(Convert({plain}, dir.Path() / L"out", dir.Path() / L"errors.txt"), 0u);
    const std::string expected = ReadPath(dir.Path() / L"out" / L"plain.txt");
    ASSERT_FALSE(expected.empty());
    // The second folder adds 120 + 120 + 40 characters to the temporary folder's path, which
    // passes MAX_PATH (260) while each single name stays below the limit of 255.
    struct Case {
        fs::path folder;
        fs::path name;
    } cases[] = {
        {dir.Path() / L"Z\u00e4hlung \u7d30\u80de", L"\u00dcn\u00efc\u00f8d\u00e9 \u00df \u03bc-\u7d30\u80de.fcs"},
        {dir.Path() / fs::path(std::wstring(120, L'a')) / std::wstring(120, L'b') / std::wstring(40, L'c'),
         L"long \u00e9.fcs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string().size());
        // The prefix lifts the MAX_PATH limit for the test's own file calls. The program is given
        // the path without it and has to manage the length itself.
        const fs::path longFolder = L"\\\\?\\" + c.folder.wstring();
        fs::create_directories(longFolder);
        WritePath(longFolder / c.name, bytes);
        ASSERT_EQ(Convert({c.folder / c.name}, c.folder / L"out", dir.Path() / L"errors.txt"), 0u)
            << ReadPath(dir.Path() / L"errors.txt");
        fs::path report = longFolder / L"out" / c.name;
        report.replace_extension(L".txt");
        EXPECT_EQ(ReadPath(report), expected);
        // Removed here through the prefixed path, because ordinary calls may not reach a path this
        // long.
        fs::remove_all(longFolder);
    }
}

/// Names in the folder that start as the report's temporaries do.
bool HasTemporary(const fs::path& folder)
{
    // With an error code, a folder that cannot be opened counts as empty, so the answer is false
    // instead of an exception.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().filename().string().rfind(".vembra-", 0) == 0)
            return true;
    return false;
}

/// Writes large.fcs, long to convert, and the folder out holding an earlier report of it;
/// returns the arguments that convert the one into the other.
std::wstring LargeConversion(const TempDir& dir, const fs::path& out)
{
    const fs::path input = dir.Path() / L"large.fcs";
    // Two million events of four 16-bit values are 16 MB of list data, which gives a test time to
    // act while the conversion runs.
    WritePath(input, ListFile(2000000));
    fs::create_directory(out);
    WritePath(out / L"large.txt", "earlier");
    return L"-q -o " + Quoted(out) + L" " + Quoted(input);
}

/// Waits for the report's temporary in out, which exists only while the conversion runs;
/// true when the run still runs then.
bool RunsWithTemporary(ProgramRun& run, const fs::path& out)
{
    // Also stops when the program ends, so a conversion that is too quick or fails to start its
    // work cannot hang the test.
    while (run.Running() && !HasTemporary(out))
        ::Sleep(1);
    // Asked again after the loop, because the program may have ended since the temporary was seen.
    return run.Running();
}

TEST(WindowsProgram, CtrlBreakRemovesTheTemporaryAndKeepsTheEarlierReport)
{
    TempDir dir;
    const fs::path out = dir.Path() / L"out";
    // Declared after dir and so destroyed before it: the program has ended before the folder it
    // writes to is cleaned up.
    ProgramRun run(LargeConversion(dir, out), dir.Path() / L"errors.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(RunsWithTemporary(run, out)) << "the conversion ended before it could be interrupted";
    // Ctrl+Break needs a console shared with the program. Without one the test is skipped, as
    // nothing about the program has been shown.
    if (!run.Interrupt())
        GTEST_SKIP() << "the system does not deliver console events here (error " << ::GetLastError() << ")";
    // The status Windows itself gives a process ended by Ctrl+C or Ctrl+Break, so whoever started
    // the program sees an interruption and not an ordinary failure.
    EXPECT_EQ(run.Wait(), static_cast<unsigned long>(STATUS_CONTROL_C_EXIT));
    EXPECT_FALSE(HasTemporary(out));
    EXPECT_EQ(ReadPath(out / L"large.txt"), "earlier");
}

TEST(WindowsProgram, AKilledRunsTemporaryGoesWithTheNextRunWhileALiveRunsStays)
{
    TempDir dir;
    const fs::path small = dir.Path() / L"small.fcs";
    WritePath(small, ListFile(2));
    const fs::path out = dir.Path() / L"out";
    ProgramRun run(LargeConversion(dir, out), dir.Path() / L"errors.txt");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(RunsWithTemporary(run, out)) << "the conversion ended before it could be killed";
    // Runs into the same folder while the large conversion is still going, so this run meets a
    // temporary whose owner is alive and must leave it.
    EXPECT_EQ(Convert({small}, out, dir.Path() / L"second.txt"), 0u);
    EXPECT_TRUE(HasTemporary(out)) << "the live run's temporary stays";
    run.Kill();
    // The kill runs no cleanup, so the file is now an orphan. Without this check, its absence
    // after the next run would prove nothing.
    ASSERT_TRUE(HasTemporary(out)) << "a kill leaves the temporary";
    EXPECT_EQ(Convert({small}, out, dir.Path() / L"third.txt"), 0u);
    EXPECT_FALSE(HasTemporary(out));
    // Neither the killed run nor the two small ones may touch the earlier report of large.fcs.
    EXPECT_EQ(ReadPath(out / L"large.txt"), "earlier");
}

/// The names of the files in folder, sorted.
std::vector<std::wstring> FileNames(const fs::path& folder)
{
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().wstring());
    // A directory iterator has no set order. Comparing code units puts capitals first, so
    // A01.fcs.txt comes before a01.lmd.txt, as the cases list them.
    std::sort(names.begin(), names.end());
    return names;
}

// A01.txt and a01.txt would be one file on Windows. When the inputs' extensions differ, both
// reports keep the full input name and the run succeeds. When even the full names differ only in
// case, the second input is not converted and the status is 1.
TEST(WindowsProgram, ReportNamesDifferingOnlyInCaseClashAsOneFileName)
{
    struct Case {
        const wchar_t* first;  ///< in folder X
        const wchar_t* second; ///< in folder Y
        unsigned long status;
        std::vector<std::wstring> reports;
        const char* told;
    } cases[] = {
        {L"A01.fcs", L"a01.lmd", 0, {L"A01.fcs.txt", L"a01.lmd.txt"}, "would write the same report"},
        {L"A01.fcs", L"a01.FCS", 1, {L"A01.fcs.txt"}, "a01.FCS: not converted: its report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fs::path(c.second).string());
        // A new folder for each case, so that reports of the previous one cannot appear in the
        // listing.
        TempDir dir;
        fs::create_directory(dir.Path() / L"X");
        fs::create_directory(dir.Path() / L"Y");
        WritePath(dir.Path() / L"X" / c.first, ListFile(50));
        // Sixty events against fifty, so the count in a report tells which input it came from.
        WritePath(dir.Path() / L"Y" / c.second, ListFile(60));
        const fs::path errors = dir.Path() / L"errors.txt";
        EXPECT_EQ(Convert({dir.Path() / L"X" / c.first, dir.Path() / L"Y" / c.second}, dir.Path() / L"out", errors),
                  c.status);
        EXPECT_EQ(FileNames(dir.Path() / L"out"), c.reports);
        EXPECT_NE(ReadPath(errors).find(c.told), std::string::npos) << ReadPath(errors);
        // The first input's report is its own (50 events), not overwritten by the second's.
        EXPECT_NE(ReadPath(dir.Path() / L"out" / c.reports.front()).find("EVENTS \"50\""), std::string::npos);
    }
}

} // namespace
} // namespace vembra
