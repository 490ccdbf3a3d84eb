// The spillover matrix of a data set and its inverse, which compensates scale values.
#pragma once

#include <string>
#include <vector>

namespace vembra {

class TDataSet;

/// The parameters a spillover matrix names and the inverse of the matrix.
struct Spillover {
    std::string keyword;         ///< the keyword it was read from
    std::vector<int> parameters; ///< zero-based parameter indexes, in the matrix's order
    std::vector<double> inverse; ///< n × n, row by row

    /// Replaces the values of the named parameters of one event (all parameters, by index)
    /// with their product with the inverse: compensated = x · S⁻¹.
    void Compensate(double* event, double* scratch) const;
};

/// Reads $SPILLOVER, else SPILL, else $SPILL: "n,name1,…,namen,m11,…,mnn", names matched
/// with $PnN, or parameter numbers from 1 where every entry is a whole number that names no
/// parameter; inverts it in double precision with partial pivoting. Throws TableError naming
/// the file and the keyword when there is none, it is malformed or singular, or a name is
/// no parameter.
Spillover ReadSpillover(const TDataSet& dataSet);

/// Inverts the n × n matrix (row by row) with Gauss-Jordan elimination and partial
/// pivoting; false when it is singular.
bool InvertMatrix(std::vector<double>& matrix, int n);

} // namespace vembra
