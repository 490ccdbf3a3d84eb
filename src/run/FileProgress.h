// How far the report of one file has got, written by its writing thread, read by another.
#pragma once

#include "report/output/EventGauge.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace vembra {

/// Raised on a report's writing thread when the run has been cancelled: the report is
/// abandoned, its temporary removed.
class RunCancelled : public std::runtime_error {
public:
    RunCancelled() : std::runtime_error("cancelled") {}
};

/// The event gauge and the data set of a report being written on a worker thread, read at
/// any time by the thread that shows them. Each value is a relaxed atomic, so that a gauge
/// step costs the writer one store; on a cache line of its own. Once the run's stop flag is
/// set, a data set's start or a step now and then raises RunCancelled on the writer.
class alignas(64) FileProgress : public EventGauge {
public:
    /// The flag whose setting cancels the report; none by default.
    void CancelOn(const std::atomic<bool>& stop) { m_stop = &stop; }
    void SetMaximum(int64_t maximum) override { m_maximum.store(maximum, std::memory_order_relaxed); }
    void SetPosition(int64_t position) override
    {
        m_position.store(position, std::memory_order_relaxed);
        // Every 1024th event looks: a stop is seen at once, at no cost worth counting.
        if ((position & 1023) == 0)
            ThrowIfCancelled();
    }
    /// Data set q is about to be written.
    void StartDataSet(int q)
    {
        ThrowIfCancelled();
        m_dataSet.store(q, std::memory_order_relaxed);
    }

    /// The data set being written, or −1 before the first.
    int DataSet() const { return m_dataSet.load(std::memory_order_relaxed); }
    /// The gauge's maximum, or −1 while no list-mode data set has set it.
    int64_t Maximum() const { return m_maximum.load(std::memory_order_relaxed); }
    /// The gauge's position.
    int64_t Position() const { return m_position.load(std::memory_order_relaxed); }

private:
    void ThrowIfCancelled() const
    {
        if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed))
            throw RunCancelled();
    }

    const std::atomic<bool>* m_stop = nullptr;
    std::atomic<int> m_dataSet{-1};
    std::atomic<int64_t> m_maximum{-1};
    std::atomic<int64_t> m_position{0};
};

} // namespace vembra
