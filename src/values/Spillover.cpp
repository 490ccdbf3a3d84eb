// The spillover matrix of a data set and its inverse, which compensates scale values.
#include "values/Spillover.h"

#include "fcs/DataBudget.h"
#include "fcs/TDataSet.h"
#include "tools/Convert.h"
#include "tools/Errors.h"
#include "tools/SplitByChars.h"

#include <cmath>
#include <optional>
#include <utility>

namespace vembra {

namespace {

// Leaves by throwing on every call, so NamedParameters may end on it without a return, and code
// after a failed check can rely on the checked value being there.
[[noreturn]] void Refuse(const TDataSet& dataSet, const std::string& keyword, const std::string& why)
{
    throw TableError(DataSetInMessage(dataSet) + ": cannot compensate: " + keyword + " " + why);
}

/// The keyword that holds the matrix; empty when there is none.
std::string SpilloverKeyword(const TText& text)
{
    // The order is the precedence: the first keyword with a non-blank value wins, so a blank
    // $SPILLOVER still lets SPILL be used.
    for (const char* keyword : {"$SPILLOVER", "SPILL", "$SPILL"})
        if (!TrimBlanks(text.GetValue(keyword)).empty())
            return keyword;
    return {};
}

// Compares byte for byte, case included; where parameters share a name, the lowest zero-based
// index is returned.
std::optional<int> ParameterNamed(const TText& text, std::string_view name)
{
    for (std::size_t k = 0; k < text.Pars().size(); ++k)
        if (text.Pars()[k].Name == name)
            return static_cast<int>(k);
    return std::nullopt;
}

/// The parameters of the names: by $PnN, or all by number when every one is a whole number
/// from 1 that names no parameter. Where one is neither, refuses the matrix naming it.
std::vector<int> NamedParameters(const TDataSet& dataSet, const std::string& keyword,
                                 const std::vector<std::string_view>& names)
{
    const TText& text = *dataSet.Text();
    std::vector<int> byName, byNumber;
    std::optional<std::string_view> unknown;
    // A name match goes before a number: with a parameter called "3", the entry "3" means that one
    // and not the third. Otherwise "3" becomes index 2, provided the data set has at least three
    // parameters.
    for (const std::string_view name : names) {
        const auto k = ParameterNamed(text, name);
        const auto number = ParseInteger(name);
        if (k)
            byName.push_back(*k);
        else if (number && *number >= 1 && *number <= static_cast<int64_t>(text.Pars().size()))
            byNumber.push_back(static_cast<int>(*number - 1));
        else if (!unknown)
            unknown = name;
    }
    if (byName.size() == names.size())
        return byName;
    if (byNumber.size() == names.size())
        return byNumber;
    // A mixture of names and numbers: the first name that is no parameter's name.
    if (!unknown)
        for (const std::string_view name : names)
            if (!ParameterNamed(text, name)) {
                unknown = name;
                break;
            }
    // The optional is filled by now: byName came out short, so at least one name failed
    // ParameterNamed and was picked up in one of the two loops.
    Refuse(dataSet, keyword,
           "names " + Quoted(*unknown) + ", which is no parameter of data set " + std::to_string(dataSet.Number()));
}

/// A matrix entry: a number a double holds. A text beyond its range (1e309, or 1e-400 that
/// would read as 0) is no entry of a real matrix, whatever the general reading makes of it.
std::optional<double> MatrixEntry(std::string_view field)
{
    const std::string_view text = TrimBlanks(field);
    const auto value = ParseFloat(text, LocaleDecimalSeparator());
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // A zero counts only if it was written as one. The exponent is cut off first, so "0e5" passes
    // with mantissa "0", while "1e-400" has mantissa "1" and is refused.
    if (*value == 0.0) {
        const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
        if (mantissa.find_first_of("123456789") != std::string_view::npos)
            return std::nullopt;
    }
    return value;
}

/// Refuses a matrix that names one parameter twice: its column would be compensated twice.
void RefuseRepeated(const TDataSet& dataSet, const std::string& keyword, const std::vector<int>& parameters)
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            if (parameters[i] != parameters[j])
                continue;
            const std::string& name = dataSet.Text()->Pars()[static_cast<std::size_t>(parameters[i])].Name;
            Refuse(dataSet, keyword, "names a parameter twice: \"" + name + "\"");
        }
}

} // namespace

