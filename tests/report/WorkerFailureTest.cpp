// A failure on any thread of a conversion (decoding, formatting, writing, a whole-file task)
// reaches the caller as the error the one-thread path gives, and every thread ends.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/EventLines.h"
#include "report/output/EventPipeline.h"
#include "report/output/ListBody.h"
#include "report/output/WorkPool.h"
#include "report/text/DataSetReport.h"
#include "report/text/FileReport.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <new>
#include <thread>

namespace vembra {
namespace {

using test::RecordingSink;
using test::TempDir;

/// What an injected failure throws.
enum class Throw { Format, OutOfMemory };

[[noreturn]] void ThrowAs(Throw kind)
{
    if (kind == Throw::OutOfMemory)
        throw std::bad_alloc();
    throw FormatError("injected failure");
}

/// The text an injected failure carries.
std::string MessageOf(Throw kind)
{
    return kind == Throw::OutOfMemory ? std::bad_alloc().what() : "injected failure";
}

/// Reads as the system does; once armed, until after bytes more have arrived, then every
/// read throws.
class FailingRead : public PositionedRead {
public:
    FailingRead(int64_t after, Throw kind) : m_after(after), m_kind(kind) {}
    /// Starts counting (the reader has opened the file and read its TEXT).
    void Arm()
    {
        m_armed = true;
        m_delivered = 0;
    }
    int64_t ReadAt(FileHandle fd, unsigned char* into, int64_t count, int64_t offset) override
    {
        if (m_armed && m_delivered >= m_after)
            ThrowAs(m_kind);
        const int64_t got = SystemRead().ReadAt(fd, into, count, offset);
        m_delivered += got;
        return got;
    }

private:
    const int64_t m_after;
    const Throw m_kind;
    bool m_armed = false;
    int64_t m_delivered = 0;
};

/// Keeps the bytes it is given until limit of them have arrived; then fails as a full disk.
class FailingOutput : public ReportOutput {
public:
    explicit FailingOutput(std::size_t limit) : ReportOutput(4096), m_limit(limit) {}
    std::string text;

protected:
    void Deliver(const char* data, std::size_t size) override
    {
        if (text.size() + size > m_limit)
            throw WriteError("Cannot write report.txt: No space left on device");
        text.append(data, size);
    }

private:
    const std::size_t m_limit;
};

/// A list-mode file of four 32-bit floats an event, distinct values throughout.
std::string ListFile(int events)
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({e + 0.5, e * 3.25, -e - 1.0, e / 7.0});
    return fcswrite::BuildFile({fcswrite::ListModeDataSet(
        "F", "1,2,3,4", {{"A", 32, "1024"}, {"B", 32, "1024"}, {"C", 32, "1024"}, {"D", 32, "1024"}}, rows)});
}

/// The error and the bytes written before it.
struct Outcome {
    std::string error;
    std::string written;
};

class WorkerFailure : public ::testing::Test {
protected:
    WorkerFailure() : m_path(m_dir.Write("list.fcs", ListFile(60000))) {}

