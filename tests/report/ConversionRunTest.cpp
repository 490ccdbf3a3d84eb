// The "ASCII" run over a batch: order of steps, data-set choice, ticks, and every way out.
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/ConversionRun.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using test::RecordingSink;
using test::TempDir;

/// A window that records what the run asked of it, as one line per call.
class FakeWindow : public RunWindow, public EventGauge {
public:
    void Begin(int entries) override { log += "begin " + std::to_string(entries) + ";"; }
    void FileStarting(const std::string& caption) override { log += "file " + caption + ";"; }
    std::vector<bool> ChooseDataSets(const std::string&, int count) override
    {
        log += "choose " + std::to_string(count) + ";";
        // An empty choice stands for every data set. A preset one is returned whatever count says,
        // so a test has to give as many flags as its file has data sets.
        return choice.empty() ? std::vector<bool>(static_cast<size_t>(count), true) : choice;
    }
    // This call leaves no line in the log, so the expected logs do not show when the run asks for
    // the folder.
    std::string OutputFolder() override { return output; }
    void DataSetStarting(int q) override { log += "set " + std::to_string(q) + ";"; }
    // The window is its own gauge. Its two gauge methods do nothing, which keeps the progress of
    // single events out of the log.
    EventGauge& Events() override { return *this; }
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t) override {}
    void Converted(int p) override { log += "tick " + std::to_string(p) + ";"; }
    void FilesDone(int done) override { log += "done " + std::to_string(done) + ";"; }
    // Messages are kept apart from the log, so tests check their text and number but not their
    // place among the steps.
    void Tell(const std::string& message) override { told.push_back(message); }
    void End() override { log += "end;"; }
    std::string LockHolder(const std::string& path) override
    {
        log += "holder;";
        // An empty answer means that no window of the program holds the file; the run then words
        // the reason itself.
        return path == heldPath ? "it is open in a window" : std::string();
    }

    std::string log;
    std::string heldPath;
    std::string output;
    std::vector<bool> choice;
    std::vector<std::string> told;
};

// Each test writes its input files into a temporary folder, sets what the fake window should
// answer, and runs the batch on real files. The result is then read from three places: the
// window's log and messages, the sink, and the reports in the folder.
class Run : public ::testing::Test {
protected:
    BatchEntry Entry(const std::string& name, const std::string& bytes) const
    {
        // The file is written at once, so the entry's caption and its file name are the same.
        return {name, m_dir.Write(name, bytes)};
    }
    static std::string OneDataSet()
    {
        return fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2,3,4", {{"A", 16, "1024"}}, {{1}, {2}})});
    }
    static std::string TwoDataSets()
    {
        const auto plan = fcswrite::ListModeDataSet("I", "1,2,3,4", {{"A", 16, "1024"}}, {{1}, {2}});
        return fcswrite::BuildFile({plan, plan});
    }
    void RunAll(const std::vector<BatchEntry>& entries) { RunConversion(entries, m_window, m_sink, '.'); }

    TempDir m_dir;
    RecordingSink m_sink;
    FakeWindow m_window;
};

TEST_F(Run, EmptyBatchShowsAndHidesTheProgress)
{
    RunAll({});
    EXPECT_EQ(m_window.log, "begin 0;end;");
}

TEST_F(Run, ConvertsEveryEntryInOrderAndTicksIt)
{
    // The doubled slash at the end checks that a folder given with trailing separators still takes
    // the reports.
    m_window.output = m_dir.Path().string() + "//";
    RunAll({Entry("one.fcs", OneDataSet()), Entry("two.lmd", TwoDataSets())});
    // The tick carries the entry's index from 0, while "done" carries the number of entries
    // finished, so entry 0 gives "tick 0" and then "done 1".
    EXPECT_EQ(m_window.log, "begin 2;file one.fcs;choose 1;set 0;tick 0;done 1;"
                            "file two.lmd;choose 2;set 0;set 1;tick 1;done 2;end;");
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "one.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "two.txt"));
}

TEST_F(Run, NoDataSetChosenGivesAnEmptyReport)
{
    m_window.output = m_dir.Path().string();
    m_window.choice = {false, false};
    RunAll({Entry("two.lmd", TwoDataSets())});
    // Read gives an empty text, and the tick below shows that an empty selection still counts as a
    // converted entry.
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "two.txt").string()), "");
    EXPECT_NE(m_window.log.find("tick 0;"), std::string::npos);
}

TEST_F(Run, AFileWithoutTheSignatureEndsTheRun)
{
    m_window.output = m_dir.Path().string();
    RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", OneDataSet()), Entry("c.fcs", "garbage"),
            Entry("d.fcs", OneDataSet()), Entry("e.fcs", OneDataSet())});
    // The third file stops right after its start, with no choice, tick or "done", and the last two
    // are never begun. The run returns normally here; the complaint goes to the sink and not
    // through an exception.
    EXPECT_EQ(m_window.log, "begin 5;file a.fcs;choose 1;set 0;tick 0;done 1;file b.fcs;choose 1;set 0;tick 1;done 2;"
                            "file c.fcs;end;");
    EXPECT_EQ(m_sink.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "c.txt"));
}

