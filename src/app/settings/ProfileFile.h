// A settings (profile) file: sections and keys matched without regard to ASCII case, key names
// listed in file order, writes that change only their own line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vembra::app {

/// A write to the settings file failed ("Unable to write to %s").
class ProfileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One section of a settings file as read in one pass: its keys in file order with their values.
class ProfileSection {
public:
    /// The key names, in the order of the file.
    const std::vector<std::string>& keyNames() const { return m_keys; }

    /// The value of the first key of this name (ASCII letters matched without case), or null.
    const std::string* find(std::string_view key) const;

    /// A value read as an integer (decimal, or hexadecimal after "0x"): nonzero is true.
    /// Returns fallback when the key is missing or its value is not such an integer.
    bool readBool(std::string_view key, bool fallback) const;

    /// Appends a key and its value, as the file lists them.
    void append(std::string key, std::string value);

private:
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
    std::unordered_map<std::string, std::size_t> m_firstByFoldedName;
};

/// One settings file on disk, read and written through minIni on every call.
class ProfileFile {
public:
    /// A profile on the file at path; the file need not exist.
    explicit ProfileFile(std::string path);

    /// The file's full path.
    const std::string& path() const { return m_path; }

    /// The keys of section with their values, read in one pass over the file; empty when the
    /// file or the section is missing.
    ProfileSection readSection(std::string_view section) const;

    /// The key names of section, in the order of the file; empty when file or section is missing.
    std::vector<std::string> keyNames(std::string_view section) const;

    /// The value of key in section, or fallback when the file, section or key is missing.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;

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
