// The "ASCII" run over a batch: order of steps, data-set choice, ticks, and every way out.
#include "run/ConversionRun.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/WorkPool.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <thread>

namespace vembra {
namespace {

using test::RecordingSink;
using test::TempDir;

/// A window that records what the run asked of it, as one line per call, and whether any
/// call came from another thread than the one that made it.
class FakeWindow : public RunWindow, public EventGauge {
public:
    void Begin(int entries, int64_t) override { Note("begin " + std::to_string(entries) + ";"); }
    void FileStarting(int, const std::string& caption) override { Note("file " + caption + ";"); }
    // An empty Note adds nothing to the log but still checks the calling thread. The answer turns
    // to false only after askOnce is set and ChooseDataSets has run once.
    bool AsksForDataSets() override { return Note(""), !(askOnce && asked); }
    std::vector<bool> ChooseDataSets(const std::string&, int count) override
    {
        Note("choose " + std::to_string(count) + ";");
        asked = true;
        // A preset choice is returned as it stands, whatever count says, so a test gives it one
        // element per data set of the file it will be asked about. An empty one chooses them all.
        return choice.empty() ? std::vector<bool>(static_cast<size_t>(count), true) : choice;
    }
    std::string OutputFolder() override { return Note(""), output; }
    void DataSetStarting(int q) override { Note("set " + std::to_string(q) + ";"); }
    // The window is its own gauge, so calls made through the returned reference pass the same
    // thread check.
    EventGauge& Events() override { return Note(""), *this; }
    void SetMaximum(int64_t) override { Note(""); }
    void SetPosition(int64_t) override { Note(""); }
    void Converted(int p) override { Note("tick " + std::to_string(p) + ";"); }
    /// Logged as each entry is done, not as the batch gauge moves through one.
    void BatchDone(int done, int64_t) override
    {
        // The new count is stored while the text is built, so a repeated count logs nothing: calls
        // with 0, 0, 1, 1, 2 leave "done 1;done 2;". Since m_done starts at 0, a first report of 0
        // stays silent.
        Note(done == m_done ? "" : "done " + std::to_string(m_done = done) + ";");
    }
    void Tell(const std::string& message) override { Note(""), told.push_back(message); }
    void KeepAlive() override { Note(""); }
    /// Cancel stays pressed from the look cancelAfter on, as the window's does.
    bool Cancelled() override
    {
        Note("");
        // With cancelAfter at 2 the first two looks return false and count it down to 0; the third
        // and all later ones return true. A negative value passes both branches and never cancels.
        if (cancelAfter > 0)
            --cancelAfter;
        else if (cancelAfter == 0)
            return true;
        return false;
    }
    void Summarize(const std::string& text) override { Note(""), summary.push_back(text); }
    void End() override { Note("end;"); }
    // A non-empty answer is the reason that ends the refusal message; an empty one means that no
    // window holds the file.
    std::string HolderOf(const std::string& path) override
    {
        Note("");
        return path == heldPath ? "it is open in a window" : std::string();
    }

    // Each logged step ends with a semicolon, which lets tests compare whole runs as one string
    // and lets TicksAndDone split the log again.
    std::string log;
    std::string heldPath;
    std::string output;
    std::vector<bool> choice;
    bool askOnce = false; ///< the user asks to be left alone in the first dialog
    bool asked = false;
    std::vector<std::string> told;
    std::vector<std::string> summary;
    int cancelAfter = -1; ///< Cancel is seen from that look on (counted from 0); never when negative
    bool calledFromAnotherThread = false;

private:
    void Note(const std::string& line)
    {
        // Once set, the flag stays set, so a single call from a wrong thread is still seen after
        // the run.
        calledFromAnotherThread = calledFromAnotherThread || std::this_thread::get_id() != m_owner;
        log += line;
    }
    // Taken when the window is made, so the window must be built on the thread that will start the
    // run.
    std::thread::id m_owner = std::this_thread::get_id();
    int m_done = 0;
};

// Inputs are written to m_dir, and many tests send the output there too; tests that count or
// compare output files use a separate folder. Each test gets a fresh fixture, so neither files nor
// log carry over.
class Run : public ::testing::Test {
protected:
    BatchEntry Entry(const std::string& name, const std::string& bytes) const
    {
        return {name, m_dir.Write(name, bytes)};
    }
    // Two events of one 16-bit parameter A with the values 1 and 2, that is 4 bytes of data. As a
    // table this reads "A", "1", "2", one per line.
    static std::string OneDataSet()
    {
        return fcswrite::BuildFile({fcswrite::ListModeDataSet("I", "1,2,3,4", {{"A", 16, "1024"}}, {{1}, {2}})});
    }
    // The same plan is written twice, so both data sets hold equal values; tests tell them apart
    // by file name or report size, not by content.
    static std::string TwoDataSets()
    {
        const auto plan = fcswrite::ListModeDataSet("I", "1,2,3,4", {{"A", 16, "1024"}}, {{1}, {2}});
        return fcswrite::BuildFile({plan, plan});
    }
    // Leaves out the pool and the table options. Tests that need either call RunConversion
    // themselves.
    void RunAll(const std::vector<BatchEntry>& entries) { RunConversion(entries, m_window, m_sink, '.'); }

