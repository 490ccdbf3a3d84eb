// Names for temporary files that tell which process of which machine made them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vembra {

/// Attempts at a fresh name before giving up, as mkstemp does.
constexpr int kNameAttempts = 100;

/// How the hidden temporaries of reports begin.
inline constexpr std::string_view kReportTemporaryStem = ".vembra-";

/// This machine as temporary names tell it: its host name, with "." and ProcessIdSpace()
/// inside a container, where that is made of letters, digits, ".", "_" and "-" and at most
/// 63 of them, otherwise 16 hexadecimal digits of it, so that the name stays short and fits
/// any file system. Processes of one tag ask about the same process ids.
const std::string& MachineTag();

/// stem, then this process's id, MachineTag() and six random letters or digits, joined by
/// "-" (".vembra-4711-labpc-a8Kx3Q"): a later run can tell whether its maker has ended.
std::string FreshName(std::string_view stem = kReportTemporaryStem);

/// The id of the process that made name by FreshName(stem) on this machine; nothing for
/// every other name, those of other machines included.
std::optional<uint64_t> CreatorOf(std::string_view name, std::string_view stem = kReportTemporaryStem);

} // namespace vembra
