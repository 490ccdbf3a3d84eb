// Where a data set's DATA segment really lies.
#pragma once

#include "fcs/THeader.h"

#include <string_view>

namespace vembra {

/// The DATA segment of a data set's header settled against the values of "$BEGINDATA"
/// and "$ENDDATA" (beginData, endData).
/// FCS 3.x files over 99,999,999 bytes write 0 for both header offsets and give the
/// segment in the keywords: then the keywords hold. Otherwise the header holds, since
/// real files get the keywords wrong more often than the header, unless the header's
/// segment overlaps the TEXT segment and the keywords' does not.
TSegment ResolveDataSegment(const THeader& header, std::string_view beginData, std::string_view endData);

} // namespace vembra
