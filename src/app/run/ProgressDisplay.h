// What the progress window is to show during a run, put on it only when it is shown.
#pragma once

#include "report/output/EventGauge.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vembra::app {

class Tprog;

/// A gauge that keeps the last maximum and position it is given and passes them on to
/// another gauge on request: a step of a gauge costs next to nothing, a bar's redrawing does not.
class DeferredGauge : public EventGauge {
public:
    /// A gauge keeping its steps for target.
    explicit DeferredGauge(EventGauge& target) : m_target(target) {}
    void SetMaximum(int64_t maximum) override { m_maximum = maximum; }
    void SetPosition(int64_t position) override { m_position = position; }
    /// Hands target the maximum and then the position set since the last call.
    void apply();

private:
    EventGauge& m_target;
    std::optional<int64_t> m_maximum;
    std::optional<int64_t> m_position;
};

/// The labels and gauges of the progress window as the run sets them; show() puts what
/// changed on the window, which repaints it when events are next served.
class ProgressDisplay {
public:
    /// The display of prog.
    explicit ProgressDisplay(Tprog& prog);

    /// "File p+1 of entries: " and caption; the data-set label emptied.
    void startFile(int p, int entries, const QString& caption);
    /// "DataSet " and q.
    void startDataSet(int q);
    /// The gauge of the batch done.
    EventGauge& files() { return m_files; }
    /// The gauge of events written.
    EventGauge& events() { return m_events; }
    /// Puts the labels and gauges set since the last call on the window.
    void show();

private:
    Tprog& m_prog;
    std::optional<QString> m_label1;
    std::optional<QString> m_label2;
    DeferredGauge m_files;
    DeferredGauge m_events;
};

} // namespace vembra::app