    TempDir m_dir;
    RecordingSink m_sink;
    FakeWindow m_window;
};

TEST_F(Run, EmptyBatchShowsAndHidesTheProgress)
{
    RunAll({});
    // Begin and End stay paired even with no entry between them, so the progress is hidden again.
    EXPECT_EQ(m_window.log, "begin 0;end;");
}

TEST_F(Run, ConvertsEveryEntryInOrderAndTicksIt)
{
    // The doubled slash at the end checks that an output folder with trailing separators is
    // accepted.
    m_window.output = m_dir.Path().string() + "//";
    RunAll({Entry("one.fcs", OneDataSet()), Entry("two.lmd", TwoDataSets())});
    // A file with one data set goes straight to "set 0" with no question; only the second file,
    // with two, logs "choose 2". Ticks carry the entry's index from 0, while done counts finished
    // entries from 1.
    EXPECT_EQ(m_window.log, "begin 2;file one.fcs;set 0;tick 0;done 1;"
                            "file two.lmd;choose 2;set 0;set 1;tick 1;done 2;end;");
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "one.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / "two.txt"));
}

TEST_F(Run, NoDataSetChosenGivesAnEmptyReport)
{
    m_window.output = m_dir.Path().string();
    // Turning every data set down is not a failure: the report is written empty and the entry is
    // still ticked.
    m_window.choice = {false, false};
    RunAll({Entry("two.lmd", TwoDataSets())});
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "two.txt").string()), "");
    EXPECT_NE(m_window.log.find("tick 0;"), std::string::npos);
}

TEST_F(Run, AFileWithoutTheSignatureIsLeftUntickedTheRunGoesOnAndTheSummaryNamesIt)
{
    m_window.output = m_dir.Path().string();
    RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", OneDataSet()), Entry("c.fcs", "garbage"),
            Entry("d.fcs", OneDataSet()), Entry("e.fcs", OneDataSet())});
    // Entry 2 logs "done 3" with neither a set nor a tick, and the next tick is 3, not 2: ticks
    // follow the place in the batch, not the number of conversions.
    EXPECT_EQ(m_window.log, "begin 5;file a.fcs;set 0;tick 0;done 1;file b.fcs;set 0;tick 1;done 2;"
                            "file c.fcs;done 3;file d.fcs;set 0;tick 3;done 4;file e.fcs;set 0;tick 4;done 5;end;");
    EXPECT_EQ(m_sink.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "c.txt"));
    EXPECT_EQ(m_window.summary,
              std::vector<std::string>{"4 converted, 1 not: c.fcs \u2014 does not look like FCS file!"});
}

TEST_F(Run, TheSummaryNamesTwentyEntriesNotConvertedAndCountsTheRest)
{
    m_window.output = m_dir.Path().string();
    std::vector<BatchEntry> entries;
    // Of the 23 failures bad0 to bad19 are the twenty named ones, which leaves bad20 to bad22 for
    // the "and 3 more" line. The good entry comes last, so it also shows that the run got through
    // them all.
    for (int f = 0; f < 23; ++f)
        entries.push_back(Entry("bad" + std::to_string(f) + ".fcs", "garbage"));
    entries.push_back(Entry("good.fcs", OneDataSet()));
    RunAll(entries);
    ASSERT_EQ(m_window.summary.size(), 1u);
    const std::string& summary = m_window.summary[0];
    // rfind with position 0 can match only at the start, so this is a "starts with" check.
    EXPECT_EQ(summary.rfind("1 converted, 23 not: bad0.fcs \u2014 does not look like FCS file!\n", 0), 0u) << summary;
    EXPECT_NE(summary.find("\nbad19.fcs \u2014 does not look like FCS file!\n\u2026 and 3 more"), std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("bad20.fcs"), std::string::npos) << summary;
}

