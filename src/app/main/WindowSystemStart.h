// Starting the window system: where it cannot start, the program says so and ends with status
// 2 instead of Qt's abort.
#pragma once

#include <QString>

namespace vembra::app {

/// For its lifetime (the construction of the application object), a fatal message of Qt,
/// which there means that no platform plugin could start, prints
/// windowSystemFailure() to standard error and ends the process with status 2. Other
/// messages go on to the handler that was in place.
class WindowSystemStartGuard {
public:
    WindowSystemStartGuard();
    ~WindowSystemStartGuard();
    WindowSystemStartGuard(const WindowSystemStartGuard&) = delete;
    WindowSystemStartGuard& operator=(const WindowSystemStartGuard&) = delete;
};

/// The message for a window system that did not start: the missing display when neither
/// DISPLAY nor WAYLAND_DISPLAY (nor a platform) is set, else that no platform plugin started.
QString windowSystemFailure();

} // namespace vembra::app
