// vembra-ascii end to end: re-runs that skip what is up to date, standard input, keywords for scripts.
#include "AsciiRun.h"
#include "fcswrite/FcsWriter.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vembra {
namespace {

namespace fs = std::filesystem;
using test::RunAscii;
using test::RunResult;
using test::TempDir;

// Checks repeated runs, standard input and keyword listings by running the program and comparing
// its messages and outputs. Whether an output is up to date is decided by file times, so the
// re-run tests set these by hand instead of waiting, and mark outputs with known text to see which
// were rewritten. The fixture supplies a temporary folder and reads results from OUT below it.
// JSON listings are written to a file and then read by python3, so the two tests that need it are
// skipped where it is missing.
std::string SampleFile(const std::string& sample, const std::string& name = "X")
{
    auto plan = fcswrite::ListModeDataSet("I", "1,2", {{name}, {"Y"}}, {{1, 2}, {3, 4}});
    plan.keywords.push_back({"$SAMPLE", sample});
    return fcswrite::BuildFile({plan});
}

class CliRerun : public ::testing::Test {
protected:
    fs::path Out() const { return m_dir.Path() / "OUT"; }
    std::string Read(const std::string& name) const { return TempDir::Read((Out() / name).string()); }
    TempDir m_dir;
};

// The first output belongs to the input that the test changes, the other two to inputs left alone.
struct RerunCase {
    const char* format;
    const char* outputs[3]; ///< what the inputs a, b and c/d write, in that order
};

TEST_F(CliRerun, SkipExistingConvertsOnlyWhatChangedSinceItsReport)
{
    const RerunCase cases[] = {
        {"report", {"a.txt", "b.txt", "c/d.txt"}},
        {"csv", {"a.csv", "b.csv", "c/d.csv"}},
    };
    for (const RerunCase& c : cases) {
        SCOPED_TRACE(c.format);
        // Both folders start empty for each format, so no output of the format before can be taken
        // for an existing one.
        fs::remove_all(m_dir.Path() / "IN");
        fs::remove_all(Out());
        fs::create_directories(m_dir.Path() / "IN/c");
        const std::string a = m_dir.Write("IN/a.fcs", SampleFile("a"));
        m_dir.Write("IN/b.fcs", SampleFile("b"));
        m_dir.Write("IN/c/d.fcs", SampleFile("d"));
        const std::string args =
            std::string("-v -r --format ") + c.format + " -o " + Out().string() + " " + (m_dir.Path() / "IN").string();
        // This run creates the outputs and their folders; without them the times set below would
        // mean nothing.
        ASSERT_EQ(RunAscii(args, m_dir).status, 0);
        // Every output marked as stale but newer than its input; then input a changes.
        const auto now = fs::last_write_time(a);
        for (const char* output : c.outputs) {
            // Writing sets the file's time to the present, so the time is set after it. With input
            // a at T, the outputs stand at T+10 seconds and a is then moved to T+20, which makes
            // a.fcs alone newer than its output.
            fcswrite::WriteFile((Out() / output).string(), "stale");
            fs::last_write_time(Out() / output, now + std::chrono::seconds(10));
        }
        fs::last_write_time(a, now + std::chrono::seconds(20));
        const RunResult skipped = RunAscii("--skip-existing " + args, m_dir);
        EXPECT_EQ(skipped.status, 0);
        EXPECT_EQ(skipped.err, "vembra-ascii: 1 converted, 2 skipped, 0 failed\n");
        // A text other than stale shows that this output was written again; the two below must
        // have been left untouched.
        EXPECT_NE(Read(c.outputs[0]), "stale");
        EXPECT_EQ(Read(c.outputs[1]), "stale");
        EXPECT_EQ(Read(c.outputs[2]), "stale");
        // The same arguments with --force convert the two files that were up to date as well.
        const RunResult forced = RunAscii("--force " + args, m_dir);
        EXPECT_EQ(forced.err, "vembra-ascii: 3 converted, 0 skipped, 0 failed\n");
        EXPECT_NE(Read(c.outputs[2]), "stale");
    }
}

/// A re-run's view of what an earlier run left: the input, an output removed after that run
/// or a folder made in an output's place before it, and the re-run's outcome.
struct LeftCase {
    const char* name;
    const char* format;
    std::string input;
    const char* removed; ///< an output removed after the first run; nullptr: none
    const char* folder;  ///< a folder standing where an output goes; nullptr: none
    int status;          ///< of the re-run
    const char* counts;  ///< the re-run's summary
};

TEST_F(CliRerun, SkipExistingConvertsAgainWhatAFailedOrCutShortRunLeft)
{
    const std::string whole = SampleFile("a");
    const std::string two = fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2", {{"X"}, {"Y"}}, {{1, 2}}),
                                                 fcswrite::ListModeDataSet("I", "1,2", {{"X"}, {"Y"}}, {{3, 4}})});
    // The header still promises two events, but the data end within or before the second one.
    const std::string cutEvent = whole.substr(0, whole.size() - 4);        // the last event's bytes
    // The search starts at 1 to pass over the signature at the start of the file and finds that of
    // data set 2. Twenty bytes are less than the 58 of an FCS header, so the chain breaks inside
    // it.
    const std::string cutChain = two.substr(0, two.find("FCS3.", 1) + 20); // inside data set 2's header
    const char* failedAgain = "0 converted, 0 skipped, 1 failed";
    // An input cut short must fail again on the re-run instead of being skipped because an output
    // exists. One missing table is enough to convert the input again, even with a-1.csv in place.
    // A folder standing under an output's name must not count as that output.
    const LeftCase cases[] = {
        {"an event cut off", "report", cutEvent, nullptr, nullptr, 1, failedAgain},
        {"an event cut off", "csv", cutEvent, nullptr, nullptr, 1, failedAgain},
        {"the second data set cut off", "report", cutChain, nullptr, nullptr, 1, failedAgain},
        {"the second data set cut off", "csv", cutChain, nullptr, nullptr, 1, failedAgain},
        {"the second table removed", "csv", two, "a-2.csv", nullptr, 0, "1 converted, 0 skipped, 0 failed"},
        {"a folder named like the report", "report", whole, nullptr, "a.txt", 1, failedAgain},
        {"a folder named like the second table", "tsv", two, nullptr, "a-2.tsv", 1, failedAgain},
    };
    // Each case runs with one job and with four, as the outcome must not depend on how the work is
    // shared out.
    for (const LeftCase& c : cases)
        for (const char* jobs : {"1", "4"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + c.format + ", -j " + jobs);
            fs::remove_all(Out());
            // An input of a minute ago, so that whatever a run writes is newer than it, also
            // where file times are whole seconds.
            const std::string in = m_dir.Write("a.fcs", c.input);
            fs::last_write_time(in, fs::last_write_time(in) - std::chrono::minutes(1));
            // The folder is there before the first run, so both runs meet it.
            if (c.folder)
                fs::create_directories(Out() / c.folder);
            const std::string args = std::string("-v --skip-existing -j ") + jobs + " --format " + c.format + " -o " +
                                     Out().string() + " " + in;
            // The result is not checked, as this run is meant to fail in most cases; what counts
            // is what it leaves for the next one.
            RunAscii(args, m_dir);
            if (c.removed)
                fs::remove(Out() / c.removed);
            const RunResult again = RunAscii(args, m_dir);
            EXPECT_EQ(again.status, c.status);
            EXPECT_NE(again.err.find(std::string("vembra-ascii: ") + c.counts + "\n"), std::string::npos) << again.err;
            if (c.removed) {
                // The restored table holds the only event of data set 2.
                EXPECT_EQ(Read(c.removed), "X,Y\n3,4\n");
                // A third run skips the file, which shows that the re-run left a complete set of
                // outputs behind.
                EXPECT_EQ(RunAscii(args, m_dir).err, "vembra-ascii: 0 converted, 1 skipped, 0 failed\n");
            }
        }
}