TEST_F(Run, EveryEntryConvertedGivesNoSummary)
{
    m_window.output = m_dir.Path().string();
    RunAll({Entry("a.fcs", OneDataSet())});
    EXPECT_TRUE(m_window.summary.empty());
}

TEST_F(Run, CancelBetweenEntriesKeepsTheFinishedOnesAndSaysHowManyWereDone)
{
    m_window.output = m_dir.Path().string();
    m_window.cancelAfter = 2; // two looks for the first entry, the third before the second
    RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", "garbage"), Entry("c.fcs", OneDataSet())});
    // The cancel is seen before the second entry starts, so no "file b.fcs" appears, and its
    // garbage is never reported; End is still called.
    EXPECT_EQ(m_window.log, "begin 3;file a.fcs;set 0;tick 0;done 1;end;");
    EXPECT_EQ(m_window.summary, std::vector<std::string>{"Cancelled: 1 of 3 converted"});
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "c.txt"));
}

TEST_F(Run, UnwritableReportIsToldLeftUntickedAndTheRunGoesOn)
{
    // Folders stand where the reports would go, so that neither report can be written.
    m_window.output = m_dir.Path().string();
    // The inner folder keeps a.txt from being empty, so it can neither be opened as a file nor
    // cleared away by a plain remove.
    std::filesystem::create_directories(m_dir.Path() / "a.txt" / "inside");
    std::filesystem::create_directories(m_dir.Path() / "b.txt" / "inside");
    RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 2u);
    // Only the path and the colon are checked, because the reason after them comes from the
    // system.
    EXPECT_NE(m_window.told[0].find((m_dir.Path() / "a.txt").string() + ": "), std::string::npos) << m_window.told[0];
    EXPECT_EQ(m_window.log.find("tick"), std::string::npos);
    // Entries that fail still advance the done count, so the gauge reaches the end of the batch.
    EXPECT_NE(m_window.log.find("done 2;end;"), std::string::npos);
}

TEST_F(Run, AMissingOutputFolderIsCreatedWithItsParents)
{
    struct Case {
        const char* folder;
    };
    // One missing level, two levels with a trailing slash, and two levels with a doubled one.
    for (const Case& c : {Case{"new"}, Case{"outer/inner/"}, Case{"deep/er//"}}) {
        SCOPED_TRACE(c.folder);
        // A new window also resets the log and m_done; with the old count still at 1, the next
        // pass would not log its "done 1".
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
    // In the first case the folder's own name is taken by a file; in the second a file stands
    // where a parent is needed, so nothing below it can be made.
    for (const std::string& folder : {plain, plain + "/sub/deeper"}) {
        SCOPED_TRACE(folder);
        m_window = FakeWindow();
        m_window.output = folder;
        RunAll({Entry("a.fcs", OneDataSet()), Entry("b.fcs", OneDataSet())});
        ASSERT_EQ(m_window.told.size(), 1u);
        EXPECT_EQ(m_window.told[0].rfind("Cannot create folder " + folder + ": ", 0), 0u) << m_window.told[0];
        // No "file" step is logged: the folder is dealt with before the first entry, which is why
        // two entries give one message and not two.
        EXPECT_EQ(m_window.log, "begin 2;end;");
    }
}

TEST_F(Run, AnInputNamedLikeItsReportIsToldLeftUntickedAndKept)
{
    // With input and output in the same folder, the report of data.txt would be data.txt itself
    // and would overwrite the measurement.
    m_window.output = m_dir.Path().string();
    RunAll({Entry("data.txt", OneDataSet()), Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 1u);
    EXPECT_EQ(m_window.told[0], "Cannot create " + (m_dir.Path() / "data.txt").string() + ": it is the input file");
    // Compares the bytes with a newly built file, so even a partly overwritten input would show.
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "data.txt").string()), OneDataSet());
    EXPECT_NE(m_window.log.find("done 1;file b.fcs;set 0;tick 1;"), std::string::npos);
}