    /// Writes the first data set's events to out, pipelined on pool or on this thread alone.
    template <typename Write>
    Outcome Convert(FailingOutput& out, FailingRead& reads, const Write& write)
    {
        TFCStream stream(m_path, m_sink, reads);
        reads.Arm();
        Outcome outcome;
        try {
            write(out, *stream.DataSets()[0]);
            out.Flush();
        } catch (const std::exception& e) {
            outcome.error = e.what();
            try {
                out.Flush(); // the lines written before the failure, however they were buffered
            } catch (const WriteError&) {
            }
        }
        outcome.written = out.text;
        return outcome;
    }
    /// The one-thread writer's outcome with the same reads and output.
    Outcome OneThread(FailingRead& reads, std::size_t limit)
    {
        FailingOutput out(limit);
        return Convert(out, reads, [](ReportOutput& o, TDataSet& d) {
            NullGauge gauge;
            WriteDataSetReport(o, d, gauge, '.', nullptr);
        });
    }
    TempDir m_dir;
    RecordingSink m_sink;
    const std::string m_path;
};

TEST_F(WorkerFailure, EachThreadsFailureGivesTheOneThreadPathsErrorAndBytes)
{
    struct Case {
        const char* name;
        int threads;
        int64_t readsBefore;    ///< bytes read before every read throws (decoding thread)
        std::size_t writeLimit; ///< bytes written before the output fails (writing thread)
        Throw kind;
    } cases[] = {
        {"decoding: format error", 4, 400000, SIZE_MAX, Throw::Format},
        {"decoding: out of memory", 4, 400000, SIZE_MAX, Throw::OutOfMemory},
        {"decoding: first block", 4, 0, SIZE_MAX, Throw::Format},
        {"decoding: last block", 4, 900000, SIZE_MAX, Throw::Format},
        {"decoding: one formatting thread", 1, 400000, SIZE_MAX, Throw::OutOfMemory},
        {"writing", 4, INT64_MAX, 1000000, Throw::Format},
        {"writing: one formatting thread", 1, INT64_MAX, 1000000, Throw::Format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingRead oneReads(c.readsBefore, c.kind);
        const Outcome expected = OneThread(oneReads, c.writeLimit);
        ASSERT_NE(expected.error, "");
        WorkPool pool(c.threads);
        FailingRead reads(c.readsBefore, c.kind);
        FailingOutput out(c.writeLimit);
        const Outcome got = Convert(out, reads, [&](ReportOutput& o, TDataSet& d) {
            const int64_t blockEvents = BlockEvents(d.ParCount());
            NullGauge gauge;
            WriteEventsPipelined(o, d, d.TotalEvents(), blockEvents, gauge, EventLineStyle{}, pool);
        });
        EXPECT_EQ(got.error, expected.error);
        if (c.writeLimit == SIZE_MAX) { // the one-thread report has its table lines first
            ASSERT_LE(got.written.size(), expected.written.size());
            EXPECT_EQ(got.written, expected.written.substr(expected.written.size() - got.written.size()));
        }
        pool.WaitIdle(); // nothing escaped to the pool
    }
}

TEST_F(WorkerFailure, AFormattingStepThatThrowsEndsTheWritingAtItsBlock)
{
    struct Case {
        const char* name;
        int threads;
        int busyThreads; ///< threads kept busy with other work meanwhile
        int failingBlock;
        Throw kind;
    } cases[] = {
        {"format error, first block", 4, 0, 0, Throw::Format},
        {"format error, later block", 4, 0, 5, Throw::Format},
        {"out of memory", 4, 0, 3, Throw::OutOfMemory},
        {"every thread busy: the writer formats", 2, 2, 3, Throw::OutOfMemory},
        {"one thread busy", 2, 1, 4, Throw::Format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkPool pool(c.threads);
        // A block is known by its first value: event e's first value is e + 0.5.
        const BlockFormat format = [&](char* out, const double* values, int64_t events, int parCount,
                                       const EventLineStyle& style) {
            if (values[0] == c.failingBlock * 1000 + 0.5)
                ThrowAs(c.kind);
            return FormatEventLines(out, values, events, parCount, style);
        };
        FailingRead reads(INT64_MAX, c.kind);
        FailingOutput out(SIZE_MAX);
        // While every thread of the pool is busy, the writing thread formats the blocks.
        std::atomic<bool> release{false};
        std::atomic<int> busy{0};
        for (int t = 0; t < c.busyThreads; ++t)
            pool.Submit([&] {
                ++busy;
                while (!release)
                    std::this_thread::yield();
            });
        while (busy < c.busyThreads)
            std::this_thread::yield();
        const Outcome got = Convert(out, reads, [&](ReportOutput& o, TDataSet& d) {
            NullGauge gauge;
            WriteEventsPipelined(o, d, d.TotalEvents(), 1000, gauge, EventLineStyle{}, pool, format);
        });
        release = true;
        EXPECT_EQ(got.error, MessageOf(c.kind));
        // Every block before the failing one is written, none after it.
        EXPECT_EQ(std::count(got.written.begin(), got.written.end(), '\n'), 1000 * c.failingBlock);
        pool.WaitIdle();
    }
}

TEST_F(WorkerFailure, AFailedReportLeavesNoFileBehindWithAnyThreads)
{
    for (int threads : {0, 4}) {
        SCOPED_TRACE(threads);
        WorkPool pool(threads);
        while (threads > 0 && pool.AllBusy()) // the blocks go to the pool only once it waits for work
            std::this_thread::yield();
        FailingRead reads(400000, Throw::OutOfMemory);
        TFCStream stream(m_path, m_sink, reads);
        reads.Arm();
        NullGauge gauge;
        const std::string report = (m_dir.Path() / "list.txt").string();
        EXPECT_THROW(WriteReportFile(report, stream, {true}, gauge, '.', {}, threads ? &pool : nullptr),
                     std::bad_alloc);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"list.fcs"});
    }
}

TEST(WorkPoolFailure, AnEscapedExceptionIsRethrownByWaitIdleAndTheThreadsGoOn)
{
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE(threads);
        WorkPool pool(threads);
        std::atomic<int> ran{0};
        pool.Submit([&] {
            ++ran;
            throw FormatError("first");
        });
        for (int t = 0; t < 8; ++t)
            pool.Submit([&] { ++ran; });
        pool.SubmitUrgent([&] {
            ++ran;
            throw std::bad_alloc();
        });
        try {
            pool.WaitIdle();
            ADD_FAILURE() << "no exception";
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), "first");
        } catch (const std::bad_alloc&) {
            // the urgent task may run first: either exception, never both
        }
        EXPECT_EQ(ran, 10);
        pool.Submit([&] { ++ran; });
        EXPECT_NO_THROW(pool.WaitIdle()); // each exception is told once
        EXPECT_EQ(ran, 11);
    }
}

} // namespace
} // namespace vembra
