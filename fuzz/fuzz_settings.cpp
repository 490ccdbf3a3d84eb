// Fuzz target: arbitrary bytes as the settings file, read as the main window reads it.
#include "FuzzSupport.h"

#include "app/settings/ProfileFile.h"

namespace {

using vembra::app::ProfileFile;

/// Every key of a section read as text, as a flag and as an integer.
void ReadSection(const ProfileFile& profile, const char* section)
{
    for (const std::string& key : profile.keyNames(section)) {
        const std::string value = profile.readString(section, key, "");
        vembra::fuzz::Require(value.size() < 1024, "values stay within the line buffer");
        profile.readBool(section, key, false);
        vembra::app::parseProfileInteger(value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0; // each key is looked up by a pass over the file: larger inputs only add time
    const ProfileFile profile(vembra::fuzz::InputFile(vembra::fuzz::AsText(data, size)));
    for (const char* section : {"Extensions", "Path", "Checked"})
        ReadSection(profile, section);
    return 0;
}
