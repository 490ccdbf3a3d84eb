// Splits a text at runs of separator characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vembra {

/// The non-empty pieces of text between runs of any of the separator characters, in order;
/// pieces are not trimmed.
std::vector<std::string> SplitByChars(std::string_view separators, std::string_view text);

} // namespace vembra
