// The application object that turns escaping errors into message boxes.
#include "app/widgets/VembraApplication.h"

#include "app/widgets/Seams.h"
#include "app/widgets/ShownText.h"

#include <exception>

namespace vembra::app {

VembraApplication::VembraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("vembra"));
    setApplicationDisplayName(QStringLiteral("Vembra"));
}

bool VembraApplication::notify(QObject* receiver, QEvent* event)
{
    // Qt does not support exceptions passing through its event loop, so they are caught here,
    // around the delivery of each event. Anything not derived from std::exception still passes.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(displayText(error.what()));
        // The handler did not finish, so the event counts as not handled.
        return false;
    }
}

} // namespace vembra::app
