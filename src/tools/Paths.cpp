// Path texts: trailing separators, file-name parts, extensions and report names.
#include "tools/Paths.h"

#include "platform/FileSystemPath.h"

namespace vembra {

namespace {

/// Index of the last separator in text, or npos.
std::size_t LastSeparator(std::string_view text)
{
    // Counting i one above the index lets the unsigned loop end at 0 without wrapping.
    for (std::size_t i = text.size(); i > 0; --i)
        if (IsPathSeparator(text[i - 1]))
            return i - 1;
    return std::string_view::npos;
}

/// Index of the dot that starts the extension, or npos.
std::size_t ExtensionDot(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return dot;
    const std::size_t sep = LastSeparator(name);
    // A dot before the last separator belongs to a folder: "run.1/data" has no extension.
    if (sep != std::string_view::npos && sep > dot)
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string StripTrailingBackslashes(std::string_view path)
{
    std::size_t end = path.size();
    // A colon stays even where it counts as a separator, so "C:" keeps its drive.
    while (end > 0 && IsPathSeparator(path[end - 1]) && path[end - 1] != ':')
        --end;
    return std::string(path.substr(0, end));
}

std::string FileNamePart(std::string_view path)
{
    const std::size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string ExtensionOf(std::string_view name)
{
    const std::size_t dot = ExtensionDot(name);
    // The dot is included, and only the last one counts: "a.tar.gz" gives ".gz", ".profile" gives
    // itself.
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string LexicallyNormal(const std::string& path)
{
    return NameOfPath(FileSystemPath(path).lexically_normal());
}

std::string ComparedPath(const std::string& path, FileNameCase nameCase)
{
    std::string compared = LexicallyNormal(path);
    // Only ASCII letters fold; names differing in the case of other letters still compare as
    // different.
    if (nameCase == FileNameCase::Insensitive)
        for (char& c : compared)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    return compared;
}

std::string ReportFileName(std::string_view outputFolder, std::string_view caption)
{
    std::string name = StripTrailingBackslashes(outputFolder);
#ifdef _WIN32
    name += '\\';
#else
    name += '/';
#endif
    name += caption;
    // The separator added above shields dots in the folder: "out.d" with "a.fcs" gives
    // "out.d/a.txt". Captions that differ only in extension, such as "a.fcs" and "a.lmd", get the
    // same report name.
    const std::size_t dot = ExtensionDot(name);
    if (dot != std::string::npos)
        name.resize(dot);
    name += ".txt";
    return name;
}

} // namespace vembra
