// The keywords of a data set as lines for scripts: tab-separated or JSON Lines.
#pragma once

#include <string>
#include <string_view>

namespace vembra {
class TText;
}

namespace vembra::cli {

/// Appends one line "FILE<TAB>N<TAB>KEYWORD<TAB>VALUE" per keyword of data set number N
/// (counted from 1) of file, every field escaped (AppendEscaped).
void AppendKeywordLines(std::string& out, std::string_view file, int number, const TText& text);

/// Appends one JSON line {"file":…,"data_set":N,"keywords":{KEYWORD:VALUE,…}} for data set
/// number N of file, the keywords in file order; names and texts as UTF-8 where they are
/// valid UTF-8 and read as Latin-1 otherwise (Utf8Text), a NUL byte as \u0000. A name the segment gives again
/// (in any letter case) is one key, first spelling, with the value GetValue returns.
void AppendKeywordJson(std::string& out, std::string_view file, int number, const TText& text);

/// Appends text as a JSON string, quotes included: '"' and '\' escaped, control characters
/// as \n, \t, \r, \b, \f or \u00XX. text is UTF-8 and is kept as it is otherwise.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace vembra::cli
