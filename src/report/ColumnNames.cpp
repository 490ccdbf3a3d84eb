// Column names of a table and the quoting of its text fields.
#include "report/ColumnNames.h"

#include "fcs/TText.h"
#include "tools/Convert.h"

#include <set>

namespace vembra {

namespace {

/// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    // char may be signed, so bytes are compared as unsigned; otherwise those from 0x80 up could
    // test as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the allowed range of the second byte
    // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above 0x9F
        // would be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same for four bytes: 0xF0 needs at least 0x90 to avoid an overlong form, and 0xF4 at
        // most 0x8F to stay within U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // The length is tested first, so that a sequence cut off by the end of the text is refused
    // before its missing bytes are read.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::string Utf8OrLatin1(std::string_view text)
{
    // One malformed sequence makes the whole text count as Latin-1, including any parts that were
    // valid UTF-8.
    if (IsUtf8(text))
        return std::string(text);
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        // A Latin-1 byte is its own code point, and from 0x80 up it takes two bytes: 0xE9 gives
        // 0xC3 0xA9.
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

std::vector<std::string> ParameterNames(const TText& text, bool labels)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k < text.Pars().size(); ++k) {
        std::string_view name = text.Pars()[k].Name;
        const std::string_view label = TrimBlanks(text.GetValue("$P" + std::to_string(k + 1) + "S"));
        if (labels && !label.empty())
            name = label;
        names.push_back(Utf8OrLatin1(name));
    }
    return names;
}

void MakeUnique(std::vector<std::string>& names)
{
    // All names are taken from the start, later ones included, so a new name can't collide with
    // one still to come: "A", "A", "A (2)" becomes "A", "A (3)", "A (2)".
    std::set<std::string> taken(names.begin(), names.end());
    std::set<std::string> seen;
    for (std::string& name : names) {
        // The first bearer of a name keeps it; only repeats are renamed.
        if (seen.insert(name).second)
            continue;
        std::string unique;
        for (int n = 2; taken.count(unique = name + " (" + std::to_string(n) + ")") > 0; ++n) {
        }
        taken.insert(unique);
        seen.insert(unique);
        name = unique;
    }
}

void WriteTextField(ReportOutput& out, std::string_view field, char fieldSeparator, bool quoting)
{
    // A quote character needs care only when fields are quoted; otherwise it is written as it is.
    const auto special = [&](char c) { return c == fieldSeparator || c == '\r' || c == '\n' || (quoting && c == '"'); };
    bool plain = true;
    for (const char c : field)
        plain = plain && !special(c);
    if (plain) {
        out.Write(field);
        return;
    }
    if (!quoting) {
        // Without quotes nothing can protect a separator or line break, so each becomes one space
        // and the row keeps its columns.
        for (const char c : field)
            out.Write(special(c) ? " " : std::string_view(&c, 1));
        return;
    }
    out.Write("\"");
    // Quotes inside the field are doubled: a"b is written as "a""b".
    for (const char c : field)
        out.Write(c == '"' ? "\"\"" : std::string_view(&c, 1));
    out.Write("\"");
}

} // namespace vembra
