// A report file that appears under its name only when it has been written.
#include "report/output/ReportFile.h"

#include "platform/FileSystemPath.h"
#include "report/output/LeftoverTemporaries.h"
#include "report/output/TemporaryNames.h"
#include "tools/Errors.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace vembra {

namespace {

std::atomic<bool> g_unnamedAllowed{true};

/// The errors by which a file system without unnamed files refuses O_TMPFILE.
bool LacksUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

std::string FolderOf(const std::string& path)
{
    return NameOfPath(FileSystemPath(path).parent_path());
}

std::string NameOf(const std::string& path)
{
    return NameOfPath(FileSystemPath(path).filename());
}

} // namespace

void ReportFile::AllowUnnamedTemporaries(bool allowed)
{
    g_unnamedAllowed = allowed;
}

ReportFile::ReportFile(std::string path, std::optional<FileIdentity> input)
    : m_path(std::move(path)), m_folder(FolderOf(m_path)), m_name(NameOf(m_path)), m_input(input)
{
    if (m_folder.OpenError() != 0)
        Fail("create", m_folder.OpenError());
    RemoveLeftoverReportsOnce(m_folder, FolderOf(m_path));
    EntryStatus existing;
    CheckReplaceable(existing);
    CreateTemporary();
    m_output = std::make_unique<FdOutput>(m_fd, m_path);
}

ReportFile::~ReportFile()
{
    Discard();
}

void ReportFile::Fail(const char* action, int error) const
{
    throw WriteError(std::string("Cannot ") + action + " " + m_path + ": " + std::strerror(error));
}

/// Refuses a final name that must not be replaced; true when a report stands there.
bool ReportFile::CheckReplaceable(EntryStatus& existing) const
{
    if (m_folder.Status(m_name, existing) != 0)
        return false;
    if (existing.isFolder)
        Fail("create", EISDIR);
    if (m_input && existing.identity == *m_input)
        throw WriteError("Cannot create " + m_path + ": it is the input file");
    if (const int refusal = m_folder.WriteRefusal(m_name); refusal != 0)
        Fail("create", refusal);
    return true;
}

void ReportFile::CreateTemporary()
{
    int error = g_unnamedAllowed ? m_folder.CreateUnnamed(m_fd) : EOPNOTSUPP;
    if (LacksUnnamedFiles(error)) {
        error = m_folder.CreateNamed(m_fd, m_temporary);
        if (error == 0)
            m_ticket = RememberTemporary(m_folder.Ref(), m_temporary.c_str());
    }
    if (error != 0)
        Fail("create", error);
}

/// Gives the unnamed temporary its short name, from which it is renamed over the report:
/// a link cannot replace an existing file.
void ReportFile::NameTemporary()
{
    if (const int error = m_folder.Link(m_fd, m_temporary); error != 0) {
        m_temporary.clear();
        Fail("write", error);
    }
    m_ticket = RememberTemporary(m_folder.Ref(), m_temporary.c_str());
}

void ReportFile::Discard()
{
    if (m_fd != kNoFile)
        CloseFile(m_fd);
    m_fd = kNoFile;
    if (!m_temporary.empty())
        m_folder.Remove(m_temporary);
    m_temporary.clear();
    ForgetTemporary(m_ticket);
    m_ticket = -1;
}

void ReportFile::Commit()
{
    try {
        m_output->Flush();
        // The replaced report's mode and, where the process may change them, its owner and
        // group, so that a private report stays private.
        EntryStatus existing;
        if (CheckReplaceable(existing))
            KeepModeOf(m_fd, existing);
        if (m_temporary.empty())
            NameTemporary();
        const FileHandle file = m_fd;
        m_fd = kNoFile;
        if (const int error = CloseFile(file); error != 0)
            Fail("write", error);
        if (const int error = m_folder.Rename(m_temporary, m_name); error != 0)
            Fail("write", error);
    } catch (...) {
        Discard();
        throw;
    }
    m_temporary.clear();
    ForgetTemporary(m_ticket);
    m_ticket = -1;
}

} // namespace vembra
