// Where one run of the program keeps its settings file and finds its help file: beside the
// program in a build tree, or per user for an installed program.
#pragma once

#include <string>

namespace vembra::app {

/// The settings file and the help file of one run of the program.
struct ProfileLocation {
    std::string iniFile;
    std::string helpFile;
};

/// The folders of the program: its own and the one of the installed data files (the
/// shipped default settings file and the help file).
struct ProgramFolders {
    std::string program;
    std::string shipped;
};

/// The user's home folder and the folder of the user's settings of all programs.
struct UserFolders {
    std::string home;
    std::string configHome;
};

/// The user's folders from HOME (else the password database) and XDG_CONFIG_HOME, which
/// counts only when it is an absolute path (else HOME/.config).
UserFolders userFoldersFromEnvironment();

/// The settings file beside the program when the program is not installed (no shipped
/// default settings file) and its folder can be written; otherwise the user's own file
/// configHome/vembra/vembrapp.ini, created on first use from the shipped default (else from
/// the file beside the program) with the input folder set to the home folder and the
/// output folder to "Vembra reports" in it. The help file beside the program when it is
/// there, else the shipped one.
ProfileLocation locateProfile(const ProgramFolders& program, const UserFolders& user);

} // namespace vembra::app
