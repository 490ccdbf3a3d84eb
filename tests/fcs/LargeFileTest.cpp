// Files beyond 2 GiB: 64-bit offsets from "$BEGINDATA"/"$ENDDATA" when the header gives 0.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "support/RawFcs.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace vembra {
namespace {

TEST(LargeFile, DataBeyondTwoGibibytesIsRead)
{
    test::TempDir dir;
    constexpr int64_t dataStart = 3'000'000'000;
    const std::string text = "/$DATATYPE/F/$MODE/L/$PAR/1/$TOT/1/$BYTEORD/4,3,2,1/$P1B/32/"
                             "$BEGINDATA/" +
                             std::to_string(dataStart) + "/$ENDDATA/" + std::to_string(dataStart + 3) + "/";
    const std::string path = dir.Write("big.fcs", test::RawDataSet(text, "", 0, 0));
    // A sparse file: only the header, TEXT and the one value take room on disk.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const unsigned char value[4] = {0x40, 0x49, 0x0F, 0xDB}; // 3.14159274 big-endian
    if (::pwrite(fd, value, 4, dataStart) != 4) {
        ::close(fd);
        GTEST_SKIP() << "the file system refuses a sparse file of 3 GB";
    }
    ::close(fd);
    test::RecordingSink sink;
    TFCStream stream(path, sink);
    TDataSet& ds = *stream.DataSets()[0];
    EXPECT_EQ(ds.DataStart(), dataStart);
    EXPECT_EQ(ds.BytesAvailable(), 4);
    ds.SeekData();
    EXPECT_FLOAT_EQ(static_cast<float>(ds.ReadValue(0)), 3.14159274f);
}

} // namespace
} // namespace vembra
