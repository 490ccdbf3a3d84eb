// Telling an FCS data file by its first bytes, whatever its name.
#pragma once

#include <string>
#include <string_view>

namespace vembra {

/// The bytes an FCS signature takes: "FCS", a version such as "3.1", four blanks.
constexpr std::size_t kFcsSignatureSize = 10;

/// True when bytes begin with an FCS signature: "FCS", a digit, ".", a digit, then blanks
/// up to the tenth byte (the header of every FCS version begins so).
bool HasFcsSignature(std::string_view bytes);

/// True when the file at path can be read and begins with an FCS signature.
bool StartsWithFcsSignature(const std::string& path);

} // namespace vembra
