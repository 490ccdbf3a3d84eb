// Runs window handlers so that an error ends the handler and shows its message, as the
// application's default error handler does, without unwinding through Qt's event loop.
#pragma once

#include "app/widgets/Seams.h"
#include "app/widgets/ShownText.h"

#include <QObject>

#include <exception>
#include <utility>

namespace vembra::app {

/// Runs handler; an exception it throws is shown in a message box. True when none was thrown.
template <typename Handler>
bool runGuarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        showError(displayText(error.what()));
        return false;
    }
}

/// Connects a signal to a handler of receiver that takes no arguments, run through runGuarded.
template <typename Sender, typename Signal, typename Receiver>
void connectHandler(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver, [receiver, handler] { runGuarded([&] { (receiver->*handler)(); }); });
}

} // namespace vembra::app
