// The matrix of per-parameter keywords the header viewer shows: a row per "Pn", a column
// per keyword suffix.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vembra {

/// Row labels ("P" as the keyword writes it and the parameter's digits), column labels
/// (the rest of the keyword, possibly empty), both in the order of first occurrence, and
/// the cell values; a cell no keyword matches stays empty (nullopt).
struct ParameterMatrix {
    std::vector<std::string> rows;
    std::vector<std::string> columns;
    std::vector<std::optional<std::string>> cells; ///< rows.size() × columns.size(), row by row

    /// The cell of row r and column c.
    const std::optional<std::string>& Cell(std::size_t r, std::size_t c) const { return cells[r * columns.size() + c]; }
};

/// Builds the matrix from parallel keyword and value lists in TEXT order. A keyword counts
/// when its second character is "P" or "p" and its third a digit; the first character is
/// not examined. A cell takes the value of the last keyword that contains its row label
/// followed by its column label anywhere (case-sensitive), so that a bare row label (an
/// empty column label) matches every keyword containing it.
ParameterMatrix BuildParameterMatrix(const std::vector<std::string_view>& keywords,
                                     const std::vector<std::string_view>& values);

} // namespace vembra
