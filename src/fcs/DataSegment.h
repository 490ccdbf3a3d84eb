// Where a data set's DATA segment really lies.
#pragma once

namespace vembra {

class TDataSet;
class TText;

/// Settles the DATA segment of the data set's header against "$BEGINDATA"/"$ENDDATA".
/// FCS 3.x files over 99,999,999 bytes write 0 for both header offsets and give the
/// segment in the keywords: then the keywords hold. Otherwise the header holds, since
/// real files get the keywords wrong more often than the header, unless the header's
/// segment overlaps the TEXT segment and the keywords' does not.
void ResolveDataSegment(TDataSet& dataSet, const TText& text);

} // namespace vembra