TEST_F(Run, TruncatedDataAreToldAndTheRunGoesOn)
{
    m_window.output = m_dir.Path().string();
    std::string cut = OneDataSet();
    // Each event takes 2 bytes, so dropping the last byte leaves 3 of 4: one whole event and half
    // of another, hence "1 of its 2".
    cut.pop_back();
    RunAll({Entry("cut.fcs", cut), Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 1u);
    EXPECT_NE(m_window.told[0].find("holds only 1 of its 2 events"), std::string::npos);
    // Only the steps after the cut file are checked here; whether that file itself is ticked is
    // left open.
    EXPECT_NE(m_window.log.find("done 1;file b.fcs;set 0;tick 1;"), std::string::npos);
}

TEST_F(Run, AFileCutInsideItsSecondTextKeepsTheFirstReportAndIsLeftUnticked)
{
    m_window.output = m_dir.Path().string();
    const std::string whole = TwoDataSets();
    // Searching from 1 steps over the signature at the start of the file and finds the one that
    // opens the second data set.
    const std::size_t second = whole.find("FCS3.", 1);
    // An FCS header fills 58 bytes, so 70 keep it whole and end the file a little further on,
    // before the TEXT it points to is complete.
    const BatchEntry cut = Entry("cut.fcs", whole.substr(0, second + 70));
    RunAll({cut, Entry("b.fcs", OneDataSet())});
    ASSERT_EQ(m_window.told.size(), 1u);
    EXPECT_EQ(m_window.told[0].rfind("File " + cut.path + ": data set 2: its TEXT segment ends at byte ", 0), 0u)
        << m_window.told[0];
    EXPECT_EQ(m_window.log.find("tick 0;"), std::string::npos) << m_window.log;
    EXPECT_NE(m_window.log.find("file b.fcs;set 0;tick 1;"), std::string::npos);
    // The first data set was readable, so its part of the report stays on disk although the entry
    // gets no tick.
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "cut.txt").string()).substr(0, 8), "SAMPLE \"");
}

TEST_F(Run, AnOpenErrorEndsTheRunButStillHidesTheProgress)
{
    m_window.output = m_dir.Path().string();
    // This path is never written, so opening it must fail. Unlike a bad signature, that ends the
    // whole run with an exception.
    const BatchEntry missing{"gone.fcs", (m_dir.Path() / "gone.fcs").string()};
    try {
        RunAll({Entry("a.fcs", OneDataSet()), missing, Entry("c.fcs", OneDataSet())});
        // Reached only if no exception came, which would otherwise let the test pass unnoticed.
        ADD_FAILURE();
    } catch (const OpenError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + missing.path + ": No such file or directory");
    }
    // The expected tail is 18 characters long: 14 for "file gone.fcs;" and 4 for "end;". It shows
    // that End ran while the exception left the run and that c.fcs was never begun.
    EXPECT_EQ(m_window.log.substr(m_window.log.size() - 18), "file gone.fcs;end;");
}

TEST_F(Run, AFileAWindowHoldsIsRefusedWhileOtherReadersAreNoHindrance)
{
    const BatchEntry entry = Entry("held.fcs", OneDataSet());
    RecordingSink sink;
    // This reader lives until the test ends, so the file is open during both runs and only
    // heldPath differs between them.
    const TFCStream reader(entry.path, sink); // another reader of the file, as a second run has
    m_window.heldPath = entry.path;
    try {
        RunAll({entry});
        ADD_FAILURE() << "converted a file a window holds";
    } catch (const FileInUseError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + entry.path + ": it is open in a window");
    }
    EXPECT_EQ(m_window.log, "begin 1;file held.fcs;end;");

    m_window.heldPath.clear();
    // Only the log needs clearing: the refused run logged no done step, so m_done is still 0 and
    // "done 1" will show.
    m_window.log.clear();
    RunAll({entry});
    EXPECT_EQ(m_window.log, "begin 1;file held.fcs;set 0;tick 0;done 1;end;") << "converted beside the other reader";
}

