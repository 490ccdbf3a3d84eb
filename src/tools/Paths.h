// Path texts: trailing separators, file-name parts, extensions and report names.
#pragma once

#include "platform/FileNameCase.h"

#include <string>
#include <string_view>

namespace vembra {

/// True for the platform's path separators: "/" on POSIX; "\" and ":" as well on Windows.
constexpr bool IsPathSeparator(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

/// The path without its trailing separators, however many; a path of separators only
/// becomes empty. Nothing else changes.
std::string StripTrailingBackslashes(std::string_view path);

/// Everything after the last separator of the path (the whole path when it has none).
std::string FileNamePart(std::string_view path);

/// The extension of a name: from the last "." that follows every separator, dot included;
/// empty when there is no such dot.
std::string ExtensionOf(std::string_view name);

/// The path with "." and ".." resolved in its text and repeated separators made one, as
/// std::filesystem's lexically_normal gives it; on Windows "/" becomes "\\".
std::string LexicallyNormal(const std::string& path);

/// The text by which paths naming one file are equal on file systems of nameCase: the path
/// lexically normal, with its ASCII letters lowered where case does not tell names apart
/// (bytes beyond ASCII, and so every letter of other scripts, are left as they are).
std::string ComparedPath(const std::string& path, FileNameCase nameCase);

/// The report file of an entry: the output folder without trailing separators, one
/// separator, the caption, with the extension after the last "." behind the last
/// separator replaced by ".txt" (appended when there is none).
std::string ReportFileName(std::string_view outputFolder, std::string_view caption);

} // namespace vembra
