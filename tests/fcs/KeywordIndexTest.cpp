// The keyword table: first keyword of a name regardless of letter case and surrounding blanks.
#include "fcs/KeywordIndex.h"
#include "tools/Convert.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

namespace vembra {
namespace {

/// The lookup as the plain rule says it: the first keyword whose trimmed, upper-cased text
/// equals the upper-cased key, for every key at once.
std::unordered_map<std::string, int64_t> FirstOfEachName(const std::vector<std::string_view>& keywords)
{
    std::unordered_map<std::string, int64_t> first;
    for (std::size_t k = 0; k < keywords.size(); ++k)
        first.try_emplace(UpperAscii(TrimBlanks(keywords[k])), static_cast<int64_t>(k));
    return first;
}

TEST(KeywordIndex, FindsTheFirstOfEachSpellingAmongManyAlike)
{
    // Parameter keywords differ in a digit or two: the names that collide most.
    std::mt19937 random(11);
    const char* const letters[] = {"N", "n", "B", "R", "E", "G", "S"};
    std::vector<std::string> names;
    for (int k = 0; k < 20000; ++k) {
        std::string name = (random() % 9 == 0 ? " $p" : "$P") + std::to_string(random() % 3000) + letters[random() % 7];
        names.push_back(random() % 13 == 0 ? name + "\t" : name);
    }
    const std::vector<std::string_view> keywords(names.begin(), names.end());
    KeywordIndex index;
    index.Build(keywords);
    const auto first = FirstOfEachName(keywords);
    auto expected = [&](const std::string& key) {
        const auto found = first.find(UpperAscii(key));
        return found == first.end() ? int64_t{-1} : found->second;
    };
    for (const std::string key : {"$P1N", "$p1n", "$P2999S", "$P3000N", "$P", "", " $P1N", "$PAR"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(index.Find(key), expected(key));
    }
    for (int probe = 0; probe < 3000; ++probe) {
        const std::string key = "$P" + std::to_string(probe) + letters[probe % 7];
        ASSERT_EQ(index.Find(key), expected(key)) << key;
    }
}

TEST(KeywordIndex, EmptyListFindsNothing)
{
    const std::vector<std::string_view> none;
    KeywordIndex index;
    EXPECT_EQ(index.Find("$PAR"), -1);
    index.Build(none);
    EXPECT_EQ(index.Find(""), -1);
}

} // namespace
} // namespace vembra
