// The parsed TEXT segment of a data set and its parameter table.
#include "fcs/TText.h"

#include "fcs/DataSegment.h"
#include "tools/Convert.h"
#include "tools/Errors.h"
#include "tools/Saturating.h"
#include "tools/SplitByChars.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vembra {

namespace {

/// The integer part of a decimal number without an exponent, read from its digits: a
/// double holds integers exactly only up to 2^53. Empty when the text has an exponent or
/// no separator, or when its integer part does not fit in 64 bits.
std::optional<int64_t> IntegerPartOfDecimal(std::string_view decimal, char separator)
{
    if (decimal.find_first_of("eE") != std::string_view::npos)
        return std::nullopt;
    const std::size_t point = std::min(decimal.find('.'), decimal.find(separator));
    if (point == std::string_view::npos)
        return std::nullopt;
    const std::string_view whole = decimal.substr(0, point);
    if (whole.empty() || whole == "+" || whole == "-")
        return 0;
    return ParseInteger(whole);
}

/// $PnR: an integer, or a decimal number whose integer part counts (some writers
/// write "65536.0"); blank gives 0.
int64_t ResolutionValue(std::string_view value)
{
    const std::string_view trimmed = TrimBlanks(value);
    if (trimmed.empty())
        return 0;
    if (const auto integer = ParseInteger(trimmed))
        return *integer;
    const char separator = LocaleDecimalSeparator();
    const auto real = ParseFloat(trimmed, separator);
    if (!real)
        throw ConversionError(InvalidIntegerMessage(trimmed));
    if (const auto whole = IntegerPartOfDecimal(trimmed, separator))
        return *whole;
    if (std::isfinite(*real) && std::fabs(*real) < 9.2e18)
        return static_cast<int64_t>(std::trunc(*real));
    throw ConversionError(InvalidIntegerMessage(trimmed));
}

/// The mask that keeps the low ceil(log2 resolution) bits of a list-mode integer; all
/// bits when resolution <= 0.
uint64_t ResolutionMask(int64_t resolution)
{
    if (resolution <= 0)
        return ~0ull;
    // ceil(log2 r) bits: r − 1 for a power of two, the next power of two less one otherwise.
    const uint64_t r = static_cast<uint64_t>(resolution);
    const int bits = std::bit_width(r - 1);
    return bits >= 64 ? ~0ull : (1ull << bits) - 1;
}

bool IsBinaryType(char type)
{
    return type == 'I' || type == 'F' || type == 'D';
}

/// A parameter's own data type overrides the data set's for binary data: one event may
/// then hold integers and floats. ASCII data and other letters keep the data set's type.
char ParameterDataType(char dataSetType, std::string_view own)
{
    const std::string_view trimmed = TrimBlanks(own);
    if (!IsBinaryType(dataSetType) || trimmed.size() != 1)
        return dataSetType;
    const char type = UpperAscii(trimmed)[0];
    return IsBinaryType(type) ? type : dataSetType;
}

} // namespace

TText::TText(std::string segment, const THeader& header, const TextSource& source)
    : m_segment(std::move(segment)), m_fileName(source.FileName), m_dataSetNumber(source.DataSetNumber),
      m_dataSegment(header.Segments.at(1))
{
    if (m_segment.empty())
        return;
    Parse();
    m_index.Build(m_keywords);
    DeriveTypeModeAndCount();
    DeriveByteOrder();
    DeriveParameters();
    m_totalEvents = GetInt("$TOT");
    m_dataSegment = ResolveDataSegment(header, GetValue("$BEGINDATA"), GetValue("$ENDDATA"));
    DeriveBitPacking(header.LengthOf(m_dataSegment));
}

void TText::Parse()
{
    if (m_segment.empty())
        return;
    const char delimiter = m_segment[0];
    ReserveTokens(delimiter);
    // A token is written unescaped over the bytes it was read from: the writing never
    // overtakes the reading, as each byte written stands for at least one byte read.
    char* const text = m_segment.data();
    const std::size_t size = m_segment.size();
    std::size_t next = 1;
    std::size_t tokenStart = 0;
    std::size_t written = 0;
    bool keywordDue = true;
    char cur = next < size ? text[next++] : '\0';
    char nxt = '\0';
    bool readNxt = false;
    auto endToken = [&] {
        (keywordDue ? m_keywords : m_values).emplace_back(text + tokenStart, written - tokenStart);
        tokenStart = written;
        keywordDue = !keywordDue;
        if (m_keywords.size() > MaxKeywords)
            ThrowTooManyKeywords();
    };
    while (next < size) {
        nxt = text[next++];
        readNxt = true;
        if (cur == delimiter && nxt == delimiter) {
            // FCS 2.0 writers double the delimiter for an empty value; FCS 3.x writers
            // double it to escape a delimiter inside a value.
            if (keywordDue) {
                endToken();
                endToken();
            } else {
                text[written++] = delimiter;
            }
            cur = next < size ? text[next++] : '\0';
        } else if (cur == delimiter) {
            endToken();
            cur = nxt;
        } else {
            text[written++] = cur;
            cur = nxt;
        }
    }
    if (readNxt && nxt != delimiter)
        text[written++] = nxt;
    m_values.emplace_back(text + tokenStart, written - tokenStart);
}

void TText::ReserveTokens(char delimiter)
{
    // Every token ends at a delimiter: their count bounds the lists, so they are sized once.
    const auto delimiters = static_cast<std::size_t>(std::count(m_segment.begin(), m_segment.end(), delimiter));
    m_keywords.reserve(std::min(delimiters / 2 + 1, MaxKeywords + 1));
    m_values.reserve(std::min(delimiters / 2 + 2, MaxKeywords + 2));
}

