// The progress of a list-mode report, event by event.
#pragma once

#include <cstdint>

namespace vembra {

/// Receives the number of events a list-mode report will write and how many it has
/// written so far; the windows show it as a bar, the command line as a progress line.
class EventGauge {
public:
    virtual ~EventGauge() = default;
    /// The number of events to be written.
    virtual void SetMaximum(int64_t maximum) = 0;
    /// The number of events written so far.
    virtual void SetPosition(int64_t position) = 0;
};

/// A gauge that shows nothing.
class NullGauge : public EventGauge {
public:
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t) override {}
};

} // namespace vembra
