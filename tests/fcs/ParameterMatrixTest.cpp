// The header viewer's parameter matrix: labels, order, loose matching, last match wins.
#include "fcs/ParameterMatrix.h"

#include <gtest/gtest.h>

#include <random>

namespace vembra {
namespace {

using Strings = std::vector<std::string>;
using Cell = std::optional<std::string>;

/// Views of strings, as the TEXT parser hands keywords and values over.
std::vector<std::string_view> Views(const Strings& strings)
{
    // The views borrow their characters, so the strings passed in must outlive every use of the
    // result.
    return {strings.begin(), strings.end()};
}

/// The matrix fill as the plain rule says it: every cell, every keyword, substring test.
std::vector<Cell> NaiveCells(const ParameterMatrix& m, const Strings& keywords, const Strings& values)
{
    // Cells lie row after row, and one that no keyword matches stays nullopt. There must be a
    // value for each keyword.
    std::vector<Cell> cells(m.rows.size() * m.columns.size());
    // Keywords run innermost and in order, so a later match overwrites an earlier one: that is how
    // the last match wins.
    for (std::size_t c = 0; c < m.columns.size(); ++c)
        for (std::size_t r = 0; r < m.rows.size(); ++r)
            for (std::size_t i = 0; i < keywords.size(); ++i)
                if (keywords[i].find(m.rows[r] + m.columns[c]) != std::string::npos)
                    cells[r * m.columns.size() + c] = values[i];
    return cells;
}

TEST(ParameterMatrix, RowsAndColumnsInOrderOfFirstOccurrence)
{
    // Labels come from exact parsing but cells from a substring match. With row P1 and an empty
    // column label the search text is just P1, which $P10N also contains, so its value B replaces
    // the x of $P1. Likewise #P3R fills the same cell as $P3R, and 256 replaces 1024.
    struct Case {
        const char* name;
        Strings keywords, values;
        Strings rows, columns;
        std::vector<std::vector<Cell>> cells; // by row
    } cases[] = {
        {"names, bits, range",
         {"$P1N", "$P1B", "$P2N", "$P2R"},
         {"FSC", "16", "SSC", "1024"},
         {"P1", "P2"},
         {"N", "B", "R"},
         {{"FSC", "16", std::nullopt}, {"SSC", std::nullopt, "1024"}}},
        {"empty column label",
         {"$P1N", "$P1", "$P10N"},
         {"A", "x", "B"},
         {"P1", "P10"},
         {"N", ""},
         {{"A", "B"}, {"B", "B"}}},
        {"lower case stays apart",
         {"$P2N", "$p2n"},
         {"X", "y"},
         {"P2", "p2"},
         {"N", "n"},
         {{"X", std::nullopt}, {std::nullopt, "y"}}},
        {"no parameter keywords", {"$PAR", "$P", "$PX1", "$TOT"}, {"1", "2", "3", "4"}, {}, {}, {}},
        {"bare number", {"$P12"}, {"v"}, {"P12"}, {""}, {{"v"}}},
        {"first character not examined", {"$P3R", "#P3R"}, {"1024", "256"}, {"P3"}, {"R"}, {{"256"}}},
        {"order of first keyword", {"$P10N", "$P2N"}, {"a", "b"}, {"P10", "P2"}, {"N"}, {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParameterMatrix m = BuildParameterMatrix(Views(c.keywords), Views(c.values));
        EXPECT_EQ(m.rows, c.rows);
        EXPECT_EQ(m.columns, c.columns);
        // Walks the expected cells, so a case without rows checks only that the labels are empty.
        for (std::size_t r = 0; r < c.cells.size(); ++r)
            for (std::size_t col = 0; col < c.cells[r].size(); ++col)
                EXPECT_EQ(m.Cell(r, col), c.cells[r][col]) << "row " << r << " column " << col;
    }
}

// The naive fill takes its labels from the matrix under test, so this compares cells only; the
// labels are checked by the table above.
TEST(ParameterMatrix, FillEqualsThePlainSubstringRuleOnRandomKeywords)
{
    // A fixed seed and plain remainders give the same keywords on every run, so a failing round
    // can be repeated.
    std::mt19937 random(7);
    // Ten of the 21 characters are digits, and keywords have at most seven characters, so
    // parameter names and overlaps such as P1 within P10 turn up.
    const std::string alphabet = "$#Pp0123456789NBRSEGx";
    for (int round = 0; round < 300; ++round) {
        Strings keywords, values;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < count; ++k) {
            std::string keyword;
            const int length = 1 + static_cast<int>(random() % 7);
            for (int i = 0; i < length; ++i)
                keyword += alphabet[random() % alphabet.size()];
            keywords.push_back(keyword);
            // The keyword's index serves as its value, so a cell shows which keyword won.
            values.push_back(std::to_string(k));
        }
        SCOPED_TRACE(round);
        const ParameterMatrix m = BuildParameterMatrix(Views(keywords), Views(values));
        ASSERT_EQ(m.cells, NaiveCells(m, keywords, values));
    }
}

} // namespace
} // namespace vembra
