// The keywords of a data set as lines for scripts: tab-separated or JSON Lines.
#include "cli/KeywordListing.h"

#include "cli/EscapedText.h"
#include "fcs/TText.h"
#include "tools/Convert.h"
#include "tools/DisplayText.h"

namespace vembra::cli {

namespace {

/// The JSON escape of c, or nullptr when c needs none or gets "\u00XX".
const char* JsonEscape(unsigned char c)
{
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    default:
        return nullptr;
    }
}

} // namespace

void AppendKeywordLines(std::string& out, std::string_view file, int number, const TText& text)
{
    std::string prefix;
    AppendEscaped(prefix, file);
    prefix += '\t';
    prefix += std::to_string(number);
    prefix += '\t';
    for (int k = 0; k < text.KeywordCount(); ++k) {
        out += prefix;
        AppendEscaped(out, text.Keywords()[k]);
        out += '\t';
        AppendEscaped(out, text.Values()[k]);
        out += '\n';
    }
}

void AppendKeywordJson(std::string& out, std::string_view file, int number, const TText& text)
{
    out += "{\"file\":";
    AppendJsonString(out, Utf8Text(file));
    out += ",\"data_set\":";
    out += std::to_string(number);
    out += ",\"keywords\":{";
    bool first = true;
    for (int k = 0; k < text.KeywordCount(); ++k) {
        // A name given again is one key, with the value the reader takes: the first one.
        if (text.FindKeyword(TrimBlanks(text.Keywords()[k])) != k)
            continue;
        if (!first)
            out += ',';
        first = false;
        AppendJsonString(out, Utf8Text(text.Keywords()[k]));
        out += ':';
        AppendJsonString(out, Utf8Text(text.Values()[k]));
    }
    out += "}}\n";
}

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (const char* escape = JsonEscape(c)) {
            out += escape;
        } else if (c < 32) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += byte;
        }
    }
    out += '"';
}

} // namespace vembra::cli
