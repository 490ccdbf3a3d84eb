// The progress window Tprog of the conversion run.
//
// | name   | what it shows                                       |
// |--------|-----------------------------------------------------|
// | Label1 | "File: NAME", the file being converted              |
// | Gauge1 | the files done of the batch                         |
// | Label2 | the data set being written                          |
// | Gauge2 | the events written of that data set                 |
#pragma once

#include "report/output/EventGauge.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;

namespace vembra::app {

/// A bar showing its percentage as the gauge of a count that may exceed a bar's int range:
/// such counts are scaled so that the bar still shows the exact percentage.
class BarGauge : public EventGauge {
public:
    /// The gauge driving bar.
    explicit BarGauge(QProgressBar& bar) : m_bar(bar) {}

    /// Sets the count the bar's 100 % stands for; a position beyond it is drawn back to it.
    void SetMaximum(int64_t maximum) override;
    /// Sets how much of the count is done.
    void SetPosition(int64_t position) override;

private:
    int scaled(int64_t count) const;

    QProgressBar& m_bar;
    int64_t m_maximum = 0;
};

/// "Progress": the file being converted with the files done, and the data set being written
/// with its events written.
class Tprog : public QWidget {
    Q_OBJECT
public:
    /// The hidden window, laid out.
    Tprog();

    /// Its controls: file caption, files gauge, data-set text, events gauge.

    QLabel* Label1;
    QProgressBar* Gauge1;
    QLabel* Label2;
    QProgressBar* Gauge2;

    /// Gauge1 as the gauge of files done.
    EventGauge& files() { return m_files; }
    /// Gauge2 as the gauge of events written.
    EventGauge& events() { return m_events; }

private:
    BarGauge m_files;
    BarGauge m_events;
};

} // namespace vembra::app
