// vembra-ascii end to end: exit statuses, messages, report names, data-set choice, output modes.
#include "AsciiRun.h"
#include "cli/Options.h"
#include "fcswrite/FcsWriter.h"
#include "support/RawFcs.h"
#include "support/ReportDifference.h"
#include "support/SampleReports.h"
#include "support/Sha256.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vembra {
namespace {

using test::RunAscii;
using test::RunResult;
using test::TempDir;

// Runs vembra-ascii on generated, cut and hand-built FCS files and checks its exit status,
// messages and output. TwoDataSets supplies the usual input: integer events 1 and 2 under $SAMPLE
// first, then the single event 0.5 under $SAMPLE second, so the output shows which data sets
// reached it. The Cli fixture keeps inputs in a temporary folder and looks for reports in its out
// subfolder. CliOptions calls the list parser directly, and the CliSamples tests convert a folder
// of sample files, or are skipped without one. Status 1 stands for files that failed, 2 for a
// command line that was refused.
std::string TwoDataSets()
{
    auto a = fcswrite::ListModeDataSet("I", "1,2,3,4", {{"X", 16, "1024"}}, {{1}, {2}});
    auto b = fcswrite::ListModeDataSet("F", "4,3,2,1", {{"Y", 32, "1024"}}, {{0.5}});
    a.keywords.push_back({"$SAMPLE", "first"});
    b.keywords.push_back({"$SAMPLE", "second"});
    return fcswrite::BuildFile({a, b});
}

// GoogleTest builds a new fixture for each test, so tests cannot see one another's files; cases
// looped over inside one test do share m_dir.
class Cli : public ::testing::Test {
protected:
    std::string Input(const std::string& name, const std::string& bytes) const { return m_dir.Write(name, bytes); }
    std::string Out(const std::string& name) const { return (m_dir.Path() / "out" / name).string(); }
    // With -q a successful run leaves standard error empty while failures are still told, which
    // lets tests compare the whole of it.
    std::string OutArg() const { return "-q -o " + (m_dir.Path() / "out").string(); }
    TempDir m_dir;
};

TEST_F(Cli, ConvertsIntoANewOutputFolder)
{
    const std::string in = Input("run7.fcs", TwoDataSets());
    // The out folder does not exist yet: the run has to create it.
    const RunResult r = RunAscii(OutArg() + " " + in, m_dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string report = TempDir::Read(Out("run7.txt"));
    EXPECT_NE(report.find("SAMPLE \"first\""), std::string::npos);
    // An empty line parts the two data sets; the next check shows that none follows the last one.
    EXPECT_NE(report.find("\r\n1\r\n2\r\n\r\nSAMPLE \"second\""), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - 5), "0.5\r\n");
}

TEST_F(Cli, ChosenDataSetsKeepTheFileLayout)
{
    const std::string in = Input("two.fcs", TwoDataSets());
    EXPECT_EQ(RunAscii(OutArg() + " -d 2 " + in, m_dir).status, 0);
    // rfind with position 0 can match only at the start, so this asks whether the report begins
    // with data set 2.
    EXPECT_EQ(TempDir::Read(Out("two.txt")).rfind("SAMPLE \"second\"", 0), 0u);
    EXPECT_EQ(RunAscii(OutArg() + " -d 1 " + in, m_dir).status, 0);
    const std::string first = TempDir::Read(Out("two.txt"));
    // Data set 1 keeps the empty line that parts it from data set 2 in a full report, even when it
    // is written alone.
    EXPECT_EQ(first.substr(first.size() - 7), "\r\n2\r\n\r\n");
    const RunResult beyond = RunAscii(OutArg() + " -d 3 " + in, m_dir);
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.err, "vembra-ascii: " + in + ": data set 3 does not exist: the file holds 2 data sets\n");
}

