// Serves the window system's events now and then while a run holds the user-interface thread.
#pragma once

#include "app/run/RunInputFilter.h"

#include <QElapsedTimer>

namespace vembra::app {

/// Lets the windows repaint and answer the window system (expose, ping, resize) during a
/// run, as often as an interval allows, discarding user input meanwhile (except to one window
/// left open).
class RunEventPump {
public:
    /// A pump serving at most every intervalMs milliseconds; input is discarded from now
    /// until it is destroyed, except input to open (see RunInputFilter).
    RunEventPump(int intervalMs, const QWidget* open);

    /// True when the interval has passed since events were last served (or never were).
    bool Due() const;
    /// Delivers every pending event, user input discarded, and starts the interval anew.
    void Serve();

private:
    RunInputFilter m_filter;
    QElapsedTimer m_since;
    const int m_interval;
};

} // namespace vembra::app
