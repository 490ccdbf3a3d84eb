// The progress window Tprog of the conversion run.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace vembra::app {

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
};

} // namespace vembra::app