/// A file of one data set of eight 16-bit parameters, events long, made without a row per
/// event: large files made quickly.
std::string WideFile(int64_t events)
{
    std::vector<fcswrite::Parameter> parameters;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"})
        parameters.push_back({name, 16, "1024"});
    // One row is enough to get a complete set of keywords; the data and the event count are
    // replaced below.
    fcswrite::DataSetPlan plan =
        fcswrite::ListModeDataSet("I", "1,2,3,4", parameters, {std::vector<double>(parameters.size(), 0)});
    // Eight parameters of 2 bytes make 16 bytes per event, so 5,000 events take 80,000 bytes.
    plan.data.resize(static_cast<std::size_t>(events) * 16);
    // As 7 does not divide 16, neighbouring events get different bytes; the pattern of an event
    // returns after seven events.
    for (std::size_t i = 0; i < plan.data.size(); ++i)
        plan.data[i] = static_cast<char>(i % 7);
    // $TOT still speaks of the single row and must match the enlarged data, or the file would
    // state one event.
    for (auto& [keyword, text] : plan.keywords)
        if (keyword == "$TOT")
            text = std::to_string(events);
    return fcswrite::BuildFile({plan});
}

/// A list-mode file of one data set per entry of events, its values starting at first.
std::string ListFile(std::initializer_list<int> events, int first)
{
    std::vector<fcswrite::DataSetPlan> sets;
    for (int count : events) {
        std::vector<std::vector<double>> rows;
        // Both columns stay below 1000 and so within the range of 1024. With first at 999 and
        // three events the rows are 999 and 997, 0 and 4, 1 and 11. A count of 0 gives a data set
        // without events.
        for (int e = 0; e < count; ++e)
            rows.push_back({double((first + e) % 1000), double((first * 3 + e * 7) % 1000)});
        sets.push_back(fcswrite::ListModeDataSet("I", "1,2,3,4", {{"A", 16, "1024"}, {"B", 16, "1024"}}, rows));
        // Shifts the start for the next data set, so that a mix-up of data sets within one file
        // changes the report.
        first += 17;
    }
    return fcswrite::BuildFile(sets);
}

/// The ticks and files-gauge steps of a log, in their order.
std::string TicksAndDone(const std::string& log)
{
    std::string kept;
    // Steps from semicolon to semicolon and keeps each step with its own: "set 0;tick 0;done
    // 1;end;" gives "tick 0;done 1;". Text after the last semicolon is dropped.
    for (std::size_t at = 0, end; (end = log.find(';', at)) != std::string::npos; at = end + 1) {
        const std::string step = log.substr(at, end + 1 - at);
        if (step.rfind("tick ", 0) == 0 || step.rfind("done ", 0) == 0)
            kept += step;
    }
    return kept;
}

TEST_F(Run, ThePoolsThreadsWriteTheReportsOfOneThreadAndTheRunKeepsBatchOrder)
{
    struct Case {
        const char* name;
        int threads;
    };
    const Case cases[] = {{"no threads", 0}, {"one thread", 1}, {"three threads", 3}, {"eight threads", 8}};
    // Small and large files, several data sets, and two captions of one report from two
    // folders, which write their whole names.
    std::vector<BatchEntry> entries;
    // Files 0, 3, 6 and 9 get 40,000 events and the others 3 + f, so small files can finish before
    // a large one that stands ahead of them. The second data set has 2 events in files 1, 5 and 9
    // and none elsewhere.
    for (int f = 0; f < 12; ++f) {
        const std::string name = "f" + std::to_string(f) + ".fcs";
        entries.push_back(Entry(name, ListFile({f % 3 == 0 ? 40000 : 3 + f, f % 4 == 1 ? 2 : 0}, f * 5)));
    }
    // One file under two names: the second may be opened only once the first is closed.
    std::filesystem::create_symlink(entries[4].path, m_dir.Path() / "link.fcs");
    entries.push_back({"link.fcs", (m_dir.Path() / "link.fcs").string()});
    std::filesystem::create_directories(m_dir.Path() / "again");
    // Shares the stem f0 with the first entry, so both cannot be written as f0.txt; the report
    // becomes f0.lmd.txt.
    entries.push_back({"f0.lmd", m_dir.Write("again/f0.lmd", ListFile({3}, 999))});
    TempDir serial;
    m_window.output = serial.Path().string();
    // The run without a pool gives the reference reports and log for all the cases below.
    RunAll(entries);
    const std::string serialLog = m_window.log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        FakeWindow window;
        window.output = out.Path().string();
        WorkPool pool(c.threads);
        RunConversion(entries, window, m_sink, '.', &pool);
        EXPECT_FALSE(window.calledFromAnotherThread);
        // Goes by the files of the reference run, so each of its reports must have a twin with the
        // same bytes.
        for (const auto& written : std::filesystem::directory_iterator(serial.Path()))
            EXPECT_EQ(TempDir::Read((out.Path() / written.path().filename()).string()),
                      TempDir::Read(written.path().string()))
                << written.path().filename();
        EXPECT_TRUE(std::filesystem::exists(out.Path() / "f0.lmd.txt"));
        // Compares ticks and done steps alone, which leaves the run free to place its file, choose
        // and set steps differently when threads write.
        EXPECT_EQ(TicksAndDone(window.log), TicksAndDone(serialLog));
        EXPECT_EQ(window.log.substr(window.log.size() - 4), "end;");
    }
    // Twelve files, the link and f0.lmd make 14 entries, so the last index is 13. This also guards
    // the comparison above against two equally incomplete logs.
    EXPECT_NE(serialLog.find("tick 13;done 14;end;"), std::string::npos);
}

