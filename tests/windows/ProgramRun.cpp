// Starting vembra-ascii.exe from a test with a UTF-16 command line, as cmd or PowerShell does.
#include "windows/ProgramRun.h"

#include <windows.h>

namespace vembra::test {

namespace {

std::filesystem::path ProgramBesideTests()
{
    // A null module asks for the path of the running executable, which is the test program.
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"vembra-ascii.exe";
}

} // namespace

std::wstring Quoted(const std::filesystem::path& path)
{
    return L"\"" + path.wstring() + L"\"";
}

ProgramRun::ProgramRun(const std::wstring& arguments, const std::filesystem::path& errors)
{
    // The child can use the error file only if its handle is inheritable and CreateProcessW is
    // told to inherit handles; both are needed.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE errorFile = ::CreateFileW(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // With this flag all three handles are taken from startup, so input and output have to be
    // filled in as well.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = errorFile;
    // CreateProcessW may write into the command line, so it needs a buffer of its own. Since no
    // application name is passed, the quoted first word names the program.
    std::wstring line = Quoted(ProgramBesideTests()) + L" " + arguments;
    PROCESS_INFORMATION process{};
    // In a new process group the process id is also the group id, which lets Interrupt reach the
    // program without stopping the tests.
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr, nullptr,
                         &startup, &process)) {
        ::CloseHandle(process.hThread);
        m_process = process.hProcess;
        m_id = process.dwProcessId;
    }
    ::CloseHandle(errorFile);
}

ProgramRun::~ProgramRun()
{
    if (m_process == nullptr)
        return;
    // A test that fails early leaves the program running; it is ended and waited for so that it no
    // longer holds files.
    if (Running())
        ::TerminateProcess(m_process, 99);
    ::WaitForSingleObject(m_process, INFINITE);
    ::CloseHandle(m_process);
}

bool ProgramRun::Interrupt() const
{
    return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, m_id) != 0;
}

void ProgramRun::Kill()
{
    ::TerminateProcess(m_process, 99);
    ::WaitForSingleObject(m_process, INFINITE);
}

unsigned long ProgramRun::Wait()
{
    ::WaitForSingleObject(m_process, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(m_process, &code);
    return code;
}

bool ProgramRun::Running() const
{
    // A wait of zero returns at once and times out only while the process has not ended.
    return ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

} // namespace vembra::test
