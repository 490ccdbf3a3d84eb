// The settings file through minIni, which keeps key order and matches names without case.
#include "app/settings/ProfileFile.h"

#include "platform/ReadOnlyFile.h"
#include "tools/Convert.h"

#include <minIni.h>

namespace vembra::app {

namespace {

// minIni's own line buffer is this long; longer keys or values come back cut short.
constexpr int kBufferSize = 1024;

/// What the one pass of readSection collects.
struct SectionPass {
    std::string foldedSection;
    ProfileSection keys;
    bool entered = false;
};

/// Called by minIni for every key of the file, in file order; returns 0 to stop the pass.
int collectKey(const char* section, const char* key, const char* value, void* pass)
{
    auto& state = *static_cast<SectionPass*>(pass);
    if (UpperAscii(section) != state.foldedSection)
        return state.entered ? 0 : 1; // minIni's look-ups read the section's first occurrence only
    state.entered = true;
    if (*key != '\0')
        state.keys.append(key, value);
    return 1;
}

} // namespace

const std::string* ProfileSection::find(std::string_view key) const
{
    const auto found = m_firstByFoldedName.find(UpperAscii(key));
    return found == m_firstByFoldedName.end() ? nullptr : &m_values[found->second];
}

bool ProfileSection::readBool(std::string_view key, bool fallback) const
{
    const std::string* text = find(key);
    if (text == nullptr)
        return fallback;
    const auto value = parseProfileInteger(*text);
    return value ? *value != 0 : fallback;
}

void ProfileSection::append(std::string key, std::string value)
{
    m_firstByFoldedName.try_emplace(UpperAscii(key), m_keys.size());
    m_keys.push_back(std::move(key));
    m_values.push_back(std::move(value));
}

std::optional<int64_t> parseProfileInteger(std::string_view text)
{
    // "$" is no hexadecimal prefix in a profile, only "0x" is.
    const std::size_t first = text.find_first_not_of(" +-");
    if (first != std::string_view::npos && text[first] == '$')
        return std::nullopt;
    return ParseInteger(text);
}

ProfileFile::ProfileFile(std::string path) : m_path(std::move(path))
{
}

ProfileSection ProfileFile::readSection(std::string_view section) const
{
    // One pass over the file: asking minIni for the keys by index reads the file once per key.
    SectionPass pass{UpperAscii(section), {}, false};
    ini_browse(collectKey, &pass, m_path.c_str());
    return std::move(pass.keys);
}

std::vector<std::string> ProfileFile::keyNames(std::string_view section) const
{
    return readSection(section).keyNames();
}

std::string ProfileFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const std::string sectionName(section), keyName(key), fallbackText(fallback);
    char buffer[kBufferSize];
    ini_gets(sectionName.c_str(), keyName.c_str(), fallbackText.c_str(), buffer, kBufferSize, m_path.c_str());
    return buffer;
}

bool ProfileFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    return readSection(section).readBool(key, fallback);
}

void ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionName(section), keyName(key), valueText(value);
    if (IsReadOnlyFile(m_path) || !ini_puts(sectionName.c_str(), keyName.c_str(), valueText.c_str(), m_path.c_str()))
        throw ProfileWriteError("Unable to write to " + m_path);
}

} // namespace vembra::app
