// Where a report differs from the one it should equal, for messages of failed golden checks.
#pragma once

#include <filesystem>
#include <string>

namespace vembra::test {

/// The first line in which the two files differ, both versions shown with control bytes
/// escaped ("line 12: written '…' against expected '…'"); empty when the files are equal.
std::string FirstDifferingLine(const std::filesystem::path& written, const std::filesystem::path& expected);

/// Golden reports are kept as hashes; a copy of each report that matched its hash is kept
/// in the build folder, so that a later mismatch can show its first differing line.
/// Keeps report as the copy of hash unless one is kept already.
void KeepGoldenCopy(const std::filesystem::path& report, const std::string& sha256);

/// The first differing line between report and the kept copy of hash, or why it cannot
/// be shown.
std::string DifferenceFromGoldenCopy(const std::filesystem::path& report, const std::string& sha256);

} // namespace vembra::test
