// Where a data set's DATA segment really lies.
#pragma once

#include "fcs/THeader.h"

namespace vembra {

class TText;

/// The DATA segment of a data set's header settled against "$BEGINDATA"/"$ENDDATA".
/// FCS 3.x files over 99,999,999 bytes write 0 for both header offsets and give the
/// segment in the keywords: then the keywords hold. Otherwise the header holds, since
/// real files get the keywords wrong more often than the header, unless the header's
/// segment overlaps the TEXT segment and the keywords' does not.
TSegment ResolveDataSegment(const THeader& header, const TText& text);

} // namespace vembra
