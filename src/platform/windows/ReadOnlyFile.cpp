// Whether an existing file may be written: on Windows, its read-only attribute.
#include "platform/ReadOnlyFile.h"

#include "WideText.h"

#include <windows.h>

namespace vembra {

bool IsReadOnlyFile(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(LongPathOf(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace vembra
