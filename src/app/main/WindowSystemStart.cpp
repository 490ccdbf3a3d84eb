// A start of the window system that fails ends the program with a message and status 2.
#include "app/main/WindowSystemStart.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace vembra::app {

namespace {

QtMessageHandler g_previous = nullptr;

void handleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (g_previous != nullptr)
            g_previous(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", windowSystemFailure().toLocal8Bit().constData());
    std::fflush(stderr);
    // Nothing of the program has started yet, and Qt is half way through its set-up: leave
    // without running the destructors of static objects.
    std::_Exit(2);
}

} // namespace

WindowSystemStartGuard::WindowSystemStartGuard()
{
    g_previous = qInstallMessageHandler(handleStartMessage);
}

WindowSystemStartGuard::~WindowSystemStartGuard()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

QString windowSystemFailure()
{
    const QString prefix = QStringLiteral("vembra: cannot start the window system: ");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return prefix + QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // Qt's own fatal text speaks of reinstalling; its warnings before it tell the cause.
    return prefix + QStringLiteral("no platform plugin could start on this display");
}

} // namespace vembra::app
