// Reads the desktop program's command line and holds its help and version texts.
#include "app/main/ProgramArguments.h"

#include <string_view>

namespace vembra::app {

// Sorts the words into options and files in one pass, and supplies the help and version texts.
// Help and version return at once with no files or error, whichever comes first. An unknown option
// is only noted, and becomes the action after the loop, so that a later "--help" still wins.
ProgramArguments parseProgramArguments(int argc, const char* const* argv)
{
    ProgramArguments parsed;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (options && (word == "-h" || word == "--help"))
            return {ProgramArguments::Action::Help, {}, {}};
        if (options && word == "--version")
            return {ProgramArguments::Action::Version, {}, {}};
        // From here on each word is a file: "-- -h" yields the file "-h", and a second "--" is a
        // file too.
        if (options && word == "--")
            options = false;
        else if (options && word.size() > 1 && word.front() == '-') {
            // Only the first unknown option is reported. A lone "-" does not get here, as it
            // counts as a file.
            if (parsed.error.empty())
                parsed.error = "unknown option " + std::string(word);
        } else
            parsed.files.emplace_back(word);
    }
    if (!parsed.error.empty())
        parsed.action = ProgramArguments::Action::UsageError;
    return parsed;
}

std::string programHelpText()
{
    return "Usage: vembra [OPTION]... [FILE]...\n"
           "Convert Flow Cytometry Standard (FCS) data files into ASCII text reports, in a\n"
           "window: browse the folders, collect files into the batch, choose the output\n"
           "folder and press \"ASCII\".\n"
           "\n"
           "Each FILE is added to the batch and the folder of the first one is selected.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "\n"
           "The settings are kept in vembrapp.ini: beside the program when it runs from its\n"
           "build folder, otherwise in $XDG_CONFIG_HOME/vembra (default ~/.config/vembra),\n"
           "created at the first start with the reports going to \"Vembra reports\" in the\n"
           "home folder.\n";
}

std::string programVersionText()
{
    // VEMBRA_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    return "vembra " VEMBRA_VERSION "\n";
}

} // namespace vembra::app
