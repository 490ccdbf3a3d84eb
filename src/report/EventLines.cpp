// List-mode event lines formatted into a buffer the caller owns.
#include "report/EventLines.h"

#include "report/NumberText.h"

namespace vembra {

// EventLineBound spells the 22 out, so a longer number text must stop the build before it can
// overrun callers' buffers.
static_assert(MaxRealTextLength == 22, "EventLineBound assumes 22 bytes per real text");

char* FormatEventLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)
{
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < parCount; ++i) {
            // Separators go between values only; without parameters a line is just its line end.
            if (i > 0)
                *out++ = style.fieldSeparator;
            out = WriteRealText(out, *values++, style.decimalSeparator);
        }
        if (!style.lineFeedOnly)
            *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

} // namespace vembra
