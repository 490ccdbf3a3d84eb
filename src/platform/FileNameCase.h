// Whether the platform's file systems tell file names apart by the case of their letters.
#pragma once

namespace vembra {

/// How a platform's file systems compare file names.
enum class FileNameCase {
    Sensitive,   ///< "A.txt" and "a.txt" are two files (POSIX)
    Insensitive, ///< "A.txt" and "a.txt" are one file (Windows)
};

/// How file names compare on the platform this program is built for.
#ifdef _WIN32
inline constexpr FileNameCase kFileNameCase = FileNameCase::Insensitive;
#else
inline constexpr FileNameCase kFileNameCase = FileNameCase::Sensitive;
#endif

} // namespace vembra
