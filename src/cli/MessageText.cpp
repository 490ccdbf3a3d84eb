// A message about one file as vembra-ascii prints it: the file named once, in front.
#include "cli/MessageText.h"

#include "cli/EscapedText.h"

namespace vembra::cli {

namespace {

/// The rest of text after prefix, or false when text does not begin with it.
bool RestAfter(const std::string& text, const std::string& prefix, std::string& rest)
{
    if (text.compare(0, prefix.size(), prefix) != 0)
        return false;
    rest = text.substr(prefix.size());
    return true;
}

} // namespace

std::string WithoutFileName(const std::string& text, const std::string& path)
{
    std::string rest;
    if (RestAfter(text, "File " + path + " does not look like FCS file", rest))
        return "does not look like an FCS file";
    if (text == "File " + path + " changed while it was read")
        return "changed while it was read";
    if (RestAfter(text, "File " + path + ": ", rest))
        return rest;
    if (RestAfter(text, "File " + path + " is ", rest))
        return "is " + rest; // shorter than a header

    if (RestAfter(text, "Cannot open file " + path + ": ", rest))
        return "cannot open: " + rest;
    return text;
}

std::string ProgramMessage(const std::string& text)
{
    return "vembra-ascii: " + ControlsEscaped(text);
}

} // namespace vembra::cli
