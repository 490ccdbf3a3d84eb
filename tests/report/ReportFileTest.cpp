// Report files: created through a temporary file, write failures named, truncation kept.
#include "fcs/TDataSet.h"
#include "fcswrite/FcsWriter.h"
#include "report/FileReport.h"
#include "report/ReportFile.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace vembra {
namespace {

using test::RecordingSink;
using test::TempDir;

class ReportFiles : public ::testing::Test {
protected:
    TFCStream& Open(const std::string& bytes)
    {
        m_stream = std::make_unique<TFCStream>(m_dir.Write("in.fcs", bytes), m_sink);
        return *m_stream;
    }
    std::string Listing() const
    {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names += entry.path().filename().string() + ";";
        return names;
    }
    TempDir m_dir;
    RecordingSink m_sink;
    NullGauge m_gauge;
    std::unique_ptr<TFCStream> m_stream;
};

std::string SmallFile()
{
    return fcswrite::BuildFile({fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}}, {{1.5}, {2.5}})});
}

TEST_F(ReportFiles, MissingFolderIsAnErrorNamingTheReport)
{
    TFCStream& s = Open(SmallFile());
    const std::string report = (m_dir.Path() / "absent" / "in.txt").string();
    try {
        WriteReportFile(report, s, {true}, m_gauge, '.');
        ADD_FAILURE();
    } catch (const WriteError& e) {
        EXPECT_EQ(e.what(), "Cannot create " + report + ": No such file or directory");
    }
}

TEST_F(ReportFiles, SuccessLeavesOnlyTheReport)
{
    TFCStream& s = Open(SmallFile());
    const std::string report = (m_dir.Path() / "in.txt").string();
    WriteReportFile(report, s, {true}, m_gauge, '.');
    EXPECT_EQ(Listing().size(), std::string("in.fcs;in.txt;").size());
    const std::string text = TempDir::Read(report);
    EXPECT_EQ(text.substr(text.size() - 12), "\r\n1.5\r\n2.5\r\n");
}

TEST_F(ReportFiles, FailedWriteKeepsTheEarlierReportAndLeavesNoTemporaryFile)
{
    const std::string report = m_dir.Write("in.txt", "earlier");
    {
        ReportFile file(report);
        file.Output().Write("half a report");
        // Destroyed without Commit, as when an error leaves the conversion.
    }
    EXPECT_EQ(TempDir::Read(report), "earlier");
    EXPECT_EQ(Listing(), "in.txt;");
}

TEST_F(ReportFiles, FullDiskIsReportedWithTheSystemsReason)
{
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full";
    FdOutput out(fd, "/out/r.txt");
    out.Write("x");
    try {
        out.Flush();
        ADD_FAILURE();
    } catch (const WriteError& e) {
        EXPECT_STREQ(e.what(), "Cannot write /out/r.txt: No space left on device");
    }
    ::close(fd);
}

TEST_F(ReportFiles, TruncatedDataKeepTheLinesWrittenUnderTheReportsName)
{
    std::string bytes = SmallFile();
    bytes.resize(bytes.size() - 2);
    TFCStream& s = Open(bytes);
    const std::string report = (m_dir.Path() / "in.txt").string();
    EXPECT_THROW(WriteReportFile(report, s, {true}, m_gauge, '.'), TruncatedDataError);
    const std::string text = TempDir::Read(report);
    EXPECT_EQ(text.substr(text.size() - 7), "\r\n1.5\r\n");
}

} // namespace
} // namespace vembra