TEST_F(Run, AfterDontAskInTheDialogTheLaterFilesAreWrittenWholeWithAnyThreads)
{
    std::vector<BatchEntry> entries;
    for (const char* name : {"a.fcs", "b.fcs", "c.fcs", "d.fcs", "e.fcs", "f.fcs"})
        entries.push_back(Entry(name, name[0] == 'c' ? OneDataSet() : TwoDataSets()));
    struct Case {
        const char* name;
        int threads;
    };
    for (const Case& c : {Case{"no threads", 0}, Case{"one thread", 1}, Case{"four threads", 4}}) {
        SCOPED_TRACE(c.name);
        TempDir out;
        FakeWindow window;
        window.output = out.Path().string();
        window.askOnce = true;
        window.choice = {false, true}; // the first file: only its second data set
        WorkPool pool(c.threads);
        RunConversion(entries, window, m_sink, '.', &pool);
        // The first and the last match are the same place, so the question was not put twice.
        EXPECT_EQ(window.log.find("choose"), window.log.rfind("choose")) << window.log;
        const std::string whole = TempDir::Read((out.Path() / "b.txt").string());
        // b.txt holds both data sets and a.txt only one of the two equal ones, so b.txt must be
        // longer. It then serves as the model for the later files; c.txt is left out because its
        // file has a single data set.
        EXPECT_GT(whole.size(), TempDir::Read((out.Path() / "a.txt").string()).size());
        for (const char* report : {"d.txt", "e.txt", "f.txt"})
            EXPECT_EQ(TempDir::Read((out.Path() / report).string()), whole) << report;
        EXPECT_NE(window.log.find("tick 5;done 6;"), std::string::npos) << window.log;
    }
}

TEST_F(Run, WithThreadsAFileWithoutTheSignatureIsSkippedWhereTheBatchSays)
{
    m_window.output = m_dir.Path().string();
    std::vector<BatchEntry> entries;
    for (const char* name : {"a.fcs", "b.fcs", "c.fcs", "d.fcs", "e.fcs", "f.fcs"})
        entries.push_back(Entry(name, name[0] == 'c' ? std::string("garbage") : ListFile({20000}, name[0])));
    WorkPool pool(4);
    RunConversion(entries, m_window, m_sink, '.', &pool);
    EXPECT_EQ(m_sink.messages.size(), 1u);
    EXPECT_NE(m_window.log.find("tick 0;done 1;"), std::string::npos) << m_window.log;
    EXPECT_NE(m_window.log.find("tick 1;done 2;"), std::string::npos) << m_window.log;
    // Entry 2 is the garbage file: its done step must come, but a tick for it must not, even
    // though later entries may be written before it is reached.
    EXPECT_EQ(m_window.log.find("tick 2"), std::string::npos) << m_window.log;
    EXPECT_NE(m_window.log.find("done 3;"), std::string::npos) << m_window.log;
    EXPECT_NE(m_window.log.find("tick 5;done 6;end;"), std::string::npos) << m_window.log;
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "c.txt"));
    for (const char* report : {"b.txt", "d.txt", "e.txt", "f.txt"})
        EXPECT_TRUE(std::filesystem::exists(m_dir.Path() / report)) << report;
    EXPECT_EQ(m_window.summary,
              std::vector<std::string>{"5 converted, 1 not: c.fcs \u2014 does not look like FCS file!"});
    EXPECT_FALSE(m_window.calledFromAnotherThread);
}

