// The desktop program's command line: files, --help and --version, "--" and unknown options.
#include "app/main/ProgramArguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace vembra::app {
namespace {

using Action = ProgramArguments::Action;

ProgramArguments parse(std::vector<const char*> words)
{
    words.insert(words.begin(), "vembra");
    return parseProgramArguments(static_cast<int>(words.size()), words.data());
}

TEST(ProgramArgumentsTest, WordsBecomeFilesOrAnAnswerOrAUsageError)
{
    struct Case {
        const char* what;
        std::vector<const char*> words;
        Action action;
        std::vector<std::string> files;
        std::string error;
    };
    const Case cases[] = {
        {"nothing", {}, Action::Run, {}, ""},
        {"files in order", {"b.fcs", "/data/a b.lmd"}, Action::Run, {"b.fcs", "/data/a b.lmd"}, ""},
        {"help after a file", {"a.fcs", "--help"}, Action::Help, {}, ""},
        {"short help", {"-h"}, Action::Help, {}, ""},
        {"version", {"--version", "a.fcs"}, Action::Version, {}, ""},
        {"help wins over an unknown option", {"-platform", "--help"}, Action::Help, {}, ""},
        {"unknown option", {"a.fcs", "--bogus", "-x"}, Action::UsageError, {"a.fcs"}, "unknown option --bogus"},
        {"a lone dash is a file", {"-"}, Action::Run, {"-"}, ""},
        {"after --, options are files", {"--", "--help", "-x.fcs"}, Action::Run, {"--help", "-x.fcs"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramArguments parsed = parse(c.words);
        EXPECT_EQ(parsed.action, c.action);
        if (c.action == Action::Help || c.action == Action::Version)
            continue;
        EXPECT_EQ(parsed.files, c.files);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(ProgramArgumentsTest, HelpNamesTheOptionsAndVersionTheProgram)
{
    const std::string help = programHelpText();
    EXPECT_EQ(help.rfind("Usage: vembra ", 0), 0u);
    for (const char* option : {"-h, --help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(programVersionText().rfind("vembra ", 0), 0u);
    EXPECT_EQ(programVersionText().back(), '\n');
}

} // namespace
} // namespace vembra::app
