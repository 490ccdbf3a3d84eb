// Texts made safe for one line: keyword listings and messages.
#include "cli/EscapedText.h"

namespace vembra::cli {

namespace {

/// The escape of c, or nullptr when c needs none or gets "\xNN".
const char* NamedEscape(unsigned char c)
{
    switch (c) {
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    default:
        return nullptr;
    }
}

bool IsControl(unsigned char c)
{
    return c < 32 || c == 127;
}

/// Whether text holds a C1 control character (U+0080 to U+009F) in UTF-8 at at, which a
/// terminal may take as the start of a control sequence.
bool IsUtf8C1Control(std::string_view text, std::size_t at)
{
    return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2u &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80u && static_cast<unsigned char>(text[at + 1]) <= 0x9Fu;
}

void AppendHex(std::string& out, unsigned char c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

} // namespace

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\\')
            out += "\\\\";
        else if (const char* named = NamedEscape(c))
            out += named;
        else if (IsControl(c))
            AppendHex(out, c);
        else
            out += byte;
    }
}

std::string ControlsEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (const char* named = NamedEscape(c)) {
            out += named;
        } else if (IsControl(c)) {
            AppendHex(out, c);
        } else if (IsUtf8C1Control(text, at)) {
            AppendHex(out, c);
            AppendHex(out, static_cast<unsigned char>(text[++at]));
        } else {
            out += text[at];
        }
    }
    return out;
}

} // namespace vembra::cli