TEST_F(CliRerun, OutputsKeptFromDataThatEndEarlyAreOlderThanTheirInput)
{
    const std::string whole = SampleFile("a");
    // The same cut as in the test above: one of the two events remains whole.
    const std::string in = m_dir.Write("a.fcs", whole.substr(0, whole.size() - 4));
    for (const char* format : {"report", "csv"}) {
        SCOPED_TRACE(format);
        const RunResult r = RunAscii(std::string("-q --format ") + format + " -o " + Out().string() + " " + in, m_dir);
        EXPECT_EQ(r.err, "vembra-ascii: " + in + ": data set 1 holds only 1 of its 2 events\n");
        // The first letter of the format picks the extension: txt for report, csv otherwise.
        const fs::path kept = Out() / (std::string("a.") + (format[0] == 'r' ? "txt" : "csv"));
        // An output older than its input looks out of date, so a later run with --skip-existing
        // converts the input again although the output exists.
        EXPECT_LT(fs::last_write_time(kept), fs::last_write_time(in));
        EXPECT_FALSE(Read(kept.filename().string()).empty()) << "the complete rows are kept";
    }
}

TEST_F(CliRerun, TheSummaryCountsFailuresAndIsLeftOutOffATerminal)
{
    const std::string good = m_dir.Write("good.fcs", SampleFile("g"));
    const std::string bad = m_dir.Write("bad.fcs", "no signature here");
    const std::string out = " -o " + Out().string() + " ";
    const RunResult verbose = RunAscii("-v" + out + good + " " + bad, m_dir);
    // One failure makes the status 1, yet the good file is still converted and counted.
    EXPECT_EQ(verbose.status, 1);
    EXPECT_EQ(verbose.err, "vembra-ascii: " + bad +
                               ": does not look like an FCS file\n"
                               "vembra-ascii: 1 converted, 0 skipped, 1 failed\n");
    // Neither -v nor -q is given, and standard error is captured here instead of going to a
    // terminal, so no summary appears.
    const RunResult plain = RunAscii(out + good, m_dir);
    EXPECT_EQ(plain.err, "");
}

