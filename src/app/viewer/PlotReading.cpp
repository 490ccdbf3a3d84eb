// Reads a data set's plot data on a thread of its own, which a new reading or a cancel ends.
#include "app/viewer/PlotReading.h"

#include "app/widgets/ShownText.h"

#include <exception>

namespace vembra::app {

PlotReading::PlotReading() = default;

PlotReading::~PlotReading()
{
    cancel();
}

void PlotReading::cancel()
{
    m_cancelled = true;
    if (m_thread.joinable())
        m_thread.join();
    ++m_generation; // results of the ended reading still queued are dropped
    m_running = false;
}

void PlotReading::start(TDataSet& dataSet)
{
    cancel();
    m_cancelled = false;
    m_running = true;
    const unsigned generation = m_generation;
    // No exception leaves the thread: the reader's errors travel as their message.
    m_thread = std::thread([this, &dataSet, generation] {
        std::shared_ptr<const PlotData> data;
        QString error;
        try {
            if (std::optional<PlotData> read = ReadPlotData(dataSet, m_cancelled))
                data = std::make_shared<const PlotData>(std::move(*read));
        } catch (const std::exception& e) {
            error = displayText(e.what());
        }
        if (data || !error.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, generation, data, error] { deliver(generation, data, error); }, Qt::QueuedConnection);
    });
}

void PlotReading::deliver(unsigned generation, std::shared_ptr<const PlotData> data, const QString& error)
{
    if (generation != m_generation)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    if (data)
        emit finished(std::move(data));
    else
        emit failed(error);
}

} // namespace vembra::app
