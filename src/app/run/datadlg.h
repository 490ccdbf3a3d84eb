// The data-set selection dialog Tdsetdlg of the conversion run.
//
// | name    | caption               | what it does                                   |
// |---------|-----------------------|------------------------------------------------|
// | info    | —                     | names the file and its number of data sets     |
// | dset    | —                     | the data sets, ticked to be written            |
// | Button1 | Ok                    | closes the dialog with the ticks as they are   |
// | dontask | Don't ask me again !  | writes every data set of later files unasked   |
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vembra::app {

/// "Select dataset": which data sets of a file to write, and "Don't ask me again !". It opens at
/// its designed size, or larger when the text naming the file needs more room.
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

protected:
    /// Fits the dialog to the text of info and to its title before it shows.
    void showEvent(QShowEvent* event) override;

private:
    void fitInfo();
};

} // namespace vembra::app
