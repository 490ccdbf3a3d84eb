// List-mode event lines formatted into a buffer the caller owns.
#include "report/output/EventLines.h"

#include "report/output/NumberText.h"
#include "report/output/ShortestText.h"

#include <array>
#include <cstring>

namespace vembra {

static_assert(MaxShortestTextLength == 24 && MaxRealTextLength <= 24, "EventLineBound assumes 24 bytes a value");

namespace {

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

/// The texts of the whole numbers 0 to 65535, one little-endian word each: the digits in
/// text order from the lowest byte, the number of digits in the highest.
class SmallWholeTexts {
public:
    SmallWholeTexts()
    {
        for (uint32_t n = 0; n < Count; ++n) {
            char text[8] = {};
            const auto length = static_cast<uint64_t>(detail::WriteShortInteger(text, n) - text);
            std::memcpy(&m_words[n], text, 8);
            m_words[n] = (m_words[n] & 0xFFFFFFFFFFull) | length << 56;
        }
    }
    uint64_t operator[](uint32_t n) const { return m_words[n & (Count - 1)]; }

private:
    static constexpr uint32_t Count = 65536;
    std::array<uint64_t, Count> m_words;
};

/// Lines of values that are whole numbers from 0 to 65535: one table word a value, stored
/// whole and followed by the separator, the line's last separator turned into its end.
char* FormatSmallWholeLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)
{
    static const SmallWholeTexts texts;
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < parCount; ++i) {
            const uint64_t word = texts[static_cast<uint32_t>(*values++)];
            std::memcpy(out, &word, 8);
            out += word >> 56;
            *out++ = style.fieldSeparator;
        }
        if (style.lineFeedOnly) {
            out[-1] = '\n';
        } else {
            out[-1] = '\r';
            *out++ = '\n';
        }
    }
    return out;
}

} // namespace

char* FormatEventLines(char* out, const double* values, int64_t events, int parCount, const EventLineStyle& style)
{
    if (style.storedFloat32)
        return FormatShortestLines(out, values, events, parCount, style);
    if (style.smallWholeNumbers)
        return FormatSmallWholeLines(out, values, events, parCount, style);
    for (int64_t e = 0; e < events; ++e) {
        for (int i = 0; i < parCount; ++i) {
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