TEST_F(CliRerun, StandardInputIsConvertedLikeTheFileItCarries)
{
    const std::string in = m_dir.Write("run.fcs", SampleFile("piped"));
    const std::string spool = (m_dir.Path() / "spool").string();
    fs::create_directory(spool);
    // TMPDIR sends the copy of standard input to a folder of its own, where anything left over is
    // easy to see.
    const test::Launch inSpool{"TMPDIR=" + spool + " ", ""};
    const RunResult direct = RunAscii("--stdout " + in, m_dir);
    const RunResult piped = RunAscii("--stdout - < " + in, m_dir, inSpool);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Equal output also means that a report does not depend on whether its input had a file name.
    EXPECT_EQ(piped.out, direct.out);
    // --name stands in for the missing file name: its extension is dropped, so A07.lmd gives
    // A07.txt.
    const RunResult named = RunAscii("-q -o " + Out().string() + " --name A07.lmd - < " + in, m_dir, inSpool);
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Read("A07.txt"), direct.out);
    const RunResult table = RunAscii("-q --format csv -o " + Out().string() + " --name A07.lmd - < " + in, m_dir);
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(Read("A07.csv"), "X,Y\n1,2\n3,4\n");
    // This input has no signature, so the run fails after it has read standard input; the message
    // uses a fixed wording in place of a path.
    const RunResult junk = RunAscii("--stdout - < " + (m_dir.Path() / "stderr.log").string(), m_dir, inSpool);
    EXPECT_EQ(junk.status, 1);
    EXPECT_EQ(junk.err, "vembra-ascii: standard input: does not look like an FCS file\n");
    // Checked last, so that it covers the successful runs into this folder and the failed one.
    EXPECT_TRUE(fs::is_empty(spool)) << "the spooled copies are removed";
}

TEST_F(CliRerun, KeywordLinesNameFileAndDataSetOnEveryLine)
{
    // A tab, a backslash and a line break would each break up the tab-separated lines if they were
    // printed as they are.
    const std::string in = m_dir.Write("k\tx.fcs", SampleFile("a\tb\\c\nd"));
    const RunResult r = RunAscii("--keywords '" + in + "'", m_dir);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string escapedIn = in;
    escapedIn.replace(escapedIn.find('\t'), 1, "\\t");
    // The fields are file, data set number, keyword and value, with tabs between them.
    const std::string sample = escapedIn + "\t1\t$SAMPLE\ta\\tb\\\\c\\nd\n";
    EXPECT_NE(r.out.find(sample), std::string::npos) << r.out;
    std::size_t lines = 0;
    // at moves to the character after each line break. The compared length is the escaped name
    // plus 3, for the tab, the digit 1 and the second tab.
    for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1, ++lines)
        EXPECT_EQ(r.out.compare(at, escapedIn.size() + 3, escapedIn + "\t1\t"), 0) << r.out.substr(at, 40);
    // Without a lower bound, an empty listing would pass the loop above unchecked.
    EXPECT_GT(lines, 10u);
}

/// A keyword listing in JSON Lines read back by Python's json module: the tests' real
/// JSON reader. Prints each data set's file, number and the keywords asked for, as JSON
/// with every non-ASCII character escaped.
constexpr const char* kReadBack =
    "python3 -c 'import json, sys\n"
    "for line in sys.stdin:\n"
    "    o = json.loads(line)\n"
    "    k = o[\"keywords\"]\n"
    "    print(json.dumps([o[\"file\"][-6:], o[\"data_set\"], k[\"$SAMPLE\"], k[\"$P1N\"], len(k)]))'";

