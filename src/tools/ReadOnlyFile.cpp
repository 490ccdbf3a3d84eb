// Whether an existing file may be written: it needs write permission and a write bit.
#include "tools/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

bool IsReadOnlyFile(int folder, const std::string& name)
{
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, 0) != 0)
        return false;
    return ::faccessat(folder, name.c_str(), W_OK, 0) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace vembra
