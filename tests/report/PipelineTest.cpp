// Event lines formatted on worker threads give the bytes of the one-thread writer.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/EventPipeline.h"
#include "report/output/WorkPool.h"
#include "report/text/DataSetReport.h"
#include "report/text/FileReport.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace vembra {
namespace {

using test::RecordingSink;
using test::TempDir;

/// Records the gauge's calls so that their order can be compared.
class CountingGauge : public EventGauge {
public:
    // Stored as -m - 1 so that a maximum can't be taken for a position: 5000 becomes -5001, and
    // even 0 becomes -1, while positions from 0 up stay as they are.
    void SetMaximum(int64_t m) override { calls.push_back(-m - 1); }
    void SetPosition(int64_t p) override { calls.push_back(p); }
    std::vector<int64_t> calls;
};

/// A list-mode file of the given type whose values exercise every digit shape.
std::string ListFile(const std::string& type, const std::string& order, int bits, int parCount, int events)
{
    std::vector<fcswrite::Parameter> pars;
    // Widths below 32 bits get the full range of the field, 8 bits giving 256. Wider ones get "0",
    // because 1u << 32 is undefined for a 32-bit unsigned.
    for (int p = 0; p < parCount; ++p)
        pars.push_back({"P" + std::to_string(p), bits, bits >= 32 ? "0" : std::to_string(1u << std::min(bits, 31))});
    std::vector<std::vector<double>> rows(static_cast<size_t>(events),
                                          std::vector<double>(static_cast<size_t>(parCount)));
    // A fixed seed makes equal arguments give equal bytes, which the comma test needs because it
    // builds its file twice.
    uint64_t state = 1;
    for (auto& row : rows)
        for (double& v : row) {
            // A linear congruential step; the unsigned product wraps modulo 2^64, which is well
            // defined.
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The shift leaves 53 bits, as many as a double holds exactly, and 9007199254740992 is
            // 2^53, so u lies in [0, 1).
            const double u = static_cast<double>(state >> 11) / 9007199254740992.0;
            // Whole numbers stay below 2^bits, capped at 2^20, so they fit their field. Other
            // types get both signs and powers of ten from -4 to 7: u = 0.5 gives 0.2 * 10^2 = 20,
            // and u = 0.1 gives -0.2 * 10^-3 = -0.0002.
            v = type == "I" || type == "A" ? std::floor(u * std::pow(2.0, std::min(bits, 20)))
                                           : (u - 0.3) * std::pow(10.0, static_cast<int>(u * 12) - 4);
        }
    return fcswrite::BuildFile({fcswrite::ListModeDataSet(type, order, pars, rows)});
}

/// A bit-packed list-mode file: 3 parameters of 10 bits, 30 bits an event.
std::string PackedFile(int events)
{
    // Rounded up to whole bytes: 20001 events take 600030 bits, so 75004 bytes, the last one
    // holding only 6 bits of data.
    std::string data((static_cast<size_t>(events) * 30 + 7) / 8, '\0');
    // As 37 is odd, the pattern runs through all 256 byte values before it repeats.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    // The third range is 512 although its field has 10 bits, so stored values from 512 to 1023 lie
    // outside the range and must also come out the same in both writers.
    return test::RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/3/$TOT/" + std::to_string(events) +
                                "/$P1B/10/$P1R/1024/$P2B/10/$P2R/1024/$P3B/10/$P3R/512/",
                            data);
}

// Writes the same file once without a pool and once with one, then compares text, gauge calls and
// error message. A null pool selects the one-thread writer, whose result is the reference.
class Pipeline : public ::testing::Test {
protected:
    /// The report and gauge calls of the file's data sets, written with the given pool.
    std::pair<std::string, std::vector<int64_t>> Report(const std::string& bytes, WorkPool* pool, char separator = '.')
    {
        TFCStream stream(m_dir.Write("p.fcs", bytes), m_sink);
        StringOutput out(4096);
        CountingGauge gauge;
        // Caught here so that the text and gauge calls made before the truncation are still
        // returned and compared. m_error is set only on a throw, so callers clear it before each
        // run.
        try {
            WriteFileReport(out, stream, std::vector<bool>(static_cast<size_t>(stream.DataSetCount()), true), gauge,
                            separator, {}, pool);
        } catch (const TruncatedDataError& e) {
            m_error = e.what();
        }
        return {out.Text(), gauge.calls};
    }
    // On return m_error holds the message of the run with the pool, which a test may go on to
    // examine.
    void ExpectSameBytes(const std::string& bytes)
    {
        WorkPool pool(4);
        m_error.clear();
        const auto one = Report(bytes, nullptr);
        const std::string oneError = m_error;
        m_error.clear();
        const auto many = Report(bytes, &pool);
        EXPECT_EQ(many.first, one.first);
        EXPECT_EQ(many.second, one.second);
        EXPECT_EQ(m_error, oneError);
    }
    TempDir m_dir;
    RecordingSink m_sink;
    std::string m_error;
};

