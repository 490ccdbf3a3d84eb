// What the process has to work with on Windows: its standard handles and processors; its id.
#include "platform/Process.h"

#include "WideText.h"

#include <algorithm>
#include <cstdlib>
#include <io.h>
#include <windows.h>

namespace vembra {

void OpenClosedStandardStreams()
{
    // A missing standard handle gets the null device, so that writes to it go nowhere
    // rather than fail; handles are never handed out again under a standard stream's number.
    for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = ::GetStdHandle(stream);
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            continue;
        const HANDLE null = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        if (null != INVALID_HANDLE_VALUE)
            ::SetStdHandle(stream, null);
    }
}

// Windows holds a process to no open-file limit the workers could reach.
std::optional<uint64_t> RaisedOpenFileLimit()
{
    return std::nullopt;
}

int CoreCount()
{
    return static_cast<int>(std::max<DWORD>(1, ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS)));
}

uint64_t ProcessId()
{
    return ::GetCurrentProcessId();
}

bool ProcessExists(uint64_t id)
{
    if (id == 0 || id > MAXDWORD)
        return true;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    // No such id gives ERROR_INVALID_PARAMETER; another user's process, ERROR_ACCESS_DENIED.
    if (process == nullptr)
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    // A process that has ended stays known while handles to it are open.
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return !ended;
}

std::string HomeFolder()
{
    const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
    return profile != nullptr ? Utf8Of(profile) : std::string();
}

bool MayWriteIn(const std::string& folder)
{
    return ::_waccess(WideOf(folder).c_str(), 2) == 0;
}

std::string HostName()
{
    wchar_t name[256] = {};
    DWORD size = sizeof name / sizeof name[0];
    if (!::GetComputerNameExW(ComputerNameDnsHostname, name, &size))
        return {};
    return Utf8Of(std::wstring(name, size));
}

// Every process of a Windows machine is asked about by the same ids.
std::string ProcessIdSpace()
{
    return {};
}

} // namespace vembra