void TText::ThrowTooManyKeywords() const
{
    throw FormatError("File " + m_fileName + ": the TEXT segment of data set " + std::to_string(m_dataSetNumber) +
                      " holds more than " + std::to_string(MaxKeywords) + " keywords");
}

std::string_view TText::GetValue(std::string_view key) const
{
    const int64_t found = FindKeyword(key);
    return found < 0 ? std::string_view() : m_values[static_cast<std::size_t>(found)];
}

int64_t TText::GetInt(std::string_view key) const
{
    const std::string_view value = GetValue(key);
    return TrimBlanks(value).empty() ? 0 : KeywordInteger(value);
}

void TText::DeriveTypeModeAndCount()
{
    const std::string_view dataType = GetValue("$DATATYPE");
    if (dataType.empty())
        return;
    m_dataType = UpperAscii(dataType.substr(0, 1))[0];
    const std::string_view mode = GetValue("$MODE");
    if (mode.empty())
        return;
    m_mode = UpperAscii(mode.substr(0, 1))[0];
    int64_t count = 0;
    try {
        count = KeywordInteger(GetValue("$PAR"));
    } catch (const ConversionError&) {
        return;
    }
    // Every parameter needs keywords of its own: a count beyond them is no real file and
    // would make the table out of all proportion to the file.
    if (count > KeywordCount())
        throw FormatError("File " + m_fileName + ": \"$PAR\" is " + std::to_string(count) +
                          " but its TEXT segment holds only " + std::to_string(KeywordCount()) + " keywords");
    if (count > MaxParameters)
        throw FormatError("File " + m_fileName + ": data set " + std::to_string(m_dataSetNumber) + " declares " +
                          std::to_string(count) + " parameters (\"$PAR\"), more than the " +
                          std::to_string(MaxParameters) + " any real file approaches");
    m_parCount = static_cast<int32_t>(std::max<int64_t>(count, 0));
}

void TText::DeriveByteOrder()
{
    const std::vector<std::string> pieces = SplitByChars(",", GetValue("$BYTEORD"));
    const int m = static_cast<int>(std::min<std::size_t>(pieces.size(), 8));
    for (int k = 0; k < m; ++k)
        m_byteOrder[k] = static_cast<int32_t>(std::clamp<int64_t>(KeywordInteger(pieces[k]), -1, 9));
    m_byteOrderGiven = m;
    m_byteOrderCount = m;
    if (m == 0)
        return;
    if (m == 2)
        for (int k = 0; k <= 5; ++k)
            m_byteOrder[k + 2] = m_byteOrder[k] + 2;
    if (m == 4)
        for (int k = 0; k <= 3; ++k)
            m_byteOrder[k + 4] = m_byteOrder[k] + 4;
    m_byteOrderCount = 8;
}

std::string_view TText::ParameterValue(int n, char letter) const
{
    return GetValue("$P" + std::to_string(n) + letter);
}

void TText::DeriveParameters()
{
    m_pars.resize(static_cast<size_t>(m_parCount));
    for (int r = 0; r < m_parCount; ++r) {
        TPar& par = m_pars[r];
        const int n = r + 1;
        const std::string_view bits = ParameterValue(n, 'B');
        if (m_dataType == 'A' && TrimBlanks(bits) == "*")
            m_varLength = true;
        try {
            par.Bits = KeywordInteger(bits);
        } catch (const ConversionError&) {
            par.Bits = 0;
        }
        par.DataType = ParameterDataType(m_dataType, GetValue("$P" + std::to_string(n) + "DATATYPE"));
        par.Name = std::string(TrimBlanks(ParameterValue(n, 'N')));
        if (par.Name.empty())
            par.Name = "nn" + std::to_string(r);
        par.Resolution = ResolutionValue(ParameterValue(n, 'R'));
        par.Mask = ResolutionMask(par.Resolution);
        try {
            par.Gain = KeywordFloat(ParameterValue(n, 'G'));
        } catch (const ConversionError&) {
            par.Gain = 1.0;
        }
        const std::vector<std::string> amplification = SplitByChars(",", ParameterValue(n, 'E'));
        par.Decades = amplification.empty() ? 0.0 : KeywordFloat(amplification[0]);
        par.Intersection = amplification.size() < 2 ? 1.0 : KeywordFloat(amplification[1]);
    }
}

void TText::DeriveBitPacking(int64_t dataLength)
{
    if (m_pars.empty())
        return;
    int64_t widest = m_pars[0].Bits;
    for (const TPar& par : m_pars)
        widest = std::max(widest, par.Bits);
    int64_t eventBytes = 0;
    int64_t histogramBytes = 0;
    for (TPar& par : m_pars) {
        if (par.Bits == 0)
            par.Bits = widest;
        par.Bytes = par.Bits / 8 + (par.Bits % 8 != 0 ? 1 : 0);
        if (par.Bits % 8 != 0)
            m_bitPacked = true;
        eventBytes = SaturatingAdd(eventBytes, par.Bytes);
        histogramBytes = SaturatingAdd(histogramBytes, SaturatingMultiply(par.Resolution, par.Bytes));
    }
    // Values are read bit by bit only when the DATA segment is too short for whole bytes.
    const int64_t byteAligned = m_mode == 'L' ? SaturatingMultiply(m_totalEvents, eventBytes) : histogramBytes;
    if (dataLength >= byteAligned)
        m_bitPacked = false;
}

} // namespace vembra
