// The counts a histogram or correlation data set stores, read as far as the file holds them.
#pragma once

#include <cstdint>
#include <vector>

namespace vembra {

class TDataSet;

/// Reads every parameter's channel counts of a histogram data set whose reader stands at
/// its DATA segment, $PnR values each, as far as the file holds them; read counts the
/// values read. Returns whether the file held all that were declared. Throws FormatError
/// for more widthless values than the data set allows.
bool ReadHistograms(TDataSet& dataSet, std::vector<std::vector<double>>& counts, int64_t& read);

/// The matrix of a correlation data set: every value is stored with the first parameter's
/// layout, a row per channel of each further parameter (the last parameter's rows first),
/// a column per channel of the first.
struct StoredMatrix {
    int64_t rows = 0;           ///< the sum of $PnR over the parameters from 2 on
    int64_t columns = 0;        ///< $P1R
    std::vector<double> values; ///< row by row, as far as the file holds them
    bool whole = false;         ///< whether the file held all rows × columns values
};

/// Reads the matrix of a correlation data set of at least two parameters whose reader
/// stands at its DATA segment. Throws FormatError for more widthless values (or empty
/// rows) than the data set allows.
StoredMatrix ReadCorrelationMatrix(TDataSet& dataSet);

} // namespace vembra
