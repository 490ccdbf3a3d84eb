// What vembra-ascii writes to standard output, and the one message when it cannot.
#include "cli/StandardOutputWrite.h"

#include "platform/FileHandle.h"

#include <cstring>
#include <string>

namespace vembra::cli {

StandardOutputError::StandardOutputError(int error)
    : WriteError(std::string("cannot write standard output: ") + std::strerror(error))
{
}

void StandardOutputStream::Deliver(const char* data, std::size_t size)
{
    WriteStandardOutput({data, size});
}

void WriteStandardOutput(std::string_view text)
{
    if (const int error = WriteAll(StandardOutput(), text.data(), text.size()); error != 0)
        throw StandardOutputError(error);
}

} // namespace vembra::cli
