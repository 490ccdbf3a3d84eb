// The output-folder dialog Tnewf: pick an existing folder or name a new one.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vembra::app {

class DesignPanel;
class ShellFolderTree;
class TForm1;

/// A sizeable tool dialog with the folder tree otree, the edit box fname and OK / Cancel.
/// "OK" sets the main window's output path, creates the missing folders and refreshes.
class Tnewf : public QDialog {
    Q_OBJECT
public:
    /// The dialog of the main window form, hidden.
    explicit Tnewf(TForm1& form);

    /// The folder tree, the folder-name box and the two buttons.
    ShellFolderTree* otree;
    QLineEdit* fname;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    /// Handlers: shown, tree selection changed, "OK" clicked.
    void FormShow();
    void otreeChange();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DesignPanel* createNamePanel();
    DesignPanel* createButtonPanel();

    TForm1& m_form;
    QString m_copiedFolder; // the selected folder that otreeChange copied into fname last
};

/// Creates folder and its missing parents, outermost first; trailing separators are ignored and
/// the root needs nothing. Throws "Unable to create directory" for an empty name, and a message
/// naming the folder when it cannot be created.
void ForceDirectories(const std::string& folder);

} // namespace vembra::app
