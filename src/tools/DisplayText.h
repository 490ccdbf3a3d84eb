// Bytes from a data file as UTF-8 text for showing on screen or naming a column.
#pragma once

#include <string>
#include <string_view>

namespace vembra {

/// The bytes as UTF-8: unchanged where the whole text is valid UTF-8 (FCS 3.1 writes UTF-8),
/// otherwise every byte read as one Latin-1 character, so that any byte shows as something.
/// A NUL byte becomes the two characters "\0" in either case, so that no display stops there.
/// Overlong forms, surrogates, code points beyond U+10FFFF and cut-off sequences are not valid.
std::string DisplayText(std::string_view bytes);

/// The bytes as UTF-8 as DisplayText gives them, a NUL byte kept: for writers that escape
/// it themselves (JSON's \u0000).
std::string Utf8Text(std::string_view bytes);

} // namespace vembra
