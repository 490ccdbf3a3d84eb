// The parsed TEXT segment of a data set and its parameter table.
#include "fcs/TText.h"

#include "fcs/DataSegment.h"
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcs/ValueLayout.h"
#include "tools/Convert.h"
#include "tools/Errors.h"
#include "tools/Saturating.h"
#include "tools/SplitByChars.h"

#include <algorithm>
#include <cmath>

namespace vembra {

namespace {

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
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
    const auto real = ParseFloat(trimmed, LocaleDecimalSeparator());
    if (real && std::isfinite(*real) && std::fabs(*real) < 9.2e18)
        return static_cast<int64_t>(std::trunc(*real));
    throw ConversionError(InvalidIntegerMessage(trimmed));
}

} // namespace

TText::TText(TDataSet& dataSet, int64_t length) : DataSet(&dataSet)
{
    if (length <= 0)
        return;
    // Only the bytes the file holds are read: a segment claiming more ends at the end of the file.
    TFCStream& stream = *dataSet.Stream;
    const int64_t start = std::max<int64_t>(stream.Position, 0);
    const int64_t supply = std::clamp<int64_t>(stream.FileSize() - start, 0, length);
    stream.CountTextBytes(supply);
    std::string segment(static_cast<size_t>(supply), '\0');
    stream.ReadBlock(segment.data(), supply);

    Parse(segment);
    IndexKeywords();
    DeriveTypeModeAndCount();
    DeriveByteOrder();
    DeriveParameters();
    TotalEvents = GetInt("$TOT");
    ResolveDataSegment(dataSet, *this);
    DeriveBitPacking();
}

void TText::Parse(std::string_view segment)
{
    if (segment.empty())
        return;
    const char delimiter = segment[0];
    std::size_t next = 1;
    std::string token;
    bool keywordDue = true;
    char cur = next < segment.size() ? segment[next++] : '\0';
    char nxt = '\0';
    bool readNxt = false;
    auto endToken = [&] {
        (keywordDue ? Keywords : Values).push_back(std::move(token));
        token.clear();
        keywordDue = !keywordDue;
    };
    while (next < segment.size()) {
        nxt = segment[next++];
        readNxt = true;
        if (cur == delimiter && nxt == delimiter) {
            // FCS 2.0 writers double the delimiter for an empty value; FCS 3.x writers
            // double it to escape a delimiter inside a value.
            if (keywordDue) {
                endToken();
                endToken();
            } else {
                token += delimiter;
            }
            cur = next < segment.size() ? segment[next++] : '\0';
        } else if (cur == delimiter) {
            endToken();
            cur = nxt;
        } else {
            token += cur;
            cur = nxt;
        }
    }
    if (readNxt && nxt != delimiter)
        token += nxt;
    Values.push_back(std::move(token));
}

void TText::IndexKeywords()
{
    m_index.reserve(Keywords.size());
    for (std::size_t i = 0; i < Keywords.size(); ++i)
        m_index.try_emplace(UpperAscii(TrimBlanks(Keywords[i])), i);
}

const std::string& TText::GetValue(std::string_view key) const
{
    const auto found = m_index.find(UpperAscii(key));
    return found == m_index.end() ? EmptyText() : Values[found->second];
}

int64_t TText::GetInt(std::string_view key) const
{
    const std::string& value = GetValue(key);
    return TrimBlanks(value).empty() ? 0 : KeywordInteger(value);
}

void TText::DeriveTypeModeAndCount()
{
    const std::string& dataType = GetValue("$DATATYPE");
    if (dataType.empty())
        return;
    DataType = UpperAscii(dataType.substr(0, 1))[0];
    const std::string& mode = GetValue("$MODE");
    if (mode.empty())
        return;
    Mode = UpperAscii(mode.substr(0, 1))[0];
    int64_t count = 0;
    try {
        count = KeywordInteger(GetValue("$PAR"));
    } catch (const ConversionError&) {
        return;
    }
    // Every parameter needs keywords of its own: a count beyond them is no real file and
    // would make the table out of all proportion to the file.
    if (count > KeywordCount())
        throw FormatError("File " + DataSet->Stream->FileName + ": \"$PAR\" is " + std::to_string(count) +
                          " but its TEXT segment holds only " + std::to_string(KeywordCount()) + " keywords");
    ParCount = static_cast<int32_t>(std::max<int64_t>(count, 0));
}

void TText::DeriveByteOrder()
{
    const std::vector<std::string> pieces = SplitByChars(",", GetValue("$BYTEORD"));
    const int m = static_cast<int>(std::min<std::size_t>(pieces.size(), 8));
    for (int k = 0; k < m; ++k)
        ByteOrder[k] = static_cast<int32_t>(std::clamp<int64_t>(KeywordInteger(pieces[k]), -1, 9));
    ByteOrderGiven = m;
    ByteOrderCount = m;
    if (m == 0)
        return;
    if (m == 2)
        for (int k = 0; k <= 5; ++k)
            ByteOrder[k + 2] = ByteOrder[k] + 2;
    if (m == 4)
        for (int k = 0; k <= 3; ++k)
            ByteOrder[k + 4] = ByteOrder[k] + 4;
    ByteOrderCount = 8;
}

std::string TText::ParameterValue(int n, char letter) const
{
    return GetValue("$P" + std::to_string(n) + letter);
}

void TText::DeriveParameters()
{
    Pars.resize(static_cast<size_t>(ParCount));
    for (int r = 0; r < ParCount; ++r) {
        TPar& par = Pars[r];
        const int n = r + 1;
        const std::string bits = ParameterValue(n, 'B');
        if (DataType == 'A' && TrimBlanks(bits) == "*") {
            DataSet->VarLength = true;
            DataSet->Stream->Messages.Message("Variable length ASCII data are not implemented yet");
        }
        try {
            par.Bits = KeywordInteger(bits);
        } catch (const ConversionError&) {
            par.Bits = 0;
        }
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

void TText::DeriveBitPacking()
{
    if (Pars.empty())
        return;
    int64_t widest = Pars[0].Bits;
    for (const TPar& par : Pars)
        widest = std::max(widest, par.Bits);
    int64_t eventBytes = 0;
    int64_t histogramBytes = 0;
    for (TPar& par : Pars) {
        if (par.Bits == 0)
            par.Bits = widest;
        par.Bytes = par.Bits / 8 + (par.Bits % 8 != 0 ? 1 : 0);
        if (par.Bits % 8 != 0)
            DataSet->BitPacked = true;
        eventBytes = SaturatingAdd(eventBytes, par.Bytes);
        histogramBytes = SaturatingAdd(histogramBytes, SaturatingMultiply(par.Resolution, par.Bytes));
    }
    // Values are read bit by bit only when the DATA segment is too short for whole bytes.
    const int64_t dataLength = DataSet->Header->SegmentLength(1);
    const int64_t byteAligned = Mode == 'L' ? SaturatingMultiply(TotalEvents, eventBytes) : histogramBytes;
    if (dataLength >= byteAligned)
        DataSet->BitPacked = false;
}

} // namespace vembra
