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

/// What the first bytes of a file tell.
enum class SignatureCheck { Fcs, NotFcs, Unreadable };

/// Opens the file at path beside other readers (OpenForReading) and reads its first bytes:
/// Fcs when they are an FCS signature, NotFcs when they are fewer or another text,
/// Unreadable with "cannot open: REASON" or "cannot read: REASON" in reason.
SignatureCheck CheckFcsSignature(const std::string& path, std::string& reason);

} // namespace vembra
