// The string list that refuses duplicates keeps first occurrences in order.
#include "tools/TUniqueList.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

// Add returns the string's index, whether it was just appended or already there. Comparison is by
// exact case, and an empty string is an entry like any other.
TEST(TUniqueList, KeepsTheFirstOccurrenceOfEachStringInOrder)
{
    TUniqueList list;
    EXPECT_EQ(list.Add("P10"), 0);
    EXPECT_EQ(list.Add("P2"), 1);
    EXPECT_EQ(list.Add("P10"), 0);
    EXPECT_EQ(list.Add("p10"), 2);
    EXPECT_EQ(list.Add(""), 3);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "P10");
    EXPECT_EQ(list[2], "p10");

    int tag = 0;
    TUniqueList other;
    other.AddObject("N", &tag);
    other.AddObject("P2", &tag);
    // "P2" is already at index 1 and is skipped along with its object, so that entry's object
    // stays null. Only "N" is appended, at index 4, with its object.
    list.AddStrings(other);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list[4], "N");
    EXPECT_EQ(list.Object(4), &tag);
    EXPECT_EQ(list.Object(1), nullptr);
}

} // namespace
} // namespace vembra
