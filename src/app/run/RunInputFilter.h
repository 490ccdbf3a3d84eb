// Discards user input to the program's windows while a run holds the user-interface thread.
#pragma once

#include <QObject>

class QWidget;

namespace vembra::app {

/// While it exists, the application's user input (mouse, wheel, keys and shortcuts, touch,
/// tablet, drops, context menus, close requests) is discarded instead of carried out, except
/// input to the active modal dialog or popup, and input other than a close request to the
/// window left open (the progress window, for its Cancel): a run serves the window system's
/// events but takes no other orders meanwhile.
class RunInputFilter : public QObject {
public:
    /// Filters every event of the application from now on; open, when given, still takes input.
    explicit RunInputFilter(const QWidget* open = nullptr);
    ~RunInputFilter() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    const QWidget* m_open;
};

} // namespace vembra::app
