// Whether an existing file may be written: it needs write permission and a write bit.
#include "platform/ReadOnlyFile.h"

#include "ReadOnlyAt.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vembra {

int WriteRefusalAt(int folder, const char* name)
{
    struct stat info {};
    if (::fstatat(folder, name, &info, 0) != 0)
        return 0;
    if (::faccessat(folder, name, W_OK, 0) != 0)
        return errno;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

bool IsReadOnlyFile(const std::string& path)
{
    return WriteRefusalAt(AT_FDCWD, path.c_str()) != 0;
}

} // namespace vembra
