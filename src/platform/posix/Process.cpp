// What the process has to work with: its descriptors, open-file limit and cores; its id.
#include "platform/Process.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace vembra {

void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower descriptors are open by now, so open() hands out fd itself; without
        // /dev/null there is nothing better to put there. Standard output gets it for
        // reading only, so that what the program writes there still fails (EBADF) as it
        // would on the closed descriptor, rather than vanishing.
        if (::open("/dev/null", fd == STDOUT_FILENO ? O_RDONLY : O_RDWR) < 0)
            return;
    }
}

std::optional<uint64_t> RaisedOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<uint64_t>(limit.rlim_cur);
}

int CoreCount()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

uint64_t ProcessId()
{
    return static_cast<uint64_t>(::getpid());
}

bool ProcessExists(uint64_t id)
{
    // Ids 0 and -1 would name groups of processes; another user's process answers EPERM.
    if (id == 0 || id > static_cast<uint64_t>(INT_MAX))
        return true;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return home;
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "/";
}

bool MayWriteIn(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK) == 0;
}

std::string HostName()
{
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

std::string ProcessIdSpace()
{
    // Linux names it "pid:[N]"; the first one's N (PROC_PID_INIT_INO) is that of every
    // machine, so it tells nothing.
    std::array<char, 64> link{};
    const ssize_t size = ::readlink("/proc/self/ns/pid", link.data(), link.size() - 1);
    const std::string text(link.data(), size > 0 ? static_cast<std::size_t>(size) : 0);
    if (text.size() <= 6 || text.rfind("pid:[", 0) != 0 || text.back() != ']')
        return {};
    const std::string number = text.substr(5, text.size() - 6);
    return number == "4026531836" ? std::string() : number;
}

} // namespace vembra
