// The counts a histogram or correlation data set stores, read as far as the file holds them.
#pragma once

#include <cstdint>
#include <vector>

namespace vembra {

class TDataSet;

/// Receives a histogram data set's counts in file order, one parameter after another.
class CountsVisitor {
public:
    virtual ~CountsVisitor() = default;
    /// Called before the counts of parameter k (from 0).
    virtual void BeginParameter(int k) = 0;
    /// One count of parameter k.
    virtual void Count(int k, double value) = 0;
    /// Called after the last of parameter k's counts when the file holds all $PnR of them.
    virtual void EndParameter(int k) = 0;
};

/// Reads every parameter's channel counts of a histogram data set whose reader stands at
/// its DATA segment, $PnR values each, as far as the file holds them, and hands them to
/// visitor; read counts the values handed over. Stops within the first parameter the file
/// does not hold whole, without ending it. Returns whether the file held all that were
/// declared. Throws FormatError, before any visit, for more widthless values than the data
/// set allows.
bool VisitHistograms(TDataSet& dataSet, CountsVisitor& visitor, int64_t& read);

/// Reads the counts as VisitHistograms does into one vector per parameter.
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
