// How far the report of one file has got, written by its writing thread, read by another.
#pragma once

#include "report/output/EventGauge.h"

#include <atomic>
#include <cstdint>

namespace vembra {

/// The event gauge and the data set of a report being written on a worker thread, read at
/// any time by the thread that shows them. Each value is a relaxed atomic, so that a gauge
/// step costs the writer one store; on a cache line of its own.
class alignas(64) FileProgress : public EventGauge {
public:
    void SetMaximum(int64_t maximum) override { m_maximum.store(maximum, std::memory_order_relaxed); }
    void SetPosition(int64_t position) override { m_position.store(position, std::memory_order_relaxed); }
    /// Data set q is about to be written.
    void StartDataSet(int q) { m_dataSet.store(q, std::memory_order_relaxed); }

    /// The data set being written, or −1 before the first.
    int DataSet() const { return m_dataSet.load(std::memory_order_relaxed); }
    /// The gauge's maximum, or −1 while no list-mode data set has set it.
    int64_t Maximum() const { return m_maximum.load(std::memory_order_relaxed); }
    /// The gauge's position.
    int64_t Position() const { return m_position.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_dataSet{-1};
    std::atomic<int64_t> m_maximum{-1};
    std::atomic<int64_t> m_position{0};
};

} // namespace vembra
