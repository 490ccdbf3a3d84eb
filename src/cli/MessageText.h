// A message about one file as vembra-ascii prints it: the file named once, in front.
#pragma once

#include <string>

namespace vembra::cli {

/// The reader's or writer's text about the file opened as path without its own naming of
/// that file, since vembra-ascii puts the file's name in front of every message: "File
/// PATH does not look like FCS file!" becomes "does not look like an FCS file", "File PATH:
/// …" the text after the colon, "File PATH changed while it was read" "changed while it was
/// read", "Cannot open file PATH: reason" "cannot open: reason".
/// Any other text is kept.
std::string WithoutFileName(const std::string& text, const std::string& path);

/// "vembra-ascii: " and text, its control characters escaped (ControlsEscaped): the form of
/// every line vembra-ascii writes to standard error, one line for each message.
std::string ProgramMessage(const std::string& text);

} // namespace vembra::cli
