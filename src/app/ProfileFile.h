// A settings (profile) file: sections and keys matched without regard to ASCII case, key names
// listed in file order, writes that change only their own line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vembra::app {

/// A write to the settings file failed ("Unable to write to %s").
class ProfileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One settings file on disk, read and written through minIni on every call.
class ProfileFile {
public:
    /// A profile on the file at path; the file need not exist.
    explicit ProfileFile(std::string path);

    /// The file's full path.
    const std::string& path() const { return m_path; }

    /// The key names of section, in the order of the file; empty when file or section is missing.
    std::vector<std::string> keyNames(std::string_view section) const;

    /// The value of key in section, or fallback when the file, section or key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;

    /// A value read as an integer (decimal, or hexadecimal after "0x"): nonzero is true.
    /// Returns fallback when the key is missing or its value is not such an integer.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    /// Sets key in section to value, in place, keeping the rest of the file.
    /// Throws ProfileWriteError when the file cannot be written.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string m_path;
};

/// An integer as a profile stores one: optional blanks and sign, then decimal digits, or
/// hexadecimal digits after "0x" or "0X"; empty when text is no such integer.
std::optional<int64_t> parseProfileInteger(std::string_view text);

} // namespace vembra::app
