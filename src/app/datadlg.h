// The data-set selection dialog Tdsetdlg of the conversion run.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vembra::app {

/// "Select dataset": which data sets of a file to write, and "Don't ask me again !".
class Tdsetdlg : public QDialog {
    Q_OBJECT
public:
    /// The hidden dialog, laid out.
    Tdsetdlg();

    /// Its controls: the file and data-set count, the data-set items, "Ok", "Don't ask me again !".

    QLabel* info;
    QListWidget* dset;
    QPushButton* Button1;
    QCheckBox* dontask;
};

} // namespace vembra::app