TEST_F(Run, CancelWhileTheRunsOwnThreadWritesAbandonsTheReport)
{
    // Apart from the inputs in m_dir, so that an empty folder really means that the run left
    // nothing behind.
    const TempDir out;
    m_window.output = out.Path().string();
    m_window.cancelAfter = 2; // two looks before the report, the third at its 1,024th event
    // More than 1,024 events are needed for a look to fall inside the report. A two-event file
    // would be finished first, and the cancel would be seen only before the next entry.
    RunAll({Entry("a.fcs", WideFile(5000)), Entry("b.fcs", OneDataSet())});
    EXPECT_EQ(m_window.log.find("tick"), std::string::npos) << m_window.log;
    EXPECT_TRUE(std::filesystem::is_empty(out.Path())) << "no partial report, no temporary";
    EXPECT_EQ(m_window.summary, std::vector<std::string>{"Cancelled: 0 of 2 converted"});
}

TEST_F(Run, WithThreadsCancelAbandonsTheReportsUnderWayAndLeavesNoFileOfThem)
{
    const TempDir out;
    m_window.output = out.Path().string();
    m_window.cancelAfter = 0; // at the run's first look, while the workers write
    std::vector<BatchEntry> entries;
    // 16 million bytes of data per file keep the workers busy long enough for the cancel to meet
    // reports still being written.
    const std::string wide = WideFile(1'000'000);
    for (const char* name : {"a.fcs", "b.fcs", "c.fcs", "d.fcs"})
        entries.push_back(Entry(name, wide));
    WorkPool pool(4);
    RunConversion(entries, m_window, m_sink, '.', &pool);
    int ticked = 0;
    for (const char* name : {"a", "b", "c", "d"}) {
        const bool tick = m_window.log.find("tick " + std::to_string(name[0] - 'a') + ";") != std::string::npos;
        ticked += tick ? 1 : 0;
        // How many reports finish before the cancel depends on timing, so no fixed number is
        // expected. What must hold for each entry is that its report exists exactly when it was
        // ticked.
        EXPECT_EQ(std::filesystem::exists(out.Path() / (std::string(name) + ".txt")), tick) << name;
    }
    EXPECT_LT(ticked, 4);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out.Path()))
        ++files;
    // With one file per tick and no more, a leftover temporary of any name would raise the count.
    EXPECT_EQ(files, static_cast<std::size_t>(ticked)) << "no temporary left";
    EXPECT_EQ(m_window.summary, std::vector<std::string>{"Cancelled: " + std::to_string(ticked) + " of 4 converted"});
    EXPECT_FALSE(m_window.calledFromAnotherThread);
}

/// A file of one list-mode data set of two parameters, with the spillover keyword given
/// (none when empty).
std::string CompensableFile(const std::string& spillover)
{
    auto plan = fcswrite::ListModeDataSet("I", "1,2,3,4", {{"FL1", 16, "1024"}, {"FL2", 16, "1024"}}, {{10, 20}});
    if (!spillover.empty())
        plan.keywords.push_back({"$SPILLOVER", spillover});
    return fcswrite::BuildFile({plan});
}

