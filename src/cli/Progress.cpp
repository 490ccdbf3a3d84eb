// The progress line vembra-ascii draws on a terminal's standard error.
#include "cli/Progress.h"

#include "cli/ProgressLine.h"
#include "platform/Console.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vembra::cli {

namespace {

// The steady clock does not jump when the system time is set, so the elapsed time behind the rate
// cannot turn negative.
int64_t NowNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WriteStderr(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

// A new maximum starts a new data set: the events of the last one move to finishedEvents and the
// position restarts at 0. After position 5000, SetMaximum(300) leaves the total at 5000.
void Progress::SlotGauge::SetMaximum(int64_t value)
{
    finishedEvents.fetch_add(position.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
    maximum.store(value, std::memory_order_relaxed);
}

void Progress::SlotGauge::SetPosition(int64_t value)
{
    position.store(value, std::memory_order_relaxed);
}

Progress::Progress(int files, int slots, bool enabled)
    : m_files(files), m_enabled(enabled), m_gauges(static_cast<size_t>(slots)), m_startNanos(NowNanos())
{
    if (m_enabled)
        m_thread = std::thread([this] { Loop(); });
}

// The thread is joined before the last Draw, so only one thread draws, and that draw shows the
// final figures.
Progress::~Progress()
{
    if (!m_enabled)
        return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    Draw();
    WriteStderr("\n");
}

// The gauge is cleared before the file is counted; the other way round, a draw in between could
// count the file as done and in progress at once.
void Progress::FileDone(int slot)
{
    SlotGauge& gauge = m_gauges[static_cast<size_t>(slot)];
    gauge.SetMaximum(0);
    m_done.fetch_add(1, std::memory_order_relaxed);
}

// Works with drawing disabled too: m_drawn then stays false and the line goes out plain.
void Progress::Print(const std::string& line)
{
    std::lock_guard<std::mutex> hold(m_lock);
    WriteStderr((m_drawn ? "\r\033[K" : "") + line + "\n");
    m_drawn = false;
}

std::string Progress::Line() const
{
    // Each file counts as one unit; a file in progress counts by its share of events.
    double units = m_done.load(std::memory_order_relaxed);
    int64_t events = 0;
    // With 2 of 10 files done and a third at 50 of 200 events, units is 2.25 and the share 0.225.
    for (const SlotGauge& gauge : m_gauges) {
        const int64_t maximum = gauge.maximum.load(std::memory_order_relaxed);
        const int64_t position = gauge.position.load(std::memory_order_relaxed);
        if (maximum > 0)
            units += static_cast<double>(position) / maximum;
        events += gauge.finishedEvents.load(std::memory_order_relaxed) + position;
    }
    ProgressFigures figures;
    figures.done = m_done.load(std::memory_order_relaxed);
    figures.files = m_files;
    figures.events = events;
    figures.share = m_files > 0 ? std::min(units / m_files, 1.0) : 1.0;
    figures.eventsPerSecond = events / std::max(1e-9, (NowNanos() - m_startNanos) / 1e9);
    // Asked at every draw, so that the line follows a terminal that is resized.
    return FitProgressLine(figures, TerminalColumns(StandardErrorColumns()));
}

// Called with m_lock held, or after the thread has ended.
void Progress::Draw()
{
    WriteStderr("\r\033[K" + Line());
    m_drawn = true;
}

void Progress::Loop()
{
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_stop) {
        // Waiting releases m_lock, which lets Print in between draws.
        m_wake.wait_for(hold, std::chrono::milliseconds(200));
        if (!m_stop)
            Draw();
    }
}

} // namespace vembra::cli
