// Chooses the settings file and the help file, and creates the user's settings file on first use.
#include "app/settings/ProfileLocation.h"

#include "app/settings/ProfileFile.h"
#include "platform/Process.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vembra::app {

namespace {

namespace fs = std::filesystem;

const char* const kIniName = "vembrapp.ini";
const char* const kHelpName = "vembra.html";
const char* const kReportsFolder = "Vembra reports";

std::string pathText(const fs::path& path)
{
    return path.string();
}

bool isFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// Copies the default settings (when there is one) to iniFile and sets the two folders in it.
/// A file that cannot be made is left to the first write at close, which reports it.
void createUserProfile(const fs::path& iniFile, const fs::path& defaults, const UserFolders& user)
{
    std::error_code error;
    fs::create_directories(iniFile.parent_path(), error);
    if (!defaults.empty()) {
        fs::copy_file(defaults, iniFile, error);
        // The shipped file may be read-only; the user's copy is the user's to write.
        fs::permissions(iniFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    try {
        ProfileFile ini(pathText(iniFile));
        ini.writeString("Path", "Input", user.home);
        ini.writeString("Path", "Output", pathText(fs::path(user.home) / kReportsFolder));
    } catch (const ProfileWriteError&) {
    }
}

fs::path defaultSettings(const ProgramFolders& program)
{
    const fs::path shipped = fs::path(program.shipped) / kIniName;
    if (isFile(shipped))
        return shipped;
    const fs::path beside = fs::path(program.program) / kIniName;
    return isFile(beside) ? beside : fs::path();
}

std::string iniFileFor(const ProgramFolders& program, const UserFolders& user)
{
    const bool installed = isFile(fs::path(program.shipped) / kIniName);
    if (!installed && MayWriteIn(program.program))
        return pathText(fs::path(program.program) / kIniName);
    const fs::path own = fs::path(user.configHome) / "vembra" / kIniName;
    if (!isFile(own))
        createUserProfile(own, defaultSettings(program), user);
    return pathText(own);
}

} // namespace

UserFolders userFoldersFromEnvironment()
{
    UserFolders user{HomeFolder(), {}};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && fs::path(config).is_absolute())
        user.configHome = config;
    else
        user.configHome = pathText(fs::path(user.home) / ".config");
    return user;
}

ProfileLocation locateProfile(const ProgramFolders& program, const UserFolders& user)
{
    const fs::path besideHelp = fs::path(program.program) / kHelpName;
    const fs::path helpFile = isFile(besideHelp) ? besideHelp : fs::path(program.shipped) / kHelpName;
    return {iniFileFor(program, user), pathText(helpFile)};
}

} // namespace vembra::app
