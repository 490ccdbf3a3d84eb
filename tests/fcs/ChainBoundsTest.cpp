// Chains of data sets stay in proportion to their file: no TEXT is parsed twice, no data set ends past the next.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using test::TempDir;

/// count data set headers sharing one TEXT segment that chains each header to the next.
std::string HeadersSharingOneText(int count)
{
    return test::HeadersSharingOneText(count, "/$NEXTDATA/58/$SAMPLE/" + std::string(300, 's') + "/");
}

TEST(ChainBounds, DataSetsSharingOneTextAreRefused)
{
    struct Case {
        int headers;
        int refused; ///< the first data set whose TEXT bytes, added up, pass the file's size
    } cases[] = {{3, 2}, {1000, 181}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        TempDir dir;
        const std::string path = dir.Write("f.fcs", HeadersSharingOneText(c.headers));
        test::RecordingSink sink;
        try {
            TFCStream stream(path, sink);
            ADD_FAILURE() << "opened with " << stream.DataSetCount() << " data sets";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), "File " + path + ": the TEXT segment of data set " +
                                                 std::to_string(c.refused) +
                                                 " overlaps those of the data sets before it");
        }
    }
}

TEST(ChainBounds, EachDataSetEndsWhereTheNextBegins)
{
    TempDir dir;
    const std::string first = test::RawDataSet("/$NEXTDATA/200/$SAMPLE/a/", "");
    const std::string second = test::RawDataSet("/$SAMPLE/b/", "xyz");
    const std::string path = dir.Write("f.fcs", first + std::string(200 - first.size(), ' ') + second);
    test::RecordingSink sink;
    const TFCStream stream(path, sink);
    ASSERT_EQ(stream.DataSetCount(), 2);
    EXPECT_EQ(stream.DataSets()[0]->End(), 200);
    EXPECT_EQ(stream.DataSets()[0]->Extent(), 200);
    EXPECT_EQ(stream.DataSets()[0]->BytesAvailable(), 200 - static_cast<int64_t>(first.size()));
    EXPECT_EQ(stream.DataSets()[1]->End(), stream.FileSize());
    EXPECT_EQ(stream.DataSets()[1]->BytesAvailable(), 3);
}

} // namespace
} // namespace vembra