TEST_F(Pipeline, EveryDataTypeAndByteOrderGivesTheSameBytes)
{
    struct Case {
        std::string type, order;
        int bits, pars, events;
    } cases[] = {
        {"F", "1,2,3,4", 32, 12, 5000}, {"F", "4,3,2,1", 32, 7, 4000},  {"D", "4,3,2,1", 64, 5, 6000},
        {"I", "4,3,2,1", 16, 8, 9000},  {"I", "1,2,3,4", 32, 3, 12000}, {"I", "1,2,3,4", 8, 1, 40000},
        {"A", "1,2,3,4", 7, 4, 5000},   {"F", "1,2,3,4", 32, 20000, 2}, {"I", "1,2,3,4", 8, 30000, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.order + " " + std::to_string(c.pars));
        ExpectSameBytes(ListFile(c.type, c.order, c.bits, c.pars, c.events));
    }
}

TEST_F(Pipeline, BitPackedBlocksEndInsideBytes)
{
    // Only every fourth event starts on a byte boundary (4 * 30 bits = 15 bytes). A block whose
    // event count is no multiple of four therefore ends inside a byte, and the next one must start
    // reading there.
    ExpectSameBytes(PackedFile(20001));
}

TEST_F(Pipeline, HistogramsCorrelationsAndSeveralDataSetsAreUnchanged)
{
    std::string histogram;
    // The 3000 four-byte values serve both files below: the first has 1000 + 2000 channels in two
    // separate histograms, the second 100 * 30 cells in one correlation.
    for (int v = 0; v < 3000; ++v)
        fcswrite::AppendInteger(histogram, static_cast<uint64_t>(v * 7), 4, false);
    ExpectSameBytes(test::RawDataSet("/$DATATYPE/I/$MODE/U/$PAR/2/$P1B/32/$P1R/1000/$P2B/32/$P2R/2000/", histogram));
    ExpectSameBytes(test::RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/2/$P1B/32/$P1R/100/$P2B/32/$P2R/30/", histogram));
    const auto a =
        fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}}, std::vector<std::vector<double>>(30000, {1.25}));
    const auto b =
        fcswrite::ListModeDataSet("I", "4,3,2,1", {{"B", 16, "1024"}}, std::vector<std::vector<double>>(30000, {7}));
    // Going from a to b and back to a changes type, width and byte order between data sets, so
    // anything kept from one data set to the next would show.
    ExpectSameBytes(fcswrite::BuildFile({a, b, a}));
}

TEST_F(Pipeline, CommaSeparatorAndTruncationBehaveAsWithOneThread)
{
    std::string bytes = ListFile("F", "1,2,3,4", 32, 6, 30000);
    // An event takes 6 * 4 = 24 bytes, so 1000 bytes reach into the last 42 events, the earliest
    // of them only in part. That leaves 30000 - 42 = 29958 whole events.
    bytes.resize(bytes.size() - 1000);
    ExpectSameBytes(bytes);
    EXPECT_NE(m_error.find("holds only 29958 of its 30000 events"), std::string::npos) << m_error;
    WorkPool pool(3);
    EXPECT_EQ(Report(ListFile("F", "1,2,3,4", 32, 6, 3000), &pool, ',').first,
              Report(ListFile("F", "1,2,3,4", 32, 6, 3000), nullptr, ',').first);
}