TEST_F(Cli, FailingFilesAreToldAndTheOthersStillConverted)
{
    const std::string bad = Input("bad.fcs", "not an fcs file at all");
    const std::string good = Input("good.fcs", TwoDataSets());
    const std::string missing = (m_dir.Path() / "missing.fcs").string();
    // The good file comes last, so it is converted only if the two failures before it do not stop
    // the run.
    const RunResult r = RunAscii(OutArg() + " -j 2 " + bad + " " + missing + " " + good, m_dir);
    EXPECT_EQ(r.status, 1);
    // The messages are searched for, not compared as a whole, because two workers may tell them in
    // either order.
    EXPECT_NE(r.err.find("vembra-ascii: " + bad + ": does not look like an FCS file\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("vembra-ascii: " + missing + ": cannot open: No such file or directory\n"), std::string::npos);
    EXPECT_FALSE(TempDir::Read(Out("good.txt")).empty());
}

TEST_F(Cli, AFileCutBeforeOrInsideATextSegmentFailsKeepingOnlyTheCompleteDataSets)
{
    const std::string whole = TwoDataSets();
    // Searching from 1 passes over the first data set's own header at offset 0.
    const std::size_t second = whole.find("FCS3.", 1);
    // The absolute offset of the last byte of the TEXT segment of the data set at offset.
    const auto textEnd = [&whole](std::size_t offset) {
        // Bytes 18 to 25 of an FCS header hold the offset of the last TEXT byte, counted from the
        // start of that data set, so its own offset is added. stoul skips the blanks that pad the
        // field.
        return std::to_string(offset + std::stoul(whole.substr(offset + 18, 8)));
    };
    // A header takes 58 bytes, 0 to 57: a file cut at second + 20 is told that the header ends at
    // second + 57. firstKept is true where the cut falls in data set 2, since data set 1 is then
    // complete.
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
        bool firstKept;
    } cases[] = {
        {"no room for a header", "FCS3.0 junk", "is 11 bytes, shorter than an FCS header", false},
        {"cut to 6 bytes", whole.substr(0, 6), "is 6 bytes, shorter than an FCS header", false},
        {"the header alone", whole.substr(0, 58),
         "data set 1: its TEXT segment ends at byte " + textEnd(0) + ", beyond the file's end (58 bytes)", false},
        {"inside the first TEXT", whole.substr(0, 70),
         "data set 1: its TEXT segment ends at byte " + textEnd(0) + ", beyond the file's end (70 bytes)", false},
        {"inside the second header", whole.substr(0, second + 20),
         "data set 2: its header ends at byte " + std::to_string(second + 57) + ", beyond the file's end (" +
             std::to_string(second + 20) + " bytes)",
         true},
        {"inside the second TEXT", whole.substr(0, second + 70),
         "data set 2: its TEXT segment ends at byte " + textEnd(second) + ", beyond the file's end (" +
             std::to_string(second + 70) + " bytes)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, cut.txt or cut.csv from the case before would make firstKept look true.
        std::filesystem::remove_all(m_dir.Path() / "out");
        const std::string in = Input("cut.fcs", c.bytes);
        const std::string told = "vembra-ascii: " + in + ": " + c.message + "\n";
        // The same cut file goes through report, table and keyword output, and the three must tell
        // the same message.
        const RunResult report = RunAscii(OutArg() + " " + in, m_dir);
        EXPECT_EQ(report.status, 1);
        EXPECT_EQ(report.err, told);
        // Fatal on a mismatch, as the lines below read the file.
        ASSERT_EQ(std::filesystem::exists(Out("cut.txt")), c.firstKept);
        if (c.firstKept) {
            const std::string kept = TempDir::Read(Out("cut.txt"));
            EXPECT_EQ(kept.rfind("SAMPLE \"first\"", 0), 0u);
            // No empty line follows event 2 here, unlike with -d 1 on a whole file: data set 2
            // could not be read, so nothing is parted from it.
            EXPECT_EQ(kept.substr(kept.size() - 5), "\r\n2\r\n");
        }
        const RunResult table = RunAscii(OutArg() + " --format csv " + in, m_dir);
        EXPECT_EQ(table.status, 1);
        EXPECT_EQ(table.err, told);
        // The name has no number: the data set that was cut off does not count, so the one
        // complete data set writes cut.csv, not cut-1.csv.
        EXPECT_EQ(std::filesystem::exists(Out("cut.csv")), c.firstKept);
        const RunResult keywords = RunAscii("-q --keywords " + in, m_dir);
        EXPECT_EQ(keywords.status, 1);
        EXPECT_EQ(keywords.err, told);
        EXPECT_EQ(keywords.out.find("second"), std::string::npos);
        // Compares two truth values: data set 1's keywords must be listed exactly when it is
        // complete.
        EXPECT_EQ(keywords.out.find("first") != std::string::npos, c.firstKept);
    }
}

TEST_F(Cli, VariableWidthValuesBeyondTheirBytesEndLikeTruncatedDataAfterTheDataSetBefore)
{
    // Data set 2 declares 900 variable-width events in a few bytes: its complete lines and
    // the whole report of data set 1 are kept.
    std::string first = test::RawDataSet(
        "/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/2/$P1B/16/$P1R/1024/$BYTEORD/1,2/$SAMPLE/first/$NEXTDATA/00000000/",
        std::string("\1\0\2\0", 4));
    const std::string offset = std::to_string(first.size());
    // The offset is padded to the eight digits it replaces, 300 becoming 00000300. A different
    // width would shift the bytes after it and make the offsets in the header and the size just
    // taken wrong.
    first.replace(first.find("00000000"), 8, std::string(8 - offset.size(), '0') + offset);
    // Width * means that values end at a delimiter, so the number of events cannot be checked
    // against a byte count: "7 8 9" holds 3 events whatever $TOT says.
    const std::string second = test::RawDataSet("/$DATATYPE/A/$MODE/L/$PAR/1/$P1B/*/$TOT/900/", "7 8 9");
    const std::string in = Input("two.fcs", first + second);
    const RunResult r = RunAscii(OutArg() + " " + in, m_dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vembra-ascii: " + in + ": data set 2 holds only 3 of its 900 events\n");
    const std::string report = TempDir::Read(Out("two.txt"));
    EXPECT_EQ(report.rfind("SAMPLE \"first\"", 0), 0u);
    EXPECT_EQ(report.substr(report.size() - 9), "7\r\n8\r\n9\r\n");
}

TEST_F(Cli, UsageErrors)
{
    const std::string a = Input("x.fcs", TwoDataSets());
    std::filesystem::create_directories(m_dir.Path() / "sub");
    const std::string b = m_dir.Write("sub/x.lmd", TwoDataSets());
    // The strings rely on shell syntax: '' passes an empty argument and < feeds a file to standard
    // input. The empty string leaves just the output options, with no input named. The others are
    // values out of range, unknown options, or options that do not go together.
    for (const std::string& args :
         {std::string(""), "-d 0 " + a, "-d x " + a, "--decimal-separator : " + a, "--decimal-separator '' " + a,
          "--stdout " + a + " " + b, "-j 0 " + a, "--bogus " + a, "--json " + a, "- < " + a, "--name n.fcs " + a,
          "--stdout - - < " + a, "--ext '' " + a, "--ext fcs,,lmd " + a, "--ext a/b " + a, "-q -v " + a,
          "--skip-existing --force " + a, "--stdout -r " + m_dir.Path().string()}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunAscii(OutArg() + " " + args, m_dir).status, 2);
    }
}

TEST_F(Cli, UsageErrorsSayWhatIsAllowed)
{
    // The value 1 is tried for --format and --values because the choices are words: a number must
    // not be taken as the position of one.
    const std::string a = Input("x.fcs", TwoDataSets());
    struct Case {
        std::string args;
        std::string told;
    } cases[] = {
        {"--format xml " + a, "--format: expects report, csv or tsv, not \"xml\""},
        {"--format 1 " + a, "--format: expects report, csv or tsv, not \"1\""},
        {"--format csv --values 1 " + a, "--values: expects channel or scale, not \"1\""},
        {"-o '' " + a, "--output: expects a folder (. for the current one), not an empty name"},
        {"--name '' - < " + a, "--name: expects a file name, not an empty one"},
        {"-d x " + a, "--datasets: expects all or numbers from 1 separated by commas: x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // OutArg is left out because one case gives its own -o, and standard error is compared
        // whole.
        const RunResult r = RunAscii(c.args, m_dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "vembra-ascii: " + c.told + "\nRun with --help for more information.\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Cli, KeywordListingsTakeTheChosenDataSets)
{
    const std::string in = Input("k.fcs", TwoDataSets());
    const RunResult second = RunAscii("--keywords -d 2 " + in, m_dir);
    EXPECT_EQ(second.status, 0) << second.err;
    // The file field is escaped, backslashes of Windows paths too: the data-set fields tell.
    EXPECT_EQ(second.out.find("\t1\t$"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("\t2\t$SAMPLE\tsecond\n"), std::string::npos) << second.out;
    const RunResult json = RunAscii("--keywords --json -d 1 " + in, m_dir);
    EXPECT_EQ(json.status, 0) << json.err;
    // One line break in all: the chosen data set makes a single line, however many keywords it
    // has.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1) << json.out;
    const RunResult beyond = RunAscii("--keywords -d 3 " + in, m_dir);
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.err, "vembra-ascii: " + in + ": data set 3 does not exist: the file holds 2 data sets\n");
    // Nothing may be printed before the missing data set is noticed.
    EXPECT_EQ(beyond.out, "");
}

TEST_F(Cli, KeywordJsonWritesANulByteAsItsEscape)
{
    auto plan = fcswrite::ListModeDataSet("I", "1,2", {{"X", 16, "1024"}}, {{1}});
    // The length 3 is given because a string built from the bare literal would end at the NUL and
    // hold just "a".
    plan.keywords.push_back({"$COM", std::string("a\0b", 3)});
    const std::string in = Input("n.fcs", fcswrite::BuildFile({plan}));
    const RunResult r = RunAscii("--keywords --json " + in, m_dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"$COM\":\"a\\u0000b\""), std::string::npos) << r.out;
}

TEST_F(Cli, StdoutCarriesTheReportAndKeywordsTheText)
{
    const std::string in = Input("k.fcs", TwoDataSets());
    const RunResult report = RunAscii("--stdout --decimal-separator , " + in, m_dir);
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.out.substr(report.out.size() - 5), "0,5\r\n");
    const RunResult keywords = RunAscii("--keywords " + in, m_dir);
    EXPECT_EQ(keywords.status, 0);
    // Matches at the very start of the output, so this has to be the first line. The searches
    // below begin with a line break to match whole lines too.
    EXPECT_EQ(keywords.out.rfind(in + "\t1\t$BEGINANALYSIS\t0\n", 0), 0u) << keywords.out;
    EXPECT_NE(keywords.out.find("\n" + in + "\t1\t$SAMPLE\tfirst\n"), std::string::npos);
    EXPECT_NE(keywords.out.find("\n" + in + "\t2\t$SAMPLE\tsecond\n"), std::string::npos);
}

TEST_F(Cli, ReportsAreIdenticalForEveryJobCount)
{
    std::string args;
    // Six files are more than the four workers of the second run, so some worker has to take
    // another file after its first.
    for (int i = 0; i < 6; ++i) {
        std::string name = "f"; // appended piece by piece: GCC 12 warns on "f" + std::string here
        name += std::to_string(i);
        args += ' ';
        args += Input(name + ".fcs", TwoDataSets());
    }
    ASSERT_EQ(RunAscii(OutArg() + " -j 1" + args, m_dir).status, 0);
    // Read before the second run, which writes to the same name.
    const std::string one = TempDir::Read(Out("f3.txt"));
    ASSERT_EQ(RunAscii(OutArg() + " -j 4" + args, m_dir).status, 0);
    EXPECT_EQ(TempDir::Read(Out("f3.txt")), one);
}

TEST_F(Cli, VariableWidthAsciiReportsAreIdenticalForEveryJobCount)
{
    // One file of many events: with -j 4 the idle workers format its blocks of events.
    const std::vector<fcswrite::Parameter> pars = {{"FS", 0, "1024", "0,0"}, {"FL1", 0, "1024", "4,1"}};
    std::string stored;
    // Event 999 is stored as "999,5.5", since 999 % 7 is 5, and shows in the report as "999 5.5".
    for (int e = 0; e < 200000; ++e)
        stored += std::to_string(e % 1000) + "," + std::to_string(e % 7) + ".5\r\n";
    // The same 200000 events are stored in both cases; only the declared count differs. A declared
    // 250000 must give status 1 and still a full report of what is there, with any number of
    // workers.
    struct Case {
        const char* name;
        int64_t declared;
        int status;
        std::string told; ///< after the file's name
    } cases[] = {
        {"every event stored", 200000, 0, ""},
        {"the values end early", 250000, 1, "data set 1 holds only 200000 of its 250000 events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in =
            Input("var.fcs", fcswrite::BuildFile({fcswrite::VariableAsciiDataSet(pars, c.declared, stored)}));
        const std::string told = c.told.empty() ? "" : "vembra-ascii: " + in + ": " + c.told + "\n";
        const RunResult one = RunAscii(OutArg() + " -j 1 " + in, m_dir);
        EXPECT_EQ(one.status, c.status);
        EXPECT_EQ(one.err, told);
        const std::string report = TempDir::Read(Out("var.txt"));
        // Makes sure that the comparison below is not between two empty reports.
        EXPECT_NE(report.find("\r\n999 5.5\r\n"), std::string::npos);
        // Removed so that the report read after the second run cannot be the one left by the
        // first.
        std::filesystem::remove(Out("var.txt"));
        const RunResult four = RunAscii(OutArg() + " -j 4 " + in, m_dir);
        EXPECT_EQ(four.status, c.status);
        EXPECT_EQ(four.err, told);
        EXPECT_EQ(TempDir::Read(Out("var.txt")), report);
    }
}

/// A report that cannot be created: status 1, the reason told, what stood there untouched.
struct UncreatableCase {
    const char* what;
    const char* input;
    // Called once the input is written and before the run, to put an obstacle where the report
    // belongs. A plain function pointer takes only lambdas without captures.
    void (*prepare)(const std::filesystem::path& dir);
    const char* reason;
};

TEST_F(Cli, ReportsThatCannotBeCreatedAreToldAndLeaveTheirNameAlone)
{
    namespace fs = std::filesystem;
    const UncreatableCase cases[] = {
        {"an input named like its report", "data.txt", [](const fs::path&) {}, "it is the input file"},
        {"a hard link to the input", "data.fcs",
         [](const fs::path& d) { fs::create_hard_link(d / "data.fcs", d / "data.txt"); }, "it is the input file"},
        {"a folder", "data.fcs", [](const fs::path& d) { fs::create_directory(d / "data.txt"); }, "Is a directory"},
        {"a read-only report", "data.fcs",
         [](const fs::path& d) {
             fcswrite::WriteFile((d / "data.txt").string(), "earlier");
             // Only reading is left to the owner, so an ordinary user is refused when opening the
             // file for writing.
             fs::permissions(d / "data.txt", fs::perms::owner_read);
         },
         "Permission denied"},
    };
    for (const UncreatableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, because the obstacles all take the name data.txt.
        TempDir dir;
        const std::string in = dir.Write(c.input, TwoDataSets());
        c.prepare(dir.Path());
        const std::string report = (dir.Path() / "data.txt").string();
        // Only a regular file can be read; for the folder this stays empty and is not compared
        // later.
        const std::string before = fs::is_regular_file(report) ? TempDir::Read(report) : "";
        // The output folder is the one that holds the input, which is how a report can fall on its
        // own input.
        const RunResult r = RunAscii("-q -o " + dir.Path().string() + " " + in, dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "vembra-ascii: " + in + ": Cannot create " + report + ": " + c.reason + "\n");
        // In the first two cases the report's name leads to the input itself, so opening it for
        // writing before the check would destroy the data.
        EXPECT_EQ(TempDir::Read(in), TwoDataSets());
        if (fs::is_regular_file(report)) {
            EXPECT_EQ(TempDir::Read(report), before);
        }
    }
}

TEST_F(Cli, ReportNamesOfTheLongestLengthAFolderTakes)
{
    for (const std::size_t length : {241u, 255u}) {
        SCOPED_TRACE(length);
        // The 4 is the length of ".fcs", and ".txt" is as long: for 255 the stem has 251 letters
        // and both names have 255. That is the usual limit for a file name, so the run cannot rely
        // on a longer working name beside the report.
        const std::string stem(length - 4, 'r');
        const std::string in = Input(stem + ".fcs", TwoDataSets());
        const RunResult r = RunAscii(OutArg() + " " + in, m_dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(TempDir::Read(Out(stem + ".txt")).rfind("SAMPLE \"first\"", 0), 0u);
    }
}

TEST_F(Cli, HelpShowsValuesAsAUserTypesThem)
{
    const RunResult r = RunAscii("--help", m_dir);
    ASSERT_EQ(r.status, 0);
    // The allowed words must stand where the option library would put the name of a type.
    for (const char* shown : {"--format report|csv|tsv", "--values channel|scale", "--decimal-separator .|,",
                              "-j,--jobs N", "-o,--output DIR", "-d,--datasets LIST"}) {
        SCOPED_TRACE(shown);
        EXPECT_NE(r.out.find(shown), std::string::npos) << r.out;
    }
    // CLI11's own texts for types and checks mean nothing to a user.
    for (const char* raw : {"ENUM", "BOOLEAN", "TEXT", "INT", "UINT", "value in", "->", "[1 - 4096]", "Excludes"}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(r.out.find(raw), std::string::npos) << r.out;
    }
}

TEST(CliOptions, DataSetLists)
{
    // "all" gives an empty list, which is a valid result and differs from the missing result of a
    // bad list below.
    EXPECT_EQ(cli::ParseDataSetList("all"), std::vector<int>{});
    // The list comes back sorted and without duplicates, and a blank after a comma is accepted.
    EXPECT_EQ(cli::ParseDataSetList("3,1, 3"), (std::vector<int>{1, 3}));
    // Numbers start at 1, and an empty item at either end is refused rather than dropped.
    for (const char* bad : {"", "0", "1,", ",1", "-1", "1.5", "a"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(cli::ParseDataSetList(bad));
    }
}

TEST(CliSamples, EverySampleConvertsButTheTruncatedOne)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    TempDir out;
    std::string args;
    // Files ending in .tsv are not samples and are left out; anything else in the folder is
    // converted.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() != ".tsv")
            args += " '" + entry.path().string() + "'";
    const RunResult r = RunAscii("-q -o " + out.Path().string() + args, out);
    // One failing file is enough for status 1, though the others are converted.
    EXPECT_EQ(r.status, 1);
    const std::string truncated = (dir / "npmfcs__AriaFile1_truncated.fcs").string();
    // Standard error is compared whole, so a complaint about another sample fails the test. A
    // sample added to the folder has to convert without a message.
    EXPECT_EQ(r.err, "vembra-ascii: " + truncated + ": data set 1 holds only 6052 of its 10000 events\n");
}

TEST(CliSamples, ReportsWrittenByEveryWorkerMatchTheirGoldenHashes)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    TempDir out;
    std::string args;
    for (const test::GoldenReport& golden : test::GoldenReports())
        args += " '" + (dir / golden.file).string() + "'";
    // The separator is given outright because the hashes cover the exact bytes of the report. The
    // exit status is not compared, as some samples may be expected to fail; their messages are
    // checked one by one below.
    const RunResult r = RunAscii("-q -j 4 --decimal-separator . -o " + out.Path().string() + args, out);
    for (const test::GoldenReport& golden : test::GoldenReports()) {
        SCOPED_TRACE(golden.file);
        const std::string report = (out.Path() / golden.file).replace_extension(".txt").string();
        const std::string path = (dir / golden.file).string();
        if (const std::string hash = test::Sha256OfFile(report); hash != golden.sha256) {
            // Where the workers' report parts from one worker's, and from the golden copy.
            TempDir serialOut;
            // Runs with one worker into a folder of its own, so the report in question stays in
            // place for comparison. If both agree, sharing the work did not cause the difference.
            RunAscii("-q -j 1 --decimal-separator . -o " + serialOut.Path().string() + " '" + path + "'", serialOut);
            const auto serial = (serialOut.Path() / golden.file).replace_extension(".txt");
            const std::string fromSerial = test::FirstDifferingLine(report, serial);
            // Not fatal, so the remaining samples are still compared.
            ADD_FAILURE() << "report hash " << hash << ", golden " << golden.sha256
                          << "; against -j 1: " << (fromSerial.empty() ? "the same" : fromSerial)
                          << "; against the golden copy: " << test::DifferenceFromGoldenCopy(report, golden.sha256);
        }
        const std::string told = "vembra-ascii: " + path + ": " + golden.error + "\n";
        // An empty golden.error means that no message is expected. A sample with an error text
        // must have exactly that line in standard error, even if its report matches the hash.
        EXPECT_EQ(r.err.find(told) != std::string::npos, *golden.error != 0) << r.err;
    }
}

} // namespace
} // namespace vembra
