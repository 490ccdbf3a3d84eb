// List-mode event lines formatted into a buffer the caller owns.
#include "report/EventLines.h"

#include "report/NumberText.h"
#include "report/ShortestText.h"

namespace vembra {

static_assert(MaxShortestTextLength == 24 && MaxRealTextLength <= 24, "EventLineBound assumes 24 bytes a value");

namespace {

// Takes the values event by event. storedFloat32 is indexed by parameter, so it needs parCount
// entries and the same flags serve every event.
char* FormatShortestLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)
{
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < parCount; ++i) {
            if (i > 0)
                *out++ = style.fieldSeparator;
            out = WriteShortestText(out, *values++, style.storedFloat32[i] != 0, style.decimalSeparator);
        }
        if (!style.lineFeedOnly)
            *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

char* FormatSmallWholeLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)
{
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < parCount; ++i) {
            if (i > 0)
                *out++ = style.fieldSeparator;
            // The cast drops fractions and is undefined for negative values or those beyond 32
            // bits, so smallWholeNumbers may be set only when every value is whole and in range.
            out = detail::WriteShortInteger(out, static_cast<uint32_t>(*values++));
        }
        if (!style.lineFeedOnly)
            *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

} // namespace

char* FormatEventLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)
{
    // Tested first, so storedFloat32 wins when smallWholeNumbers is set as well.
    if (style.storedFloat32)
        return FormatShortestLines(out, values, events, parCount, style);
    if (style.smallWholeNumbers)
        return FormatSmallWholeLines(out, values, events, parCount, style);
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < parCount; ++i) {
            if (i > 0)
                *out++ = style.fieldSeparator;
            // WriteRealText may scribble past the end it returns, up to 22 bytes from out. The
            // next field overwrites that, but the buffer must have this room even for the last
            // value.
            out = WriteRealText(out, *values++, style.decimalSeparator);
        }
        if (!style.lineFeedOnly)
            *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

} // namespace vembra
