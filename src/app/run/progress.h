// The progress window Tprog of the conversion run.
//
// | name         | what it shows                                  |
// |--------------|------------------------------------------------|
// | Label1       | "File 37 of 500: NAME", the oldest unfinished  |
// | Gauge1       | the batch done, by bytes of input              |
// | Label2       | the data set of that file being written        |
// | Gauge2       | the events written of that data set            |
// | CancelButton | "Cancel" (and Esc): stops the run at once      |
#pragma once

#include "report/output/EventGauge.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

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

/// "Progress": the oldest file not yet converted with the batch done, the data set being
/// written with its events written, and Cancel.
class Tprog : public QWidget {
    Q_OBJECT
public:
    /// The hidden window, laid out.
    Tprog();

    /// Its controls: file caption, batch gauge, data-set text, events gauge, Cancel.

    QLabel* Label1;
    QProgressBar* Gauge1;
    QLabel* Label2;
    QProgressBar* Gauge2;
    QPushButton* CancelButton;

    /// Gauge1 as the gauge of the batch done.
    EventGauge& files() { return m_files; }
    /// Gauge2 as the gauge of events written.
    EventGauge& events() { return m_events; }

signals:
    /// Cancel was clicked or Esc pressed.
    void cancelRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    BarGauge m_files;
    BarGauge m_events;
};

} // namespace vembra::app
