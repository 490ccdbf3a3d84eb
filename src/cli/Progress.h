// The progress line vembra-ascii draws on a terminal's standard error.
#pragma once

#include "report/output/EventGauge.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vembra::cli {

/// Files done, events written, percentage and rate, redrawn at most five times a second
/// by a thread of its own. Messages go through Print so that they never mix with it.
class Progress {
public:
    /// files: the number of files; enabled: draw at all (a terminal, not quiet).
    Progress(int files, int slots, bool enabled);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// The gauge of a converting worker (0 <= slot < slots).
    EventGauge& Gauge(int slot)
    {
        return m_enabled ? static_cast<EventGauge&>(m_gauges[static_cast<size_t>(slot)]) : m_silent;
    }
    /// One file has ended, converted or not.
    void FileDone(int slot);
    /// Writes a line to standard error, clearing the progress line first.
    void Print(const std::string& line);

private:
    /// One worker's gauge, on a cache line of its own: workers never write shared memory
    /// per event.
    class alignas(64) SlotGauge : public EventGauge {
    public:
        void SetMaximum(int64_t maximum) override;
        void SetPosition(int64_t position) override;
        std::atomic<int64_t> maximum{0};
        std::atomic<int64_t> position{0};
        std::atomic<int64_t> finishedEvents{0}; ///< events of the data sets done before
    };

    void Draw();
    std::string Line() const;
    void Loop();

    const int m_files;
    const bool m_enabled;
    std::vector<SlotGauge> m_gauges;
    NullGauge m_silent;
    std::atomic<int> m_done{0};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_drawn = false;
    const int64_t m_startNanos;
    std::thread m_thread;
};

} // namespace vembra::cli