TEST_F(Pipeline, WriteFailureMidwayIsTheSameError)
{
    const std::string path = m_dir.Write("w.fcs", ListFile("F", "1,2,3,4", 32, 12, 50000));
    // With 0 threads a null pool is passed further down, so the first round tests the direct
    // writer and the second the pipeline, against one expected message.
    for (int threads : {0, 4}) {
        SCOPED_TRACE(threads);
        WorkPool pool(threads);
        TFCStream stream(path, m_sink);
        // On Linux this device opens normally but fails every write with ENOSPC.
        const int fd = ::open("/dev/full", O_WRONLY);
        if (fd < 0)
            GTEST_SKIP() << "no /dev/full";
        FdOutput out(fd, "/full/report.txt");
        NullGauge gauge;
        try {
            // The output is buffered, so the error may surface while the report is written or only
            // at the final flush; both calls stand inside the try.
            WriteDataSetReport(out, *stream.DataSets()[0], gauge, '.', threads ? &pool : nullptr);
            out.Flush();
            ADD_FAILURE();
        } catch (const WriteError& e) {
            EXPECT_STREQ(e.what(), "Cannot write /full/report.txt: No space left on device");
        }
        ::close(fd);
    }
}

/// Heap bytes in use as the allocator counts them; 0 where it does not tell (sanitizers).
int64_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large allocations are mapped separately and counted in hblkhd, not in uordblks, so both are
    // needed to see big blocks.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

/// Samples the heap at every event the writer hands on, while the blocks are in flight.
class HeapGauge : public EventGauge {
public:
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t) override { peak = std::max(peak, HeapInUse()); }
    int64_t peak = 0;
};

TEST_F(Pipeline, BlocksInFlightStayWithinTheRingsBytesForWideEvents)
{
    // 100,000 one-byte parameters, the most a data set may have: one event takes 3 MB in a
    // block, its values and text.
    const std::string path = m_dir.Write("wide.fcs", ListFile("I", "1,2,3,4", 8, 100000, 24));
    TFCStream stream(path, m_sink);
    WorkPool pool(14);
    DiscardOutput out;
    HeapGauge gauge;
    // Taken after the stream and the pool exist, so the difference counts only what the writing
    // adds.
    const int64_t before = HeapInUse();
    WriteDataSetReport(out, *stream.DataSets()[0], gauge, '.', &pool);
    if (before == 0)
        GTEST_SKIP() << "the allocator does not count its bytes";
    // The 4 MiB on top leave room for allocations other than the ring's blocks.
    EXPECT_LE(gauge.peak - before, RingBytes + (int64_t{4} << 20));
}

TEST(RingTest, BlocksOfAboutTheirBytesAndARingWithinItsBytes)
{
    struct Case {
        int parCount;
        int threads;
    } cases[] = {{0, 4}, {1, 4}, {12, 14}, {12, 64}, {1000, 14}, {30000, 14}, {200000, 14}, {1000000, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parCount);
        const int64_t eventBytes = EventBlockBytes(c.parCount);
        const int64_t blockEvents = BlockEvents(c.parCount);
        EXPECT_GE(blockEvents, 1);
        // A block keeps within BlockBytes unless a single event is already larger, in which case
        // it holds just that event.
        EXPECT_TRUE(blockEvents == 1 || blockEvents * eventBytes <= BlockBytes);
        const int slots = RingSlots(c.parCount, blockEvents, 1000000, c.threads);
        EXPECT_GE(slots, 2);
        // Two slots are the minimum even where two events exceed RingBytes, hence the larger of
        // the two limits.
        EXPECT_LE(slots * blockEvents * eventBytes, std::max(RingBytes, 2 * eventBytes));
        // For 14 threads the limit is 2 * 15 + 2 = 32 slots.
        EXPECT_LE(slots, 2 * (c.threads + 1) + 2);
        // The third argument caps the ring: with 3 a larger ring shrinks to 3 slots, while one of
        // 2 stays at 2.
        EXPECT_EQ(RingSlots(c.parCount, blockEvents, 3, c.threads), std::min(slots, 3));
    }
}

TEST(WorkPoolTest, ThreadsThatWaitRunUrgentWorkThemselves)
{
    // Six tasks on two workers: both can be waiting for their parts at once, with no other worker
    // left to run them. The test ends only if the waiting threads take urgent work themselves.
    WorkPool pool(2);
    std::atomic<int> done{0};
    for (int file = 0; file < 6; ++file)
        pool.Submit([&] {
            std::atomic<int> parts{0};
            for (int p = 0; p < 50; ++p)
                pool.SubmitUrgent([&] { ++parts; });
            // The parts refer to this task's local counter, so the task must not return before all
            // 50 have run. When no urgent work is left to take, the last parts may still be
            // running elsewhere, so the thread yields and looks again.
            while (parts < 50)
                if (!pool.RunUrgent())
                    std::this_thread::yield();
            ++done;
        });
    pool.WaitIdle();
    EXPECT_EQ(done, 6);
}

} // namespace
} // namespace vembra
