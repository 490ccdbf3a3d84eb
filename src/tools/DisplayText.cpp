// Bytes from a data file as UTF-8 text for showing on screen or naming a column.
#include "tools/DisplayText.h"

#include <cstddef>

namespace vembra {

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0u) == 0x80u;
}

/// The length of the valid UTF-8 sequence at text[at], or 0 when none starts there. The
/// ranges of the second byte exclude overlong forms, surrogates and values beyond U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80u;
    unsigned char high = 0xBFu;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        low = lead == 0xE0u ? 0xA0u : 0x80u;
        high = lead == 0xEDu ? 0x9Fu : 0xBFu;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        low = lead == 0xF0u ? 0x90u : 0x80u;
        high = lead == 0xF4u ? 0x8Fu : 0xBFu;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i])))
            return 0;
    return length;
}

void AppendLatin1(std::string& out, unsigned char c)
{
    if (c < 0x80u) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0u | (c >> 6));
        out += static_cast<char>(0x80u | (c & 0x3Fu));
    }
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

/// The bytes as UTF-8, a NUL byte as the text nul.
std::string AsUtf8(std::string_view bytes, std::string_view nul)
{
    const bool utf8 = IsValidUtf8(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0)
            out += nul;
        else if (utf8)
            out += byte;
        else
            AppendLatin1(out, c);
    }
    return out;
}

} // namespace

std::string DisplayText(std::string_view bytes)
{
    return AsUtf8(bytes, "\\0");
}

std::string Utf8Text(std::string_view bytes)
{
    return AsUtf8(bytes, std::string_view("\0", 1));
}

} // namespace vembra
