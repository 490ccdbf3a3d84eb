// The application object that turns escaping errors into message boxes.
#include "app/platform/VembraApplication.h"

#include "app/platform/Seams.h"
#include "app/ShownText.h"

#include <exception>

namespace vembra::app {

// Names the application and wraps event delivery, so that a std::exception escaping from an event
// handler ends in an error box and the event loop carries on.
VembraApplication::VembraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("vembra"));
    setApplicationDisplayName(QStringLiteral("Vembra"));
}

bool VembraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(displayText(error.what()));
        // Reports the event as not handled.
        return false;
    }
}

} // namespace vembra::app
