// A data file rewritten while its report is written: the conversion fails, and the report
// (or table) written before stays as it was. The gauge rewrites the file mid-report.
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/WorkPool.h"
#include "report/table/FileTables.h"
#include "run/ConversionRun.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vembra {
namespace {

namespace fs = std::filesystem;
using test::RecordingSink;
using test::TempDir;

/// A list-mode file of events events of two 32-bit floats, first values from first on.
std::string ListFile(int events, double first)
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({first + e, e * 0.25});
    return fcswrite::BuildFile(
        {fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}, {"B", 32, "1024"}}, rows)});
}

/// Events of the input: enough for several blocks of the pipeline.
constexpr int kEvents = 30000;

/// How the file is rewritten.
enum class Rewrite {
    OtherSize,         ///< other content of another size
    SameSizeOlderTime, ///< other content of the same size, its modification time set back
};

/// A gauge that rewrites path once the report has written at events.
class RewritingGauge : public EventGauge {
public:
    RewritingGauge(std::string path, int64_t at, Rewrite how) : m_path(std::move(path)), m_at(at), m_how(how) {}
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t position) override
    {
        if (position != m_at || m_done)
            return;
        m_done = true;
        const auto time = fs::last_write_time(m_path);
        const std::string bytes = TempDir::Read(m_path);
        const std::string other = ListFile(m_how == Rewrite::OtherSize ? kEvents + 1000 : kEvents, 99.0);
        ASSERT_EQ(m_how == Rewrite::OtherSize, other.size() != bytes.size());
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << other;
        if (m_how == Rewrite::SameSizeOlderTime)
            fs::last_write_time(m_path, time - std::chrono::hours(1));
    }
    bool Done() const { return m_done; }

private:
    const std::string m_path;
    const int64_t m_at;
    const Rewrite m_how;
    bool m_done = false;
};

class ChangedFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_input = m_dir.Write("in.fcs", ListFile(kEvents, 0.5));
        m_report = (m_dir.Path() / "in.txt").string();
    }
    /// The names in the folder.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Message() const { return "File " + m_input + " changed while it was read"; }

    TempDir m_dir;
    RecordingSink m_sink;
    std::string m_input;
    std::string m_report;
};

TEST_F(ChangedFile, ReportsAndTablesFailAndTheEarlierOnesAreKept)
{
    struct Case {
        const char* name;
        TableFormat format;
        const char* output;
        int threads; ///< 0: the one-thread writer
        Rewrite how;
    } cases[] = {
        {"report, other size", TableFormat::Report, "in.txt", 0, Rewrite::OtherSize},
        {"report, same size, older time", TableFormat::Report, "in.txt", 0, Rewrite::SameSizeOlderTime},
        {"report, pipelined", TableFormat::Report, "in.txt", 4, Rewrite::OtherSize},
        {"table", TableFormat::Csv, "in.csv", 0, Rewrite::OtherSize},
        {"table, same size, older time", TableFormat::Csv, "in.csv", 0, Rewrite::SameSizeOlderTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string earlier = m_dir.Write(c.output, "the earlier report\n");
        m_input = m_dir.Write("in.fcs", ListFile(kEvents, 0.5));
        WorkPool pool(c.threads);
        while (c.threads > 0 && pool.AllBusy()) // the blocks go to the pool only once it waits for work
            std::this_thread::yield();
        TFCStream stream(m_input, m_sink);
        RewritingGauge gauge(m_input, kEvents / 2, c.how);
        TableOptions tables;
        tables.format = c.format;
        try {
            WriteOutputFiles(m_report, stream, {true}, gauge, '.', tables, {}, c.threads ? &pool : nullptr);
            ADD_FAILURE() << "no error";
        } catch (const FileChangedError& e) {
            EXPECT_EQ(e.what(), Message());
        }
        EXPECT_TRUE(gauge.Done());
        EXPECT_EQ(TempDir::Read(earlier), "the earlier report\n");
        std::vector<std::string> kept{"in.fcs", c.output};
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(Names(), kept) << "no temporary left";
        fs::remove(earlier);
    }
}

TEST_F(ChangedFile, AnUnchangedFileIsConvertedAlthoughTheGaugeRanThrough)
{
    TFCStream stream(m_input, m_sink);
    RewritingGauge never(m_input, -1, Rewrite::OtherSize);
    WriteOutputFiles(m_report, stream, {true}, never, '.', {});
    EXPECT_FALSE(TempDir::Read(m_report).empty());
}

/// The windows' run as far as this test needs it: its gauge rewrites the file, its
/// message box and ticks are recorded.
class RewritingWindow : public RunWindow {
public:
    RewritingWindow(const std::string& input, std::string output)
        : m_gauge(input, kEvents / 2, Rewrite::OtherSize), m_output(std::move(output))
    {
    }
    void Begin(int, int64_t) override {}
    void FileStarting(int, const std::string&) override {}
    bool AsksForDataSets() override { return false; }
    std::vector<bool> ChooseDataSets(const std::string&, int count) override
    {
        return std::vector<bool>(static_cast<std::size_t>(count), true);
    }
    std::string OutputFolder() override { return m_output; }
    void DataSetStarting(int) override {}
    EventGauge& Events() override { return m_gauge; }
    void Converted(int p) override { ticked.push_back(p); }
    void BatchDone(int, int64_t) override {}
    void Tell(const std::string& message) override { told.push_back(message); }
    void KeepAlive() override {}
    void End() override {}

    std::vector<int> ticked;
    std::vector<std::string> told;

private:
    RewritingGauge m_gauge;
    const std::string m_output;
};

TEST_F(ChangedFile, TheWindowsRunTellsItLeavesTheEntryUntickedAndGoesOn)
{
    const std::string earlier = m_dir.Write("in.txt", "the earlier report\n");
    const std::string other = m_dir.Write("other.fcs", ListFile(10, 0.5));
    RewritingWindow window(m_input, m_dir.Path().string());
    // Without a pool the run writes on its own thread, through the window's gauge.
    RunConversion({{"in.fcs", m_input}, {"other.fcs", other}}, window, m_sink, '.');
    EXPECT_EQ(window.told, std::vector<std::string>{Message()});
    EXPECT_EQ(window.ticked, std::vector<int>{1});
    EXPECT_EQ(TempDir::Read(earlier), "the earlier report\n");
    EXPECT_FALSE(TempDir::Read((m_dir.Path() / "other.txt").string()).empty());
}

} // namespace
} // namespace vembra
