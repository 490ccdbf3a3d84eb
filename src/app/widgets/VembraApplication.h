// The application object: the last line of defence for errors that leave an event handler.
#pragma once

#include <QApplication>

namespace vembra::app {

/// A QApplication whose notify() shows the message of an escaping std::exception in a
/// message box and lets the event loop go on.
class VembraApplication : public QApplication {
public:
    /// Sets up the application with the program's display name.
    VembraApplication(int& argc, char** argv);

    /// Delivers an event; a std::exception thrown by its handler is shown, not propagated.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vembra::app