TEST_F(Run, TablesTakeThePlaceOfTheReportsAndAnUncompensableFileIsToldAndTheRunGoesOn)
{
    struct Case {
        const char* name;
        int threads;
    };
    for (const Case& c : {Case{"no threads", 0}, Case{"three threads", 3}}) {
        SCOPED_TRACE(c.name);
        TempDir out;
        FakeWindow window;
        window.output = out.Path().string();
        window.choice = {false, true};
        WorkPool pool(c.threads);
        TableOptions tables;
        tables.format = TableFormat::Csv;
        tables.scaleValues = true;
        tables.compensate = true;
        // Neither none.fcs nor the chosen data set of two.lmd has a matrix.
        const std::string matrix = "2,FL1,FL2,1,0,0,1";
        RunConversion({Entry("a.fcs", CompensableFile(matrix)), Entry("none.fcs", CompensableFile("")),
                       Entry("two.lmd", TwoDataSets()), Entry("d.fcs", CompensableFile(matrix))},
                      window, m_sink, '.', &pool, tables);
        EXPECT_EQ(TempDir::Read((out.Path() / "a.csv").string()), "Comp-FL1,Comp-FL2\n10,20\n");
        EXPECT_EQ(TempDir::Read((out.Path() / "d.csv").string()), "Comp-FL1,Comp-FL2\n10,20\n");
        ASSERT_EQ(window.told.size(), 2u);
        EXPECT_NE(window.told[0].find("none.fcs"), std::string::npos) << window.told[0];
        EXPECT_NE(window.told[0].find("$SPILLOVER"), std::string::npos) << window.told[0];
        EXPECT_NE(window.told[1].find("two.lmd"), std::string::npos) << window.told[1];
        // Covers the text reports, which tables replace, as well as the tables of the two entries
        // that could not be compensated.
        for (const char* absent : {"a.txt", "none.csv", "two-1.csv", "two-2.csv", "d.txt"})
            EXPECT_FALSE(std::filesystem::exists(out.Path() / absent)) << absent;
        // Entries 1 and 2 count as done without a tick, and the messages above came in that same
        // order, with threads or without.
        EXPECT_EQ(TicksAndDone(window.log), "tick 0;done 1;done 2;done 3;tick 3;done 4;");
    }
}

TEST_F(Run, TablesOfAChosenDataSetAreNumberedAsTheFileCountsThem)
{
    m_window.output = m_dir.Path().string();
    m_window.choice = {false, true};
    TableOptions tables;
    tables.format = TableFormat::Tsv;
    RunConversion({Entry("two.lmd", TwoDataSets()), Entry("one.fcs", OneDataSet())}, m_window, m_sink, '.', nullptr,
                  tables);
    // The 2 is the data set's place in the file, not its place among the chosen ones, which would
    // be 1. A file with a single data set gets no number at all.
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "two-2.tsv").string()), "A\n1\n2\n");
    EXPECT_EQ(TempDir::Read((m_dir.Path() / "one.tsv").string()), "A\n1\n2\n");
    for (const char* absent : {"two-1.tsv", "two.tsv", "two.txt", "one.txt"})
        EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / absent)) << absent;
    EXPECT_EQ(TicksAndDone(m_window.log), "tick 0;done 1;tick 1;done 2;");
}

TEST_F(Run, TablesThatWouldShareANameAreNamedAfterTheWholeFileNamesWithANote)
{
    // x.fcs's second table would be x-2.csv, the one table of x-2.fcs.
    const std::vector<BatchEntry> entries = {Entry("x.fcs", TwoDataSets()), Entry("x-2.fcs", OneDataSet())};
    for (const int threads : {0, 3}) {
        SCOPED_TRACE(threads);
        TempDir out;
        FakeWindow window;
        window.output = out.Path().string();
        window.choice = {true, true};
        // A sink for each pass, so that the count of messages below does not include those of the
        // pass before.
        RecordingSink sink;
        WorkPool pool(threads);
        TableOptions tables;
        tables.format = TableFormat::Csv;
        RunConversion(entries, window, sink, '.', &pool, tables);
        // Keeping the extension separates the names: x.fcs gives x.fcs-1 and x.fcs-2, while
        // x-2.fcs gives x-2.fcs. The rule applies to both files, not only to the one that comes
        // second.
        for (const char* written : {"x.fcs-1.csv", "x.fcs-2.csv", "x-2.fcs.csv"})
            EXPECT_EQ(TempDir::Read((out.Path() / written).string()), "A\n1\n2\n") << written;
        EXPECT_FALSE(std::filesystem::exists(out.Path() / "x-2.csv"));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_NE(sink.messages[0].find("would write tables of the same names"), std::string::npos) << sink.messages[0];
        EXPECT_EQ(TicksAndDone(window.log), "tick 0;done 1;tick 1;done 2;");
    }
}

} // namespace
} // namespace vembra
