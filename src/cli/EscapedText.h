// Keyword texts made safe for a listing of one keyword and value per line.
#pragma once

#include <string>
#include <string_view>

namespace vembra::cli {

/// Appends text to out with its control characters escaped, so that a line break or tab
/// inside a keyword or value cannot make a line or column of its own: "\" as "\\", line
/// feed as "\n", tab as "\t", carriage return as "\r", the other codes 0 to 31 and 127 as
/// "\x" and two lower-case hexadecimal digits. Every other byte (UTF-8 included) is kept.
void AppendEscaped(std::string& out, std::string_view text);

} // namespace vembra::cli