/// What a shell command writes to standard output.
std::string ShellOutput(const std::string& command)
{
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    // fread returns 0 at the end of the output. Each chunk is appended by its length, since it has
    // no terminating null. The command's exit status is not used, so a command that fails shows up
    // as text missing from the result.
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.append(chunk, n);
    ::pclose(pipe);
    return out;
}

TEST_F(CliRerun, JsonLinesAreReadBackByARealJsonReader)
{
    if (std::system("python3 -c 'import json' 2>/dev/null") != 0)
        GTEST_SKIP() << "no python3 with its json module";
    // Latin-1 bytes where the text is not UTF-8; UTF-8 kept; quotes, backslashes and
    // control characters escaped.
    auto first = fcswrite::ListModeDataSet("I", "1,2", {{"\xb5l"}, {"Y"}}, {{1, 2}});
    first.keywords.push_back({"$SAMPLE", "say \"hi\"\\\n\x01"});
    auto second = fcswrite::ListModeDataSet("I", "1,2", {{"\xc2\xb5m"}, {"Y"}}, {{1, 2}});
    second.keywords.push_back({"$SAMPLE", "caf\xc3\xa9"});
    const std::string in = m_dir.Write("j.fcs", fcswrite::BuildFile({first, second}));
    const std::string listing = (m_dir.Path() / "listing.jsonl").string();
    // The file is given twice, by name and through standard input, so two data sets each give four
    // lines.
    ASSERT_EQ(RunAscii("--keywords --json " + in + " - < " + in + " > " + listing, m_dir).status, 0);
    // Only the last six characters of the file field are printed: /j.fcs for the path, and a space
    // and input for standard input. The final number counts the keywords of the data set, so a
    // lost or added one is noticed.
    EXPECT_EQ(ShellOutput(std::string(kReadBack) + " < " + listing),
              "[\"/j.fcs\", 1, \"say \\\"hi\\\"\\\\\\n\\u0001\", \"\\u00b5l\", 21]\n"
              "[\"/j.fcs\", 2, \"caf\\u00e9\", \"\\u00b5m\", 21]\n"
              "[\" input\", 1, \"say \\\"hi\\\"\\\\\\n\\u0001\", \"\\u00b5l\", 21]\n"
              "[\" input\", 2, \"caf\\u00e9\", \"\\u00b5m\", 21]\n");
}

TEST_F(CliRerun, JsonGivesARepeatedKeywordOnceWithTheValueTheReaderTakes)
{
    if (std::system("python3 -c 'import json' 2>/dev/null") != 0)
        GTEST_SKIP() << "no python3 with its json module";
    // Every key named LAB in any case, as the pairs a JSON reader sees, duplicates kept.
    const std::string pairs = "python3 -c 'import json, sys\n"
                              "o = dict(json.loads(sys.stdin.readline(), object_pairs_hook=lambda p: p))\n"
                              "print(json.dumps([p for p in o[\"keywords\"] if p[0].strip().upper() == \"LAB\"]))'";
    struct Case {
        std::vector<std::pair<std::string, std::string>> keywords;
        std::string expected;
    };
    // The first entry wins and keeps its own spelling: lab, LAB and Lab with the values one, two
    // and three come out as lab with one. The last case has no repeat and shows the plain result.
    for (const Case& c : {Case{{{"LAB", "one"}, {"LAB", "two"}}, "[[\"LAB\", \"one\"]]\n"},
                          Case{{{"lab", "one"}, {"LAB", "two"}, {"Lab", "three"}}, "[[\"lab\", \"one\"]]\n"},
                          Case{{{"LAB", "one"}}, "[[\"LAB\", \"one\"]]\n"}}) {
        // The last value differs between the cases (two, three, one), so it names the one that
        // failed.
        SCOPED_TRACE(c.keywords.back().second);
        auto plan = fcswrite::ListModeDataSet("I", "1,2", {{"X"}, {"Y"}}, {{1, 2}});
        for (const auto& [keyword, value] : c.keywords)
            plan.keywords.push_back({keyword, value});
        const std::string in = m_dir.Write("d.fcs", fcswrite::BuildFile({plan}));
        const std::string listing = (m_dir.Path() / "listing.jsonl").string();
        ASSERT_EQ(RunAscii("--keywords --json " + in + " > " + listing, m_dir).status, 0);
        EXPECT_EQ(ShellOutput(pairs + " < " + listing), c.expected);
    }
}

} // namespace
} // namespace vembra
