// Standard input copied to a file, since the reader seeks in what it reads.
#include "cli/StandardInput.h"

#include "platform/Console.h"
#include "platform/FileHandle.h"
#include "platform/FileSystemPath.h"
#include "platform/Interrupts.h"
#include "report/output/LeftoverTemporaries.h"
#include "report/output/TemporaryNames.h"
#include "tools/Errors.h"
#include "tools/FileSystem.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace vembra::cli {

namespace {

// Spools standard input into a temporary file whose path the rest of the run can open like any
// other input. Spool creates and registers the file, then copies into it; the destructor
// unregisters and deletes it. New copies are named from this stem and the sweep for leftovers
// searches by it, so both must keep using the same one.
constexpr std::string_view kCopyStem = "vembra-ascii-stdin-";

} // namespace

void RemoveLeftoverCopies()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    const OutputFolder temporaries(NameOfPath(folder));
    if (temporaries.OpenError() == 0)
        RemoveLeftoverTemporaries(temporaries, kCopyStem);
}

SpooledInput::~SpooledInput()
{
    if (m_path.empty())
        return;
    ForgetTemporary(m_ticket);
    std::error_code ignored;
    std::filesystem::remove(FileSystemPath(m_path), ignored);
}

void SpooledInput::CreateRemembered()
{
    // A signal landing after the file exists but before it is remembered would leave a copy that
    // no handler knows to remove.
    const InterruptsHeld held;
    std::string reason;
    m_path = CreateSpoolFile(std::string(kCopyStem), reason);
    if (m_path.empty())
        throw VembraError("cannot keep standard input in a temporary file: " + reason);
    const std::filesystem::path spooled = FileSystemPath(m_path);
    m_folder = std::make_unique<OutputFolder>(NameOfPath(spooled.parent_path()));
    if (m_folder->OpenError() == 0)
        m_ticket = RememberTemporary(m_folder->Ref(), NameOfPath(spooled.filename()).c_str());
}

void SpooledInput::Spool()
{
    CreateRemembered();
    FileHandle spool = kNoFile;
    int writeError = OpenForWriting(m_path, spool);
    ReadStandardInputAsBytes();
    std::array<char, 65536> chunk;
    int readError = 0;
    while (writeError == 0) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), stdin);
        if (n == 0) {
            // A count of 0 means either end of input or a failure, and only ferror tells them
            // apart: 70000 bytes may arrive as 65536, 4464, then 0. EIO stands in when errno is 0,
            // so that a failure is not taken for the end.
            readError = std::ferror(stdin) == 0 ? 0 : errno != 0 ? errno : EIO;
            break;
        }
        writeError = WriteAll(spool, chunk.data(), n);
    }
    if (spool != kNoFile) {
        // Closing can report a write that failed late, but an earlier error is kept as the cause.
        const int closeError = CloseFile(spool);
        writeError = writeError != 0 ? writeError : closeError;
    }
    if (readError != 0)
        throw VembraError(std::string("cannot read standard input: ") + std::strerror(readError));
    if (writeError != 0)
        throw VembraError("cannot write standard input to " + m_path + ": " + std::strerror(writeError));
}

} // namespace vembra::cli
