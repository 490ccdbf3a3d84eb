// Standard input copied to a file, since the reader seeks in what it reads.
#include "cli/StandardInput.h"

#include "platform/Console.h"
#include "platform/FileSystemPath.h"
#include "platform/Interrupts.h"
#include "report/output/TemporaryNames.h"
#include "tools/Errors.h"
#include "tools/FileSystem.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vembra::cli {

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
    const InterruptsHeld held;
    std::string reason;
    m_path = CreateSpoolFile("vembra-ascii-stdin", reason);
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
    std::ofstream spool(FileSystemPath(m_path), std::ios::binary | std::ios::trunc);
    ReadStandardInputAsBytes();
    std::array<char, 65536> chunk;
    std::size_t n = 0;
    while (spool && (n = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0)
        spool.write(chunk.data(), static_cast<std::streamsize>(n));
    const bool readFailed = std::ferror(stdin) != 0;
    spool.close();
    if (readFailed || !spool)
        throw VembraError(readFailed ? "cannot read standard input" : "cannot write standard input to " + m_path);
}

} // namespace vembra::cli
