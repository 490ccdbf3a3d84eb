// A data file that shrinks while it is read: the report ends where the file ends, with the
// truncated-data error, exactly as for a file that was that short from the start.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/WorkPool.h"
#include "report/text/FileReport.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <unistd.h>

namespace vembra {
namespace {

using test::RecordingSink;
using test::TempDir;

/// Reads as the system does until after bytes have arrived; from the next read on the file
/// ends at end: truncated for real when path is given, otherwise only withheld.
class ShrinkingRead : public PositionedRead {
public:
    ShrinkingRead(int64_t after, int64_t end, std::string path = {})
        : m_after(after), m_end(end), m_path(std::move(path))
    {
    }
    int64_t ReadAt(FileHandle fd, unsigned char* into, int64_t count, int64_t offset) override
    {
        if (!m_shrunk && m_delivered >= m_after) {
            m_shrunk = true;
            if (!m_path.empty()) {
                EXPECT_EQ(::truncate(m_path.c_str(), m_end), 0);
            }
        }
        if (m_shrunk && m_path.empty())
            count = std::clamp<int64_t>(m_end - offset, 0, count);
        const int64_t got = SystemRead().ReadAt(fd, into, count, offset);
        m_delivered += got;
        return got;
    }
    bool Shrunk() const { return m_shrunk; }

private:
    const int64_t m_after;
    const int64_t m_end;
    const std::string m_path;
    int64_t m_delivered = 0;
    bool m_shrunk = false;
};

/// A list-mode file of three 32-bit floats an event, distinct values throughout.
std::string ListFile(int events)
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < events; ++e)
        rows.push_back({e + 0.5, e * 3.25, -e - 1.0});
    return fcswrite::BuildFile(
        {fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}, {"B", 32, "1024"}, {"C", 32, "1024"}}, rows)});
}

/// A one- or two-dimensional histogram of 32-bit counts, values that are never zero.
std::string HistogramFile(const char* mode, const char* resolutions)
{
    std::string data;
    for (uint64_t v = 1; v <= 6000; ++v)
        fcswrite::AppendInteger(data, v * 7, 4, false);
    return test::RawDataSet(std::string("/$DATATYPE/I/$MODE/") + mode + "/$PAR/2/" + resolutions, data);
}

/// The report of a whole file and the truncated-data message, if any.
struct Written {
    std::string report;
    std::string error;
};

class ShrinkingFile : public ::testing::Test {
protected:
    Written Convert(const std::string& path, PositionedRead& reads, WorkPool* pool)
    {
        TFCStream stream(path, m_sink, reads);
        StringOutput out(4096);
        NullGauge gauge;
        Written written;
        try {
            WriteFileReport(out, stream, std::vector<bool>(static_cast<size_t>(stream.DataSetCount()), true), gauge,
                            '.', {}, pool);
        } catch (const TruncatedDataError& e) {
            written.error = e.what();
        }
        written.report = out.Text();
        return written;
    }
    TempDir m_dir;
    RecordingSink m_sink;
};

TEST_F(ShrinkingFile, ReportEndsWhereTheFileEndedAsForAFileThatWasShortFromTheStart)
{
    const std::string list = ListFile(30000);
    const std::string histogram = HistogramFile("U", "$P1B/32/$P1R/3000/$P2B/32/$P2R/3000/");
    const std::string matrix = HistogramFile("C", "$P1B/32/$P1R/100/$P2B/32/$P2R/60/");
    struct Case {
        const char* name;
        const std::string& bytes;
        int64_t after; ///< bytes read before the file shrinks
        int64_t end;   ///< where it ends from then on
        int threads;   ///< 0: the one-thread writer
        bool real;     ///< truncated on disk, not only withheld
    } cases[] = {
        {"list, one thread", list, 16384, 100003, 0, false},
        {"list, pipelined", list, 16384, 100003, 4, false},
        {"list, pipelined, late", list, 200000, 300001, 4, false},
        {"list, from the first read on", list, 0, 9000, 4, false},
        {"list, truncated on disk", list, 16384, 100003, 0, true},
        {"list, truncated on disk, pipelined", list, 16384, 100003, 4, true},
        {"histogram", histogram, 16384, 20001, 0, false},
        {"histogram, truncated on disk", histogram, 16384, 20001, 0, true},
        {"correlation", matrix, 16384, 20001, 0, false},
        {"correlation, truncated on disk", matrix, 16384, 20001, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkPool pool(c.threads);
        while (c.threads > 0 && pool.AllBusy()) // the blocks go to the pool only once it waits for work
            std::this_thread::yield();
        const std::string path = m_dir.Write("shrinking.fcs", c.bytes);
        ShrinkingRead shrinking(c.after, c.end, c.real ? path : std::string());
        const Written got = Convert(path, shrinking, c.threads ? &pool : nullptr);
        EXPECT_TRUE(shrinking.Shrunk());
        const std::string shortPath = m_dir.Write("short.fcs", c.bytes.substr(0, static_cast<size_t>(c.end)));
        ShrinkingRead never(INT64_MAX, 0);
        Written expected = Convert(shortPath, never, nullptr);
        ASSERT_NE(expected.error, "");
        expected.error.replace(expected.error.find(shortPath), shortPath.size(), path);
        EXPECT_EQ(got.error, expected.error);
        EXPECT_EQ(got.report.size(), expected.report.size());
        EXPECT_TRUE(got.report == expected.report) << "the complete lines the file still held, no invented values";
    }
}

TEST_F(ShrinkingFile, ReaderTreatsTheFileAsEndingWhereAReadCameUpShort)
{
    const std::string path = m_dir.Write("bytes.bin", std::string(40000, 'x'));
    ShrinkingRead shrinking(16384, 20000);
    TFCStream stream(path, m_sink, shrinking);
    EXPECT_EQ(stream.FileSize(), 40000);
    char got[64] = {};
    stream.SeekTo(19990);
    EXPECT_EQ(stream.ReadBytes(got, 64), 10);
    EXPECT_EQ(stream.FileSize(), 20000);
    EXPECT_EQ(stream.Position(), 20000);
    stream.SeekTo(30000);
    EXPECT_EQ(stream.ReadBytes(got, 64), 0) << "the bytes beyond stay out of reach";
    EXPECT_EQ(stream.ReadText(3), std::string(3, '\0'));
}

} // namespace
} // namespace vembra
