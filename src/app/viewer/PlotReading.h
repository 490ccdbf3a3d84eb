// Reads a data set's plot data on a thread of its own, which a new reading or a cancel ends.
#pragma once

#include "plot/PlotData.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace vembra {
class TDataSet;
}

namespace vembra::app {

/// One reading at a time of the viewer's data set, off the user-interface thread. While it
/// runs, the thread is the only user of the data set's reader; the window reads only the
/// TEXT the reader parsed when it opened the file. Results arrive as signals on the
/// user-interface thread, and never from a reading that was cancelled or replaced.
class PlotReading : public QObject {
    Q_OBJECT
public:
    PlotReading();
    ~PlotReading() override;

    /// Cancels any reading and starts reading dataSet, which must outlive the reading.
    void start(TDataSet& dataSet);
    /// Ends the reading that runs, if any, and waits for its thread.
    void cancel();
    /// Whether a reading has started and has neither finished nor been cancelled.
    bool running() const { return m_running; }

signals:
    /// The data the reading gave.
    void finished(std::shared_ptr<const vembra::PlotData> data);
    /// The reading failed: the reader's message.
    void failed(const QString& message);

private:
    void deliver(unsigned generation, std::shared_ptr<const PlotData> data, const QString& error);

    std::thread m_thread;
    std::atomic<bool> m_cancelled{false};
    unsigned m_generation = 0; // of the reading whose results are wanted; user-interface thread only
    bool m_running = false;
};

} // namespace vembra::app
