// The header viewer Tsee: the TEXT keywords, a summary and the parameter matrix of one file.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QSplitter;
class QTableWidget;

namespace vembra::app {

class DesignPanel;

/// "View": a summary strip with the data set selector, the parameter matrix params and, under a
/// splitter, the raw header table. The grids' fixed top row and fixed column are their headers.
class Tsee : public QWidget {
    Q_OBJECT
public:
    /// The hidden viewer, laid out.
    Tsee();

    /// The summary fields, the data-set selector, the two grids and the splitter between them.

    QLabel* fname;
    QLabel* tot;
    QLabel* date;
    QLabel* operator_;  // "operator" is a C++ keyword; the object name keeps "operator"
    QComboBox* dataset;
    QLabel* Mode;
    QLabel* inst;
    QLabel* cyto;
    QTableWidget* params;
    QTableWidget* table;
    QSplitter* Splitter1;

private:
    DesignPanel* createHeaderStrip();
    QWidget* createRawHeaderArea();
};

} // namespace vembra::app
