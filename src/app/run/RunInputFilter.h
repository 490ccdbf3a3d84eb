// Discards user input to the program's windows while a run holds the user-interface thread.
#pragma once

#include <QObject>

namespace vembra::app {

/// While it exists, the application's user input (mouse, wheel, keys and shortcuts, touch,
/// tablet, drops, context menus, close requests) is discarded instead of carried out, except
/// input to the active modal dialog or popup: a run serves the window system's events but
/// takes no orders meanwhile.
class RunInputFilter : public QObject {
public:
    /// Filters every event of the application from now on.
    RunInputFilter();
    ~RunInputFilter() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

} // namespace vembra::app
