// Keyword texts made safe for a listing of one keyword and value per line.
#include "cli/EscapedText.h"

namespace vembra::cli {

namespace {

/// The escape of c, or nullptr when c needs none or gets "\xNN".
const char* NamedEscape(unsigned char c)
{
    switch (c) {
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    default: return nullptr;
    }
}

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

} // namespace

void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (const char* named = NamedEscape(c)) {
            out += named;
        } else if (IsControl(c)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += byte;
        }
    }
}

} // namespace vembra::cli
