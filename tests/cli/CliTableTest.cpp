// vembra-ascii tables end to end: file names per data set, standard output, refusals.
#include "AsciiRun.h"
#include "fcswrite/FcsWriter.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vembra {
namespace {

using test::RunAscii;
using test::RunResult;
using test::TempDir;

// Runs vembra-ascii on small generated FCS files and checks the exit status, the messages and the
// names and contents of the tables it leaves. Input writes a file into the test's own temporary
// folder, RunAscii converts it, and Out gives the path where a table is expected. The X values
// tell which file and data set a table came from. Loops over cases reuse one fixture, so they
// clear the output folder before a run where leftovers could mislead.
class CliTable : public ::testing::Test {
protected:
    /// A file of dataSets data sets, of one event each whose X is first, first + 1, ...
    std::string Input(const std::string& name, int dataSets, double first = 1) const
    {
        std::vector<fcswrite::DataSetPlan> plans;
        // With dataSets 3 and first 10, the events are (10,2), (11,2) and (12,2).
        for (int q = 0; q < dataSets; ++q)
            plans.push_back(fcswrite::ListModeDataSet("I", "1,2", {{"X"}, {"Y"}}, {{first + q, 2}}));
        return m_dir.Write(name, fcswrite::BuildFile(plans));
    }
    std::string Out(const std::string& name) const { return (m_dir.Path() / "out" / name).string(); }
    std::string OutArg() const { return "-q -o " + (m_dir.Path() / "out").string(); }
    TempDir m_dir;
};

TEST_F(CliTable, OneFilePerChosenDataSetNamedAsDataSetsAreCounted)
{
    const std::string one = Input("one.fcs", 1);
    const std::string three = Input("three.fcs", 3);
    ASSERT_EQ(RunAscii(OutArg() + " --format csv -d all " + one, m_dir).status, 0);
    // The suffix is the data set's number in the file, not its place among the chosen ones: the
    // second table is three-3, with X 3.
    ASSERT_EQ(RunAscii(OutArg() + " --format tsv -d 1,3 " + three, m_dir).status, 0);
    EXPECT_EQ(TempDir::Read(Out("one.csv")), "X,Y\n1,2\n");
    EXPECT_EQ(TempDir::Read(Out("three-1.tsv")), "X\tY\n1\t2\n");
    EXPECT_EQ(TempDir::Read(Out("three-3.tsv")), "X\tY\n3\t2\n");
    EXPECT_FALSE(std::filesystem::exists(Out("three-2.tsv")));
    EXPECT_FALSE(std::filesystem::exists(Out("one.txt")));
}

TEST_F(CliTable, StandardOutputTakesOneTableAndTheCommaLocaleSeparatesBySemicolons)
{
    const std::string three = Input("three.fcs", 3);
    // A decimal comma would be mistaken for a comma between fields, hence the semicolons.
    const RunResult r = RunAscii("--format csv --decimal-separator , --stdout -d 2 " + three, m_dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "X;Y\n2;2\n");
    // That three tables would share the stream shows only once the file is read, hence status 1;
    // -d 1,2 below shows it in the options, hence status 2.
    const RunResult many = RunAscii("--format csv --stdout " + three, m_dir);
    EXPECT_EQ(many.status, 1);
    EXPECT_NE(many.err.find("choose one with -d"), std::string::npos) << many.err;
    const RunResult listed = RunAscii("--format csv --stdout -d 1,2 " + three, m_dir);
    EXPECT_EQ(listed.status, 2);
    EXPECT_NE(listed.err.find("--stdout"), std::string::npos) << listed.err;
}

TEST_F(CliTable, CompensationWithoutAMatrixWritesNoTable)
{
    const std::string one = Input("one.fcs", 1);
    const RunResult r = RunAscii(OutArg() + " --format csv --compensate " + one, m_dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("$SPILLOVER"), std::string::npos) << r.err;
    // A failed compensation must not leave an uncompensated table behind.
    EXPECT_FALSE(std::filesystem::exists(Out("one.csv")));
}

TEST_F(CliTable, NamesThatNumberedTablesWouldShareWriteWholeFileNames)
{
    struct Case {
        std::string format;
        std::vector<std::pair<std::string, int>> inputs; // name, data sets
        std::vector<std::string> written;
        std::vector<std::string> absent;
        std::string note; // empty: no note
    };
    const std::string renamed = "would write tables of the same names; each names its tables after its whole "
                                "file name instead: ";
    // Whether names clash is judged from the file names, not the data-set counts: x.fcs holds one
    // data set, yet x-12.fcs makes both use whole names, since x could number a table x-12. In
    // x-02 and x- the part after the dash is not a number as data sets are counted, so plain names
    // stay. Reports hold a whole file and carry no number, so x-2.txt and x.txt do not meet.
    const std::vector<Case> cases{
        {"tsv",
         {{"x.fcs", 1}, {"x-12.fcs", 1}, {"x-3.lmd", 2}},
         {"x.fcs.tsv", "x-12.fcs.tsv", "x-3.lmd-1.tsv", "x-3.lmd-2.tsv"},
         {"x.tsv", "x-12.tsv"},
         renamed + "x.fcs, x-12.fcs and x-3.lmd"},
        {"csv", {{"a.fcs", 1}, {"a.lmd", 1}}, {"a.fcs.csv", "a.lmd.csv"}, {"a.csv"}, renamed + "a.fcs and a.lmd"},
        {"csv", {{"x-02.fcs", 1}, {"x-.fcs", 1}, {"x.fcs", 1}}, {"x-02.csv", "x-.csv", "x.csv"}, {}, ""},
        {"report", {{"x-2.fcs", 1}, {"x.fcs", 3}}, {"x-2.txt", "x.txt"}, {"x.fcs.txt"}, ""},
        {"csv",
         {{"x-2.fcs", 1}, {"x.fcs", 3}},
         {"x-2.fcs.csv", "x.fcs-1.csv", "x.fcs-2.csv", "x.fcs-3.csv"},
         {"x-2.csv", "x-1.csv"},
         renamed + "x-2.fcs and x.fcs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " " + c.inputs.front().first);
        // A table left by the case before could pass for one written now.
        std::filesystem::remove_all(m_dir.Path() / "out");
        std::string files;
        for (const auto& [name, dataSets] : c.inputs)
            files.append(" ").append(Input(name, dataSets));
        const RunResult r = RunAscii(OutArg() + " --format " + c.format + files, m_dir);
        // Renaming is no failure, and its note is told even under -q.
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& name : c.written)
            EXPECT_TRUE(std::filesystem::exists(Out(name))) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(std::filesystem::exists(Out(name))) << name;
        if (c.note.empty())
            EXPECT_EQ(r.err.find("note:"), std::string::npos) << r.err;
        else
            EXPECT_NE(r.err.find(c.note), std::string::npos) << r.err;
    }
    // The last run's tables each hold their own file's data: x-2.fcs's is not overwritten.
    EXPECT_EQ(TempDir::Read(Out("x-2.fcs.csv")), "X,Y\n1,2\n");
}

TEST_F(CliTable, NoTableOverwritesAnotherWhenWholeFileNamesMeetOtherNames)
{
    struct File {
        std::string name;
        int dataSets;
        int first; ///< X of its first data set's event
    };
    struct Case {
        std::string label;
        std::vector<File> inputs;
        int status;
        std::vector<std::pair<std::string, int>> tables; ///< every table written, with its X
        std::string told;                                ///< part of standard error; empty: anything
    };
    std::filesystem::create_directories(m_dir.Path() / "d1");
    std::filesystem::create_directories(m_dir.Path() / "d2");
    const std::string out = (m_dir.Path() / "out").string();
    // Renaming can cause a new clash: x.fcs moves to x.fcs-1.csv, the plain name of x.fcs-1.fcs,
    // which must then move to x.fcs-1.fcs.csv. Names without an extension have no longer form, so
    // the input given first keeps its tables and the later one is refused whole: in the last case
    // not even x-1.csv is written. Tables are listed sorted by name, as the comparison below
    // needs.
    const std::vector<Case> cases{
        {"x.fcs renamed for x-2.fcs meets x.fcs-1.fcs",
         {{"x.fcs", 2, 10}, {"x-2.fcs", 1, 20}, {"x.fcs-1.fcs", 1, 30}},
         0,
         {{"x-2.fcs.csv", 20}, {"x.fcs-1.csv", 10}, {"x.fcs-1.fcs.csv", 30}, {"x.fcs-2.csv", 11}},
         "3 converted, 0 skipped, 0 failed"},
        {"a.fcs renamed for a.lmd meets a.fcs.fcs",
         {{"a.fcs.fcs", 1, 30}, {"a.fcs", 1, 10}, {"a.lmd", 1, 20}},
         0,
         {{"a.fcs.csv", 10}, {"a.fcs.fcs.csv", 30}, {"a.lmd.csv", 20}},
         "3 converted, 0 skipped, 0 failed"},
        {"x and x-2 have no other names",
         {{"d1/x", 2, 10}, {"d2/x-2", 1, 20}},
         1,
         {{"x-1.csv", 10}, {"x-2.csv", 11}},
         "d2/x-2: not converted: its tables would share the name " + (m_dir.Path() / "out" / "x-2.csv").string() +
             " with those of "},
        {"x-2 first", {{"d2/x-2", 1, 20}, {"d1/x", 2, 10}}, 1, {{"x-2.csv", 20}}, "d1/x: not converted: its tables"},
    };
    // The outcome follows the order of the inputs, not which worker finishes first.
    for (const Case& c : cases)
        for (const char* jobs : {"1", "4"}) {
            SCOPED_TRACE(c.label + ", -j " + jobs);
            std::filesystem::remove_all(out);
            std::string files;
            for (const File& file : c.inputs)
                files.append(" ").append(Input(file.name, file.dataSets, file.first));
            // OutArg is not used here because its -q conflicts with -v, which the expected summary
            // line needs.
            const RunResult r = RunAscii("-v --format csv -j " + std::string(jobs) + " -o " + out + files, m_dir);
            EXPECT_EQ(r.status, c.status) << r.err;
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            std::vector<std::pair<std::string, int>> tables;
            for (const auto& entry : std::filesystem::directory_iterator(out)) {
                const std::string table = TempDir::Read(entry.path().string());
                // Skips the header line and reads up to the comma: "X,Y\n10,2\n" gives 10.
                tables.emplace_back(entry.path().filename().string(), std::stoi(table.substr(table.find('\n') + 1)));
            }
            // A directory iterator has no defined order. Comparing the whole list also catches a
            // table nobody expected.
            std::sort(tables.begin(), tables.end());
            EXPECT_EQ(tables, c.tables);
        }
}

TEST_F(CliTable, OptionsOfTablesAreRefusedForAReport)
{
    const std::string one = Input("one.fcs", 1);
    struct Case {
        std::string options;
        std::string option;
    };
    // Without --format the output is a report, so the first four are refused just like the last,
    // which asks for it.
    for (const Case& c :
         {Case{"--labels", "--labels"}, Case{"--values scale", "--values"}, Case{"--values channel", "--values"},
          Case{"--compensate", "--compensate"}, Case{"--format report --labels", "--labels"}}) {
        SCOPED_TRACE(c.options);
        const RunResult r = RunAscii(OutArg() + " " + c.options + " " + one, m_dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("needs --format csv or tsv"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(Out("one.txt")));
    }
}

} // namespace
} // namespace vembra
