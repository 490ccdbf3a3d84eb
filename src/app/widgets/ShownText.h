// Bytes from data files and the core's messages as text the windows show.
#pragma once

#include <QString>

#include <string_view>

namespace vembra::app {

/// The bytes as the windows show them: valid UTF-8 as it stands, anything else as Latin-1, a
/// NUL byte as "\0" (DisplayText of the core), so every window shows a keyword alike.
QString displayText(std::string_view bytes);

} // namespace vembra::app
