// What a data set's bytes back: whole events, and the items that take no room in the file.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

class Unbacked : public test::OpenedFile {};

TEST_F(Unbacked, EventsAndUnbackedItemsFollowTheStoredBytes)
{
    struct Case {
        std::string text;
        std::size_t dataBytes;
        int64_t eventBits;
        int widthless;
        int64_t eventsWithinFile; ///< of the declared $TOT
        int64_t unbacked;
    } cases[] = {
        {"/$DATATYPE/I/$MODE/L/$PAR/2/$TOT/10/$P1B/8/$P2B/8/", 20, 16, 0, 10, 0},
        {"/$DATATYPE/I/$MODE/L/$PAR/2/$TOT/10/$P1B/8/$P2B/8/", 15, 16, 0, 7, 0},
        {"/$DATATYPE/I/$MODE/L/$PAR/2/$TOT/10/$P1B/8/$P2B/0/", 20, 16, 0, 10, 0}, // 0 takes the widest
        {"/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/1000/", 0, 0, 0, 1000, 1000},          // lines without values
        // A variable-width value takes at least one character: 4 bytes hold 2 events of 2.
        {"/$DATATYPE/A/$MODE/L/$PAR/2/$TOT/50/$P1B/*/$P2B/*/", 4, 16, 0, 2, 0},
        {"/$DATATYPE/A/$MODE/L/$PAR/2/$TOT/-5/$P1B/*/$P2B/*/", 4, 16, 0, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.dataBytes));
        TFCStream& stream = Open(test::RawDataSet(c.text, std::string(c.dataBytes, '\1')));
        const TDataSet& ds = *stream.DataSets().at(0);
        EXPECT_EQ(ds.EventBits(), c.eventBits);
        EXPECT_EQ(ds.WidthlessParameters(), c.widthless);
        EXPECT_EQ(ds.EventsWithinFile(ds.TotalEvents()), c.eventsWithinFile);
        EXPECT_EQ(ds.ListUnbacked(), c.unbacked);
        EXPECT_EQ(ds.UnbackedAllowance(), stream.FileSize()); // one per byte of the data set
        EXPECT_EQ(ds.AvailableBits(), 8 * static_cast<int64_t>(c.dataBytes));
    }
}

} // namespace
} // namespace vembra
