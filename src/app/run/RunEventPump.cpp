// Serves the window system's events now and then while a run holds the user-interface thread.
#include "app/run/RunEventPump.h"

#include <QCoreApplication>

namespace vembra::app {

RunEventPump::RunEventPump(int intervalMs, const QWidget* open) : m_filter(open), m_interval(intervalMs)
{
}

bool RunEventPump::Due() const
{
    return !m_since.isValid() || m_since.hasExpired(m_interval);
}

void RunEventPump::Serve()
{
    // Input events are delivered too, so that the filter discards them: excluded ones
    // would wait and be carried out after the run.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_since.start();
}

} // namespace vembra::app
