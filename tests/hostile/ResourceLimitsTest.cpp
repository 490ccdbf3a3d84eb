// vembra-ascii held to a small address space: refused threads make fewer workers, and a
// file whose conversion needs more memory than there is fails with its name and the reason.
#include "fcswrite/FcsWriter.h"
#include "hostile/LimitedRun.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <regex>

namespace vembra::test {
namespace {

/// The address space of the runs: a few worker threads' stacks fit in it, dozens do not.
constexpr int64_t kSmallMemory = int64_t{100} << 20;

/// A list-mode file of about 6 KB.
std::string SmallListFile()
{
    std::vector<std::vector<double>> rows;
    for (int e = 0; e < 400; ++e)
        rows.push_back({e + 0.5, e * 3.25, -e - 1.0});
    return fcswrite::BuildFile(
        {fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}, {"B", 32, "1024"}, {"C", 32, "1024"}}, rows)});
}

class ResourceLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!LimitsAddressSpace())
            GTEST_SKIP() << "the address space is not limited in this build";
    }
    std::string Output() const { return (m_dir.Path() / "out").string(); }
    TempDir m_dir;
};

TEST_F(ResourceLimits, RefusedThreadsLeaveFewerWorkersToldOnce)
{
    const std::string path = m_dir.Write("small.fcs", SmallListFile());
    Limits unlimited;
    unlimited.outputBytes = int64_t{1} << 20;
    const ChildOutcome expected = ConvertLimited(path, Output(), unlimited);
    ASSERT_EQ(expected.status, 0) << expected.messages;
    ASSERT_EQ(expected.messages, "");
    for (const int jobs : {64, 1000}) {
        SCOPED_TRACE(jobs);
        Limits limits = unlimited;
        limits.memoryBytes = kSmallMemory;
        limits.jobs = jobs;
        const ChildOutcome run = ConvertLimited(path, Output(), limits);
        ASSERT_EQ(run.signal, 0) << run.messages;
        EXPECT_EQ(run.status, 0) << run.messages;
        const std::regex told("vembra-ascii: the system refused threads: converting with [1-9][0-9]* of " +
                              std::to_string(jobs) + " workers\n");
        EXPECT_TRUE(std::regex_match(run.messages, told)) << run.messages;
        EXPECT_EQ(run.reportBytes, expected.reportBytes);
    }
}

TEST_F(ResourceLimits, AFileTooLargeForTheMemoryIsNamedAsOutOfMemory)
{
    // A TEXT segment of more than half the address space: read and split, it does not fit.
    fcswrite::DataSetPlan plan = fcswrite::ListModeDataSet("F", "1,2,3,4", {{"A", 32, "1024"}}, {{1.5}, {2.5}});
    plan.keywords.emplace_back("$COM", std::string(std::size_t{kSmallMemory} * 6 / 10, 'x'));
    const std::string path = m_dir.Write("large.fcs", fcswrite::BuildFile({plan}));
    Limits limits;
    limits.memoryBytes = kSmallMemory;
    limits.outputBytes = int64_t{1} << 20;
    const ChildOutcome run = ConvertLimited(path, Output(), limits);
    ASSERT_EQ(run.signal, 0) << run.messages;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.messages, "vembra-ascii: " + path + ": out of memory\n");
    EXPECT_EQ(run.reportBytes, 0);
}

} // namespace
} // namespace vembra::test
