// Scale values and spillover compensation worked out a second way, in long double, for the tests.
#include "support/ReferenceValues.h"

#include "fcs/TText.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace vembra::test {

namespace {

// Turns raw keyword texts into long double numbers, and from these builds each parameter's
// channel-to-scale rule and the inverse of a spillover matrix. Texts are trimmed, split at commas
// where they hold several fields, and taken as numbers only when the whole field converts to a
// finite value. ReferenceScales chooses one rule per parameter, which Of then applies.
// ReadReferenceSpillover resolves the matrix's names to zero-based parameters before it inverts,
// and a failure at any step gives nullopt, not a partial result.
std::string Trimmed(std::string_view text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Empty fields are kept, so "a,,b" gives three fields and "" gives one empty field. The result
// therefore has at least one element, and callers read fields[0] or e[0] without a check.
std::vector<std::string> CommaFields(std::string_view text)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(Trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

/// The whole text as a finite number; nullopt when it is anything else.
std::optional<long double> Number(const std::string& text)
{
    // Without this an empty text would read as 0, because strtold leaves end on the terminator.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long double value = std::strtold(text.c_str(), &end);
    // A text such as "1.5x" stops at the x and is refused; one too large for the type becomes
    // infinite and is refused as well.
    if (*end != 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsTime(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name == "time";
}

/// Gauss-Jordan on [m | I] with the largest pivot of each column; false when singular.
bool Invert(std::vector<long double>& m, std::size_t n)
{
    std::vector<long double> inverse(n * n, 0.0L);
    for (std::size_t i = 0; i < n; ++i)
        inverse[i * n + i] = 1.0L;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r * n + c]) > std::fabs(m[pivot * n + c]))
                pivot = r;
        // Only an exact zero counts as singular. On false, m is left partly reduced, so the caller
        // must discard it.
        if (m[pivot * n + c] == 0.0L)
            return false;
        for (std::size_t k = 0; k < n; ++k) {
            std::swap(m[c * n + k], m[pivot * n + k]);
            std::swap(inverse[c * n + k], inverse[pivot * n + k]);
        }
        // The pivot is copied first, since the loop overwrites m[c * n + c] itself when k reaches
        // c.
        const long double p = m[c * n + c];
        for (std::size_t k = 0; k < n; ++k) {
            m[c * n + k] /= p;
            inverse[c * n + k] /= p;
        }
        for (std::size_t r = 0; r < n; ++r) {
            // Copied for the same reason: the elimination sets m[r * n + c] to zero on its way
            // along the row.
            const long double f = m[r * n + c];
            for (std::size_t k = 0; r != c && k < n; ++k) {
                m[r * n + k] -= f * m[c * n + k];
                inverse[r * n + k] -= f * inverse[c * n + k];
            }
        }
    }
    m = std::move(inverse);
    return true;
}

/// The parameters the names give: all by $PnN, or all by number; empty when neither.
std::vector<int> Parameters(const TText& text, const std::vector<std::string>& names)
{
    const int count = static_cast<int>(text.GetInt("$PAR"));
    std::vector<int> byName, byNumber;
    for (const std::string& name : names) {
        // The first parameter with a matching name wins, so each name adds at most one entry and
        // equal sizes below mean that every name was found.
        for (int p = 1; p <= count; ++p)
            if (ParameterKeyword(text, p, "N") == name) {
                byName.push_back(p - 1);
                break;
            }
        const auto number = Number(name);
        if (number && *number == std::floor(*number) && *number >= 1 && *number <= count)
            byNumber.push_back(static_cast<int>(*number) - 1);
    }
    // Names go before numbers: with $P1N "2" and $P2N "1", the names "1,2" give {1, 0}, not {0,
    // 1}.
    if (byName.size() == names.size())
        return byName;
    return byNumber.size() == names.size() ? byNumber : std::vector<int>{};
}

} // namespace

std::string ParameterKeyword(const TText& text, int parameter, const char* suffix)
{
    return Trimmed(text.GetValue("$P" + std::to_string(parameter) + suffix));
}

long double ReferenceScale::Of(long double x) const
{
    // With 4 decades, range 1024 and offset 1, channel 512 gives 10^(4 * 512 / 1024) = 100.
    if (logarithmic)
        return std::pow(10.0L, decades * x / range) * offset;
    return x * multiplier / divisor;
}

std::vector<ReferenceScale> ReferenceScales(const TText& text)
{
    std::vector<ReferenceScale> scales;
    const std::optional<long double> timeStep = Number(Trimmed(text.GetValue("$TIMESTEP")));
    for (int p = 1; p <= text.GetInt("$PAR"); ++p) {
        ReferenceScale scale;
        const std::vector<std::string> e = CommaFields(ParameterKeyword(text, p, "E"));
        const auto decades = Number(e[0]);
        // A $PnE without exactly two fields leaves offset empty, which rules out the logarithmic
        // branch below.
        const auto offset = e.size() == 2 ? Number(e[1]) : std::nullopt;
        const auto range = Number(ParameterKeyword(text, p, "R"));
        const auto gain = Number(ParameterKeyword(text, p, "G"));
        const std::string ownType = ParameterKeyword(text, p, "DATATYPE");
        const std::string setType = Trimmed(text.GetValue("$DATATYPE"));
        // A parameter's own type replaces the data set's, except that "A" for the whole set
        // overrides it.
        const std::string type = ownType.empty() || setType == "A" ? setType : ownType;
        // For floating-point data $PnE and $PnG are ignored, and only the time parameter is
        // scaled.
        if (type == "F" || type == "D") {
            if (IsTime(ParameterKeyword(text, p, "N")))
                scale.multiplier = timeStep.value_or(1.0L);
        } else if (decades && offset && range && *decades > 0 && *range > 0) {
            scale.logarithmic = true;
            scale.decades = *decades;
            scale.range = *range;
            scale.offset = *offset == 0 ? 1.0L : *offset;
        } else if (IsTime(ParameterKeyword(text, p, "N")))
            scale.multiplier = timeStep.value_or(1.0L);
        else if (gain && *gain != 0)
            scale.divisor = *gain;
        scales.push_back(scale);
    }
    return scales;
}

std::optional<ReferenceSpillover> ReadReferenceSpillover(const TText& text, const std::string& keyword)
{
    const std::vector<std::string> fields = CommaFields(text.GetValue(keyword));
    const auto n = Number(fields[0]);
    // For n = 2 there must be 1 + 2 + 4 = 7 fields. The comparison runs in long double before the
    // cast below, so a huge n fails here and cannot overflow an integer.
    if (!n || *n < 1 || *n != std::floor(*n) || fields.size() != 1 + *n + *n * *n)
        return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(*n);
    ReferenceSpillover spillover;
    spillover.parameters = Parameters(text, std::vector<std::string>(fields.begin() + 1, fields.begin() + 1 + size));
    if (spillover.parameters.empty())
        return std::nullopt;
    // The matrix entries follow the count and the names. Until Invert succeeds, inverse holds the
    // matrix itself.
    for (std::size_t i = 1 + size; i < fields.size(); ++i) {
        const auto entry = Number(fields[i]);
        if (!entry)
            return std::nullopt;
        spillover.inverse.push_back(*entry);
    }
    if (!Invert(spillover.inverse, size))
        return std::nullopt;
    return spillover;
}

} // namespace vembra::test
