// Scale values and spillover compensation worked out a second way, in long double, for the tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vembra {
class TText;
}

namespace vembra::test {

/// The value of keyword "$P<parameter><suffix>" without the blanks around it.
std::string ParameterKeyword(const TText& text, int parameter, const char* suffix);

/// One parameter's channel-to-scale rule, read from its raw keywords.
struct ReferenceScale {
    bool logarithmic = false;
    long double decades = 0, range = 1, offset = 1; ///< $PnE f1, $PnR, $PnE f2 (0 read as 1)
    long double multiplier = 1;                     ///< $TIMESTEP for the time parameter
    long double divisor = 1;                        ///< $PnG for the others

    /// The scale value of channel value x.
    long double Of(long double x) const;
};

/// The rule of every parameter of text, from "$PAR", "$PnN", "$PnE", "$PnR", "$PnG" and
/// "$TIMESTEP" as the keywords hold them.
std::vector<ReferenceScale> ReferenceScales(const TText& text);

/// A spillover matrix as the keyword holds it, inverted.
struct ReferenceSpillover {
    std::vector<int> parameters;      ///< zero-based, in the matrix's order
    std::vector<long double> inverse; ///< n × n, row by row
};

/// The matrix of keyword in text ("n,name1,…,namen,m11,…,mnn"; names are $PnN, or all
/// parameter numbers from 1), inverted by Gauss-Jordan elimination with partial pivoting;
/// nullopt when the keyword is absent, malformed, names no parameter or is singular.
std::optional<ReferenceSpillover> ReadReferenceSpillover(const TText& text, const std::string& keyword);

} // namespace vembra::test
