// Column names of a table and the quoting of its text fields.
#include "report/table/ColumnNames.h"

#include "fcs/TText.h"
#include "tools/Convert.h"
#include "tools/DisplayText.h"

#include <set>

namespace vembra {

// Builds the header names of a table and writes text fields so that they cannot break a row.
// ParameterNames collects one name per parameter in parameter order, MakeUnique then renames
// repeats in place, and WriteTextField quotes or blanks the characters that would end a field or
// line.
std::vector<std::string> ParameterNames(const TText& text, bool labels)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k < text.Pars().size(); ++k) {
        std::string_view name = text.Pars()[k].Name;
        const std::string_view label = TrimBlanks(text.GetValue("$P" + std::to_string(k + 1) + "S"));
        if (labels && !label.empty())
            name = label;
        names.push_back(DisplayText(name));
    }
    return names;
}

void MakeUnique(std::vector<std::string>& names)
{
    // Holds the original names from the start, so a new suffix cannot collide with a later name:
    // "A", "A", "A (2)" becomes "A", "A (3)", "A (2)".
    std::set<std::string> taken(names.begin(), names.end());
    std::set<std::string> seen;
    for (std::string& name : names) {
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
    const auto special = [&](char c) { return c == fieldSeparator || c == '\r' || c == '\n' || (quoting && c == '"'); };
    bool plain = true;
    for (const char c : field)
        plain = plain && !special(c);
    if (plain) {
        out.Write(field);
        return;
    }
    // Each special character becomes one space, which keeps the field within its column and row.
    if (!quoting) {
        for (const char c : field)
            out.Write(special(c) ? " " : std::string_view(&c, 1));
        return;
    }
    out.Write("\"");
    for (const char c : field)
        out.Write(c == '"' ? "\"\"" : std::string_view(&c, 1));
    out.Write("\"");
}

} // namespace vembra
