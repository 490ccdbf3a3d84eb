// The settings file through minIni, which keeps key order and matches names without case.
#include "app/ProfileFile.h"

#include "tools/Convert.h"
#include "tools/ReadOnlyFile.h"

#include <minIni.h>

#include <fcntl.h>

namespace vembra::app {

namespace {

// minIni's own line buffer is this long; longer keys or values come back cut short.
constexpr int kBufferSize = 1024;

} // namespace

std::optional<int64_t> parseProfileInteger(std::string_view text)
{
    // "$" is no hexadecimal prefix in a profile, only "0x" is.
    const std::size_t first = text.find_first_not_of(" +-");
    if (first != std::string_view::npos && text[first] == '$')
        return std::nullopt;
    return ParseInteger(text);
}

ProfileFile::ProfileFile(std::string path) : m_path(std::move(path)) {}

std::vector<std::string> ProfileFile::keyNames(std::string_view section) const
{
    const std::string sectionName(section);
    std::vector<std::string> names;
    char buffer[kBufferSize];
    for (int index = 0;
         ini_getkey(sectionName.c_str(), index, buffer, kBufferSize, m_path.c_str()) > 0; ++index)
        names.emplace_back(buffer);
    return names;
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const
{
    const std::string sectionName(section), keyName(key), fallbackText(fallback);
    char buffer[kBufferSize];
    ini_gets(sectionName.c_str(), keyName.c_str(), fallbackText.c_str(), buffer, kBufferSize,
             m_path.c_str());
    return buffer;
}

bool ProfileFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    const std::string sectionName(section), keyName(key);
    if (!ini_haskey(sectionName.c_str(), keyName.c_str(), m_path.c_str()))
        return fallback;
    const auto value = parseProfileInteger(readString(section, key, ""));
    return value ? *value != 0 : fallback;
}

void ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    const std::string sectionName(section), keyName(key), valueText(value);
    if (IsReadOnlyFile(AT_FDCWD, m_path)
        || !ini_puts(sectionName.c_str(), keyName.c_str(), valueText.c_str(), m_path.c_str()))
        throw ProfileWriteError("Unable to write to " + m_path);
}

} // namespace vembra::app
