// Where a data set's DATA segment really lies.
#include "fcs/DataSegment.h"

#include "fcs/TDataSet.h"
#include "tools/Convert.h"
#include "tools/Errors.h"

#include <optional>

namespace vembra {

namespace {

bool Overlaps(const TSegment& a, const TSegment& b)
{
    const bool aEmpty = a.Last < a.First;
    const bool bEmpty = b.Last < b.First;
    return !aEmpty && !bEmpty && a.First <= b.Last && b.First <= a.Last;
}

std::optional<TSegment> KeywordSegment(const TText& text, bool required)
{
    const std::string_view begin = text.GetValue("$BEGINDATA");
    const std::string_view end = text.GetValue("$ENDDATA");
    if (TrimBlanks(begin).empty() || TrimBlanks(end).empty())
        return std::nullopt;
    try {
        return TSegment{KeywordInteger(begin), KeywordInteger(end)};
    } catch (const ConversionError&) {
        if (required)
            throw;
        return std::nullopt;
    }
}

} // namespace

void ResolveDataSegment(TDataSet& dataSet, const TText& text)
{
    TSegment& data = dataSet.Header->Segments[1];
    const TSegment& textSegment = dataSet.Header->Segments[0];
    const bool headerEmpty = data.First == 0 && data.Last == 0;
    const std::optional<TSegment> keywords = KeywordSegment(text, headerEmpty);
    if (!keywords)
        return;
    if (headerEmpty || (Overlaps(data, textSegment) && !Overlaps(*keywords, textSegment)))
        data = *keywords;
}

} // namespace vembra