// Applies the same row operations to matrix and to an identity matrix, which thereby becomes the
// inverse. matrix must hold n × n values; after false it may be left partly reduced.
bool InvertMatrix(std::vector<double>& matrix, int n)
{
    std::vector<double> inverse(matrix.size(), 0.0);
    for (int i = 0; i < n; ++i)
        inverse[static_cast<std::size_t>(i * n + i)] = 1.0;
    const auto at = [n](std::vector<double>& m, int row, int column) -> double& {
        return m[static_cast<std::size_t>(row * n + column)];
    };
    for (int column = 0; column < n; ++column) {
        // Takes the largest magnitude on or below the diagonal, which limits rounding error. For
        // rows (0, 1) and (1, 0) the swap is essential: the first diagonal entry is 0, yet the
        // matrix has an inverse.
        int pivot = column;
        for (int row = column + 1; row < n; ++row)
            if (std::fabs(at(matrix, row, column)) > std::fabs(at(matrix, pivot, column)))
                pivot = row;
        // A copy on purpose: the division below turns this very cell into 1, and a reference would
        // spoil the rest of the row.
        const double p = at(matrix, pivot, column);
        if (p == 0.0 || !std::isfinite(p))
            return false;
        for (int k = 0; k < n; ++k) {
            std::swap(at(matrix, column, k), at(matrix, pivot, k));
            std::swap(at(inverse, column, k), at(inverse, pivot, k));
        }
        for (int k = 0; k < n; ++k) {
            at(matrix, column, k) /= p;
            at(inverse, column, k) /= p;
        }
        // Clears the column above the diagonal as well as below, so no back-substitution is needed
        // afterwards.
        for (int row = 0; row < n; ++row) {
            const double f = at(matrix, row, column);
            if (row == column || f == 0.0)
                continue;
            for (int k = 0; k < n; ++k) {
                at(matrix, row, k) -= f * at(matrix, column, k);
                at(inverse, row, k) -= f * at(inverse, column, k);
            }
        }
    }
    // Finite pivots can still overflow during the elimination, for instance when divided by a tiny
    // one.
    for (const double v : inverse)
        if (!std::isfinite(v))
            return false;
    matrix = std::move(inverse);
    return true;
}

// Each check leaves through TableError, so a returned Spillover has n distinct parameters and a
// finite n × n inverse.
Spillover ReadSpillover(const TDataSet& dataSet)
{
    const TText& text = *dataSet.Text();
    Spillover spillover;
    spillover.keyword = SpilloverKeyword(text);
    if (spillover.keyword.empty())
        throw TableError(DataSetInMessage(dataSet) + ": cannot compensate: no spillover matrix ($SPILLOVER)");
    const std::vector<std::string> fields = SplitByChars(",", text.GetValue(spillover.keyword));
    const auto n = ParseInteger(TrimBlanks(fields.empty() ? std::string_view() : std::string_view(fields[0])));
    // For n = 2 there must be 1 + 2 + 4 = 7 fields. The limit of 1000 is tested before n is
    // squared, which keeps that product, and the int indexes in InvertMatrix, from overflowing.
    if (!n || *n < 1 || *n > 1000 || static_cast<int64_t>(fields.size()) != 1 + *n + *n * *n)
        Refuse(dataSet, spillover.keyword, "is malformed: expected n, n names and n × n numbers");
    const int size = static_cast<int>(*n);
    // Views into fields, which must therefore stay alive and unchanged while they are used.
    std::vector<std::string_view> names;
    for (int i = 1; i <= size; ++i)
        names.push_back(TrimBlanks(fields[static_cast<std::size_t>(i)]));
    spillover.parameters = NamedParameters(dataSet, spillover.keyword, names);
    RefuseRepeated(dataSet, spillover.keyword, spillover.parameters);
    std::vector<double> matrix;
    for (std::size_t i = 1 + static_cast<std::size_t>(size); i < fields.size(); ++i) {
        const auto entry = MatrixEntry(fields[i]);
        if (!entry)
            Refuse(dataSet, spillover.keyword,
                   "is malformed: \"" + std::string(TrimBlanks(fields[i])) + "\" is no number");
        matrix.push_back(*entry);
    }
    if (!InvertMatrix(matrix, size))
        Refuse(dataSet, spillover.keyword, "is singular");
    spillover.inverse = std::move(matrix);
    return spillover;
}

// scratch needs room for n values and must not overlap event. With inverse rows (1, -0.1) and (0,
// 1), the values 100 and 15 become 100 and 100 · -0.1 + 15 = 5.
void Spillover::Compensate(double* event, double* scratch) const
{
    const std::size_t n = parameters.size();
    for (std::size_t j = 0; j < n; ++j) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            sum += event[parameters[i]] * inverse[i * n + j];
        // Held back until all sums are done, since every sum reads the uncompensated values.
        scratch[j] = sum;
    }
    for (std::size_t j = 0; j < n; ++j)
        event[parameters[j]] = scratch[j];
}

} // namespace vembra