TEST_F(Run, UnwritableReportIsToldLeftUntickedAndTheRunGoesOn)
{
    // Folders stand where the reports would go, so that neither report can be written.
    m_window.output = m_dir.Path().string();
    // The inner folder makes the outer one non-empty, so it cannot be cleared by removing a single
    // entry.
    std::filesystem::create_directories(m_dir.Path() / "a.txt" / "inside");
    std::filesystem::create_directories(m_dir.Path() / "b.txt" / "inside");
    RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 2u);
    EXPECT_NE(m_window.told[0].find((m_dir.Path() / "a.txt").string() + ": "), std::string::npos)
        << m_window.told[0];
    EXPECT_EQ(m_window.log.find("tick"), std::string::npos);
    // "done" counts failed entries too: it reaches 2 although neither was ticked.
    EXPECT_NE(m_window.log.find("done 2;end;"), std::string::npos);
}

TEST_F(Run, AMissingOutputFolderIsCreatedWithItsParents)
{
    struct Case {
        const char* folder;
    };
    for (const Case& c : {Case{"new"}, Case{"outer/inner/"}, Case{"deep/er//"}}) {
        SCOPED_TRACE(c.folder);
        // A new window clears the log and messages of the previous round, which would otherwise
        // satisfy or spoil the checks below.
        m_window = FakeWindow();
        m_window.output = (m_dir.Path() / c.folder).string();
        RunAll({Entry("a.fcs", OneDataSet())});
        EXPECT_TRUE(m_window.told.empty());
        EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / c.folder / "a.txt"));
        EXPECT_NE(m_window.log.find("tick 0;"), std::string::npos);
    }
}

TEST_F(Run, AnOutputFolderThatCannotBeCreatedIsToldOnceAndNothingIsConverted)
{
    // A plain file stands where the folder, or one of its parents, would be made.
    const std::string plain = m_dir.Write("plain", "x");
    // In the first round the folder itself is a file; in the second a parent two levels up is one.
    for (const std::string& folder : {plain, plain + "/sub/deeper"}) {
        SCOPED_TRACE(folder);
        m_window = FakeWindow();
        m_window.output = folder;
        RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", OneDataSet())});
        ASSERT_EQ(m_window.told.size(), 1u);
        // rfind from position 0 tests for a prefix only, because the system's own reason follows
        // it.
        EXPECT_EQ(m_window.told[0].rfind("Cannot create folder " + folder + ": ", 0), 0u) << m_window.told[0];
        // No "file" line appears, so the folder is dealt with before the first entry is opened,
        // and two entries still give one message.
        EXPECT_EQ(m_window.log, "begin 2;end;");
    }
}

TEST_F(Run, AnInputNamedLikeItsReportIsToldLeftUntickedAndKept)
{
    m_window.output = m_dir.Path().string();
    RunAll({Entry("data.txt", OneDataSet()), Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 1u);
    // The report takes the input's name with the extension .txt, so data.txt would be written over
    // itself.
    EXPECT_EQ(m_window.told[0], "Cannot create " + (m_dir.Path() / "data.txt").string() + ": it is the input file");
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "data.txt").string()), OneDataSet());
    // "choose" is followed directly by "done": the clash is found after the choice but before a
    // data set is started.
    EXPECT_NE(m_window.log.find("choose 1;done 1;file b.fcs;choose 1;set 0;tick 1;"), std::string::npos);
}

TEST_F(Run, TruncatedDataAreToldAndTheRunGoesOn)
{
    m_window.output = m_dir.Path().string();
    std::string cut = OneDataSet();
    // Each event is one 16-bit value, so losing the last byte breaks the second event and leaves
    // one whole.
    cut.pop_back();
    RunAll({Entry("cut.fcs", cut), Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 1u);
    EXPECT_NE(m_window.told[0].find("holds only 1 of its 2 events"), std::string::npos);
    EXPECT_NE(m_window.log.find("done 1;file b.fcs;choose 1;set 0;tick 1;"), std::string::npos);
}

TEST_F(Run, AnOpenErrorEndsTheRunButStillHidesTheProgress)
{
    m_window.output = m_dir.Path().string();
    const BatchEntry missing{"gone.fcs", (m_dir.Path() / "gone.fcs").string()};
    try {
        RunAll({Entry("a.fcs", OneDataSet()), missing, Entry("c.fcs", OneDataSet())});
        // Reaching this line means that the run swallowed the error.
        ADD_FAILURE();
    } catch (const OpenError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + missing.path + ": No such file or directory");
    }
    // The 18 characters are the length of "file gone.fcs;end;". As the log ends there, c.fcs was
    // never started, and End came before the exception left the run.
    EXPECT_EQ(m_window.log.substr(m_window.log.size() - 18), "file gone.fcs;end;");
}

TEST_F(Run, ALockedFileNamesTheProgramsOwnWindowOnlyWhenItHoldsTheLock)
{
    const BatchEntry entry = Entry("held.fcs", OneDataSet());
    RecordingSink sink;
    // The holder has to live through both rounds, since its lock is what makes the run's own
    // opening fail.
    const TFCStream holder(entry.path, sink); // the lock as a window of the program holds it
    struct Case {
        const char* name;
        std::string heldPath;
        std::string reason;
    } cases[] = {
        {"the program's own window", entry.path, "it is open in a window"},
        {"another program", "", "in use by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second round the empty path matches no file, so LockHolder answers with an empty
        // text although the same lock is still held.
        m_window.heldPath = c.heldPath;
        m_window.log.clear();
        try {
            RunAll({entry});
            ADD_FAILURE();
        } catch (const FileInUseError& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + entry.path + ": " + c.reason);
        }
        // The window is asked for the holder in both rounds, after the file was announced and
        // before the progress is hidden.
        EXPECT_EQ(m_window.log, "begin 1;file held.fcs;holder;end;");
    }
}

} // namespace
} // namespace vembra
