// The report of every real-instrument sample, written one event after the other, matches its golden hash.
#include "support/SampleReports.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/text/FileReport.h"
#include "support/ReportDifference.h"
#include "support/Sha256.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vembra {
namespace {

// Compares the reports of the sample files with recorded SHA-256 hashes. The first test checks
// that the table of golden reports and the folder's manifest name the same files, so that no
// sample goes unchecked; the second writes each report without a pool and hashes it. Both are
// skipped where there is no sample folder.
TEST(SampleReports, EverySampleHasAGoldenReport)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    std::vector<std::string> golden;
    for (const test::GoldenReport& report : test::GoldenReports())
        golden.push_back(report.file);
    std::vector<std::string> listed = test::ManifestFiles(dir);
    // Both lists are sorted because their orders may differ; comparing them whole finds missing,
    // extra and repeated names on either side.
    std::sort(golden.begin(), golden.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(golden, listed);
}

TEST(SampleReports, WrittenWithoutWorkersMatchTheirGoldenHashes)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    const test::TempDir out;
    for (const test::GoldenReport& golden : test::GoldenReports()) {
        SCOPED_TRACE(golden.file);
        test::RecordingSink sink;
        TFCStream stream((dir / golden.file).string(), sink);
        // Ends the whole test, so the samples after an unreadable one are not checked.
        ASSERT_FALSE(stream.Failed());
        const std::string report = (out.Path() / "report.txt").string();
        NullGauge gauge;
        std::string error;
        try {
            WriteReportFile(report, stream, std::vector<bool>(stream.DataSetCount(), true), gauge, '.');
        } catch (const TruncatedDataError& e) {
            // A truncated sample still leaves a report with the lines before the cut, so its hash
            // is checked like the others.
            error = e.what();
        }
        // A matching report is kept under its hash, which gives a later mismatch something to be
        // compared with.
        if (const std::string hash = test::Sha256OfFile(report); hash == golden.sha256)
            test::KeepGoldenCopy(report, hash);
        else
            ADD_FAILURE() << "report hash " << hash << ", golden " << golden.sha256 << "; "
                          << test::DifferenceFromGoldenCopy(report, golden.sha256);
        // An empty expected text means no error. This check is needed besides the next one,
        // because any message ends with an empty text.
        EXPECT_EQ(error.empty(), *golden.error == 0) << error;
        EXPECT_TRUE(test::EndsWith(error, golden.error)) << error;
    }
}

} // namespace
} // namespace vembra
