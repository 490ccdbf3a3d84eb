// The terminal or console the program's messages and progress go to.
#pragma once

#include <optional>

namespace vembra {

/// Prepares the console for the program's output: UTF-8 text and the terminal control
/// sequences of the progress line on Windows; nothing on POSIX, where terminals take both.
void PrepareConsole();

/// Makes standard input deliver its bytes as they are: binary mode on Windows, where text
/// mode would turn CR LF into LF and end at Ctrl+Z; nothing on POSIX.
void ReadStandardInputAsBytes();

/// Whether standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();

/// The width in columns of the terminal standard error goes to, when it is one.
std::optional<int> StandardErrorColumns();

} // namespace vembra
