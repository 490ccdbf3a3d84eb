// Where a data set's DATA segment really lies.
#include "fcs/DataSegment.h"

#include "tools/Convert.h"
#include "tools/Errors.h"

#include <optional>

namespace vembra {

namespace {

// Picks between the header's DATA offsets and the keywords' by testing each against TEXT. Offsets
// are inclusive, so segments sharing one byte overlap.
bool Overlaps(const TSegment& a, const TSegment& b)
{
    const bool aEmpty = a.Last < a.First;
    const bool bEmpty = b.Last < b.First;
    return !aEmpty && !bEmpty && a.First <= b.Last && b.First <= a.Last;
}

std::optional<TSegment> KeywordSegment(std::string_view begin, std::string_view end, bool required)
{
    // A blank value gives no segment even when required, so a header of 0 and 0 is then returned
    // as it is.
    if (TrimBlanks(begin).empty() || TrimBlanks(end).empty())
        return std::nullopt;
    try {
        return TSegment{KeywordInteger(begin), KeywordInteger(end)};
    } catch (const ConversionError&) {
        // Malformed numbers matter only when the header has no offsets to fall back on.
        if (required)
            throw;
        return std::nullopt;
    }
}

} // namespace

TSegment ResolveDataSegment(const THeader& header, std::string_view beginData, std::string_view endData)
{
    const TSegment& data = header.Segments[1];
    const TSegment& textSegment = header.Segments[0];
    const bool headerEmpty = data.First == 0 && data.Last == 0;
    const std::optional<TSegment> keywords = KeywordSegment(beginData, endData, headerEmpty);
    // With TEXT 58-1000, header DATA 900-5000 and keywords 1001-5000, the keywords win; were they
    // 950-5000, the header would stay.
    if (keywords && (headerEmpty || (Overlaps(data, textSegment) && !Overlaps(*keywords, textSegment))))
        return *keywords;
    return data;
}

} // namespace vembra
