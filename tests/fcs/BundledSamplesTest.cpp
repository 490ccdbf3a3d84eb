// The bundled samples are exactly what the project's own writer generates, and they read back.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/SampleFiles.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

TEST(BundledSamples, MatchTheGeneratorAndOpen)
{
    const std::filesystem::path folder = std::filesystem::path(VEMBRA_SOURCE_DIR) / "samples";
    for (const auto& [name, bytes] : fcswrite::SampleFiles()) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        EXPECT_EQ(test::TempDir::Read(path), bytes) << "regenerate with vembra-make-samples samples";
        test::RecordingSink sink;
        TFCStream stream(path, sink);
        EXPECT_FALSE(stream.Failed());
        EXPECT_GT(stream.DataSets()[0]->TotalEvents(), 0);
    }
}

} // namespace
} // namespace vembra
