// Runs vembra-ascii in a child shell for the end-to-end tests.
#include "AsciiRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace vembra::test {

RunResult RunAscii(const std::string& arguments, const TempDir& dir, const Launch& launch)
{
    const std::string errFile = (dir.Path() / "stderr.log").string();
    const std::string redirects = launch.redirects.empty() ? " 2>" + errFile : " " + launch.redirects;
    const std::string command = launch.before + std::string(VEMBRA_ASCII_EXE) + " " + arguments + redirects;
    RunResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 65536> chunk;
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        result.out.append(chunk.data(), n);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (launch.redirects.empty())
        result.err = TempDir::Read(errFile);
    return result;
}

} // namespace vembra::test
