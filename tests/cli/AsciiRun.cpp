// Runs vembra-ascii in a child shell for the end-to-end tests.
#include "AsciiRun.h"

#include <array>
#include <cstdio>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace vembra::test {

namespace {

#ifdef _WIN32
/// The program beside the test's own executable, and the command as cmd.exe takes it:
/// single quotes of the shell syntax become double quotes, and the whole line is quoted
/// once more, since cmd /c strips the first and the last quote.
std::string Program()
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / "vembra-ascii.exe").string();
}

std::string Command(const std::string& line)
{
    std::string command = line;
    for (char& c : command)
        if (c == '\'')
            c = '"';
    return '"' + command + '"';
}

std::FILE* StartCommand(const std::string& line)
{
    return ::_popen(Command(line).c_str(), "rb");
}

int ExitStatus(std::FILE* pipe)
{
    return ::_pclose(pipe);
}
#else
std::string Program()
{
    return VEMBRA_ASCII_EXE;
}

std::FILE* StartCommand(const std::string& line)
{
    return ::popen(line.c_str(), "r");
}

int ExitStatus(std::FILE* pipe)
{
    const int raw = ::pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

} // namespace

RunResult RunAscii(const std::string& arguments, const TempDir& dir, const Launch& launch)
{
    const std::string errFile = (dir.Path() / "stderr.log").string();
    const std::string redirects = launch.redirects.empty() ? " 2>" + errFile : " " + launch.redirects;
    const std::string command = launch.before + "\"" + Program() + "\" " + arguments + redirects;
    RunResult result;
    std::FILE* pipe = StartCommand(command);
    std::array<char, 65536> chunk;
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        result.out.append(chunk.data(), n);
    result.status = ExitStatus(pipe);
    if (launch.redirects.empty())
        result.err = TempDir::Read(errFile);
    return result;
}

} // namespace vembra::test
