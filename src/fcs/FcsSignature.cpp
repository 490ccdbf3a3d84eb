// Telling an FCS data file by its first bytes, whatever its name.
#include "fcs/FcsSignature.h"

#include "platform/FileSystemPath.h"

#include <fstream>

namespace vembra {

namespace {

// The file test reads just the signature's bytes and leaves the verdict to the test on bytes.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool HasFcsSignature(std::string_view bytes)
{
    // The size test comes first, since the indexes below reach byte 5 unchecked.
    if (bytes.size() < kFcsSignatureSize || bytes.substr(0, 3) != "FCS")
        return false;
    if (!IsDigit(bytes[3]) || bytes[4] != '.' || !IsDigit(bytes[5]))
        return false;
    return bytes.substr(6, kFcsSignatureSize - 6).find_first_not_of(' ') == std::string_view::npos;
}

bool StartsWithFcsSignature(const std::string& path)
{
    std::ifstream file(FileSystemPath(path), std::ios::binary);
    char head[kFcsSignatureSize];
    file.read(head, sizeof head);
    // A file that cannot be opened or is shorter than ten bytes gives a smaller count, hence
    // false, and head is not examined.
    return file.gcount() == static_cast<std::streamsize>(sizeof head) &&
           HasFcsSignature(std::string_view(head, sizeof head));
}

} // namespace vembra
