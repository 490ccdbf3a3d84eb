// First differing lines of reports, and the kept copies of golden reports.
#include "support/ReportDifference.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

namespace vembra::test {

namespace {

/// A line as a message shows it: control bytes escaped, at most 200 bytes of it.
std::string Shown(const std::string& line)
{
    std::string shown;
    // The limit counts bytes of the line, not of the result, which escapes can make longer.
    for (std::size_t i = 0; i < line.size() && i < 200; ++i) {
        // Unsigned, so that bytes from 0x80 up are not below 0x20 and pass through as they are, as
        // in UTF-8 text.
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\r') {
            shown += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return line.size() > 200 ? shown + "…" : shown;
}

std::string Quoted(const std::string& line)
{
    std::ostringstream quoted;
    quoted << '\'' << Shown(line) << '\'';
    return quoted.str();
}

// The name is the hash itself, so a changed golden hash looks for a copy of its own and is not
// compared with the older report.
std::filesystem::path CopyOf(const std::string& sha256)
{
    return std::filesystem::path(VEMBRA_GOLDEN_COPIES_DIR) / (sha256 + ".txt");
}

} // namespace

std::string FirstDifferingLine(const std::filesystem::path& written, const std::filesystem::path& expected)
{
    std::ifstream a(written, std::ios::binary);
    std::ifstream b(expected, std::ios::binary);
    // When neither file opens, the message names the written one.
    if (!a || !b)
        return "cannot read " + (a ? expected : written).string();
    std::string lineA;
    std::string lineB;
    for (long number = 1;; ++number) {
        // Both files advance before anything is compared, which keeps the line numbers in step.
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return {};
        // An extra blank line at the end of the written report also differs, and shows as ''
        // against nothing.
        if (moreA != moreB || lineA != lineB) {
            std::ostringstream told;
            told << "line " << number << ": written " << (moreA ? Quoted(lineA) : "nothing") << " against expected "
                 << (moreB ? Quoted(lineB) : "nothing");
            return told.str();
        }
    }
}

void KeepGoldenCopy(const std::filesystem::path& report, const std::string& sha256)
{
    std::error_code error;
    std::filesystem::create_directories(VEMBRA_GOLDEN_COPIES_DIR, error);
    // Another test process may keep the same copy at once: write aside, then rename.
    const std::filesystem::path copy = CopyOf(sha256);
    if (std::filesystem::exists(copy, error))
        return;
    // The hash of the report's path keeps processes with different reports from sharing one side
    // file. It lies in the same folder as the copy, so the rename need not cross file systems.
    const std::filesystem::path aside = copy.string() + "." + std::to_string(std::hash<std::string>{}(report.string()));
    if (std::filesystem::copy_file(report, aside, std::filesystem::copy_options::overwrite_existing, error))
        std::filesystem::rename(aside, copy, error);
    // After a successful rename there is nothing left to remove; after a failed copy or rename
    // this clears the leftover. Errors end in error and are not reported, so failing to keep a
    // copy does not fail a test.
    std::filesystem::remove(aside, error);
}

std::string DifferenceFromGoldenCopy(const std::filesystem::path& report, const std::string& sha256)
{
    const std::filesystem::path copy = CopyOf(sha256);
    std::error_code error;
    if (!std::filesystem::exists(copy, error))
        return "no copy of the golden report is kept in " + std::string(VEMBRA_GOLDEN_COPIES_DIR) +
               " (one is kept each time the report matches; run the test once on a commit where it does)";
    return FirstDifferingLine(report, copy);
}

} // namespace vembra::test
