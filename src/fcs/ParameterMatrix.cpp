// The matrix of per-parameter keywords the header viewer shows.
#include "fcs/ParameterMatrix.h"

#include "tools/TUniqueList.h"

#include <unordered_map>

namespace vembra {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Splits a keyword into its row and column label; false when it names no parameter.
bool SplitLabels(std::string_view keyword, std::string& row, std::string& column)
{
    if (keyword.size() < 3 || (keyword[1] != 'P' && keyword[1] != 'p') || !IsDigit(keyword[2]))
        return false;
    std::size_t end = 3;
    while (end < keyword.size() && IsDigit(keyword[end]))
        ++end;
    row = std::string(keyword.substr(1, end - 1));
    column = std::string(keyword.substr(end));
    return true;
}

std::unordered_map<std::string, std::size_t> IndexOf(const std::vector<std::string>& labels)
{
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < labels.size(); ++i)
        index.emplace(labels[i], i);
    return index;
}

} // namespace

ParameterMatrix BuildParameterMatrix(const std::vector<std::string_view>& keywords,
                                     const std::vector<std::string_view>& values)
{
    TUniqueList rows;
    TUniqueList columns;
    for (const std::string_view keyword : keywords) {
        std::string row, column;
        if (SplitLabels(keyword, row, column)) {
            rows.Add(row);
            columns.Add(column);
        }
    }
    ParameterMatrix matrix;
    for (int i = 0; i < rows.Count(); ++i)
        matrix.rows.push_back(rows[i]);
    for (int i = 0; i < columns.Count(); ++i)
        matrix.columns.push_back(columns[i]);
    matrix.cells.resize(matrix.rows.size() * matrix.columns.size());

    // Every occurrence of a probe (row label, then column label) inside a keyword starts
    // with "P" or "p" and the row's digits. Column labels never begin with a digit, so a
    // probe with a column label needs the digits to end there; the empty label does not.
    // Looking up those occurrences gives the cells of the plain every-cell substring test.
    const auto rowIndex = IndexOf(matrix.rows);
    const auto columnIndex = IndexOf(matrix.columns);
    for (std::size_t k = 0; k < keywords.size() && k < values.size(); ++k) {
        const std::string_view keyword = keywords[k];
        for (std::size_t s = 0; s + 1 < keyword.size(); ++s) {
            if (keyword[s] != 'P' && keyword[s] != 'p')
                continue;
            for (std::size_t end = s + 2; end <= keyword.size() && IsDigit(keyword[end - 1]); ++end) {
                const auto row = rowIndex.find(std::string(keyword.substr(s, end - s)));
                if (row == rowIndex.end())
                    continue;
                const bool digitsGoOn = end < keyword.size() && IsDigit(keyword[end]);
                for (std::size_t length = 0; end + length <= keyword.size(); ++length) {
                    const auto column = columnIndex.find(std::string(keyword.substr(end, length)));
                    if (column != columnIndex.end())
                        matrix.cells[row->second * matrix.columns.size() + column->second] = std::string(values[k]);
                    if (digitsGoOn)
                        break; // only the empty column label can follow a cut digit run
                }
            }
        }
    }
    return matrix;
}

} // namespace vembra
