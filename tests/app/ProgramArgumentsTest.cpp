// The desktop program's command line: files, --help and --version, "--" and unknown options,
// and the program run without a display.
#include "app/main/ProgramArguments.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vembra::app {
namespace {

using Action = ProgramArguments::Action;

// Takes the words by value so that it can put the program's name in front of them, where argv
// keeps it. The count passed on includes that name: {"a.fcs", "--help"} arrives as three words. No
// null pointer follows the last word, so the parser has to go by the count.
ProgramArguments parse(std::vector<const char*> words)
{
    words.insert(words.begin(), "vembra");
    return parseProgramArguments(static_cast<int>(words.size()), words.data());
}

// The rows also pin what happens when words compete. With "a.fcs --bogus -x" the file read so far
// is kept and the error names the first unknown option, not the second; "-platform --help" is
// answered with the help instead of an error.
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
        // For help and version the table's empty files and error are not expectations, so the
        // comparison stops at the action; "a.fcs --help" may or may not have kept its file.
        if (c.action == Action::Help || c.action == Action::Version)
            continue;
        EXPECT_EQ(parsed.files, c.files);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(ProgramArgumentsTest, HelpNamesTheOptionsAndVersionTheProgram)
{
    const std::string help = programHelpText();
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks a prefix.
    EXPECT_EQ(help.rfind("Usage: vembra ", 0), 0u);
    for (const char* option : {"-h, --help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(programVersionText().rfind("vembra ", 0), 0u);
    EXPECT_EQ(programVersionText().back(), '\n');
}

// Starts the built program as a child process, since what is checked here is its exit status and
// its output streams. The second row fixes an order: without a display, even a command line with
// an unknown option gets the display message.
TEST(ProgramEntryTest, NoDisplayOrAnUnknownOptionEndsWithAMessageAndStatusTwo)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> environment; // besides an empty one
        QStringList arguments;
        QStringList said; // each on standard error
    };
    const QString noDisplay = QStringLiteral(
        "vembra: cannot start the window system: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    const QString usage = QStringLiteral("vembra: unknown option --bogus\nUsage: vembra [OPTION]... [FILE]...\n");
    const Case cases[] = {
        {"no display", {}, {}, {noDisplay}},
        {"no display and an unknown option", {}, {QStringLiteral("--bogus")}, {noDisplay}},
        {"a display that does not answer",
         {{"DISPLAY", ":199"}},
         {},
         {QStringLiteral("vembra: cannot start the window system: ")}},
        {"an unknown option", {{"QT_QPA_PLATFORM", "offscreen"}}, {QStringLiteral("--bogus")}, {usage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment; // empty: nothing of the test's own display
        for (const auto& [name, value] : c.environment)
            environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VEMBRA_EXE), c.arguments);
        // A program that opened its window instead of giving up would run on, so the wait ends
        // after 60 seconds and fails the test. It also fails if the program could not be started.
        ASSERT_TRUE(program.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(program.exitCode(), 2) << errors.toStdString();
        for (const QString& text : c.said)
            EXPECT_TRUE(errors.contains(text)) << errors.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

} // namespace
} // namespace vembra::app
