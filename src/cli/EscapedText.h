// Texts made safe for one line: keyword listings and messages.
#pragma once

#include <string>
#include <string_view>

namespace vembra::cli {

/// Appends text to out with its control characters escaped, so that a line break or tab
/// inside a keyword or value cannot make a line or column of its own: "\" as "\\", line
/// feed as "\n", tab as "\t", carriage return as "\r", the other codes 0 to 31 and 127 as
/// "\x" and two lower-case hexadecimal digits. Every other byte (UTF-8 included) is kept.
void AppendEscaped(std::string& out, std::string_view text);

/// text with its control characters escaped as AppendEscaped does, and the C1 controls of
/// UTF-8 (U+0080 to U+009F) as "\xc2\xNN", so that a file name in a message can neither
/// split its line nor send the terminal a control sequence. A backslash is kept, since
/// Windows paths are full of them.
std::string ControlsEscaped(std::string_view text);

} // namespace vembra::cli
