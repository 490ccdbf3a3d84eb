// Splits a text at runs of separator characters.
#include "tools/SplitByChars.h"

#include <algorithm>

namespace vembra {

// Alternates two searches from one moving index: past the separators to a piece's start, then to
// its end, until nothing but separators is left.
std::vector<std::string> SplitByChars(std::string_view separators, std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(separators, i);
        if (i == std::string_view::npos)
            break;
        // A last piece without a separator behind it gives npos, which min turns into text.size():
        // ",a,,bc" split at "," yields "a" and "bc".
        const std::size_t end = std::min(text.find_first_of(separators, i), text.size());
        pieces.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return pieces;
}

} // namespace vembra
