// Whether an existing file may be written: it needs write permission and a write bit.
#include "platform/ReadOnlyFile.h"

#include "ReadOnlyAt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

bool IsReadOnlyAt(int folder, const char* name)
{
    struct stat info {};
    if (::fstatat(folder, name, &info, 0) != 0)
        return false;
    return ::faccessat(folder, name, W_OK, 0) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnlyFile(const std::string& path) { return IsReadOnlyAt(AT_FDCWD, path.c_str()); }

} // namespace vembra
