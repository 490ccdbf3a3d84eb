// The main window TForm1: folder tree, file list, batch, extension filter, settings.
//
// Its controls keep their designer names; what each is:
//
// | name         | caption              | handler             | what it does                               |
// |--------------|----------------------|---------------------|--------------------------------------------|
// | BitBtn1      | ASCII                | BitBtn1Click        | runs the batch: a report or tables each    |
// | BitBtn2      | Clear ALL            | BitBtn2Click        | empties the batch                          |
// | BitBtn3      | Help !               | BitBtn3Click        | opens the help window                      |
// | BitBtn4      | Exit                 | BitBtn4Click        | saves the settings and closes the program  |
// | BitBtn5      | Refresh              | BitBtn5Click        | reads the trees' folders again             |
// | SpeedButton2 | ...                  | SpeedButton2Click   | opens the output-folder dialog (Tnewf)     |
// | SpeedButton3 | Add                  | SpeedButton3Click   | adds the selected files to the batch       |
// | SpeedButton4 | Remove Checked       | SpeedButton4Click   | removes the ticked batch entries           |
// | Tree         | —                    | TreeChange          | the input folder; the file list follows    |
// | ilist        | —                    | ilistDblClick       | the input folder's files; double click views |
// | (F3)         | —                    | viewSelectedFile    | views the selected file of the list in use |
// | batch        | Batch to convert     | batchDblClick       | the files to convert; double click views   |
// | fext         | File Extensions      | fextClickCheck      | which extensions the file list shows       |
// | ipath        | —                    | —                   | the input folder's path                    |
// | opath        | Output Path          | —                   | where reports and tables go                |
// | Image1       | —                    | —                   | the logo                                   |
// | ShellChangeNotifier1 | —            | ShellChangeChange   | refreshes when a shown folder changes      |
// | Panel1       | —                    | —                   | everything above the bottom strip          |
// | Panel2, Panel4, Panel5 | —          | —                   | the browser column: path, tree, file list  |
// | Panel3, Panel6, Panel7 | —          | —                   | the batch column: output, batch, its buttons |
// | Splitter1, Splitter2 | —            | —                   | browser against batch, tree against files  |
#pragma once

#include "report/table/TableOptions.h"

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QSplitter;
class QToolButton;

namespace vembra {
class TString;
class WorkPool;
} // namespace vembra

namespace vembra::app {

class BatchList;
class ChangeNotifier;
class DesignPanel;
class HelpWindow;
class ProfileFile;
class ShellFileList;
class ShellFolderTree;
struct ShellItem;
class Tdsetdlg;
class Tnewf;
class Tprog;
class Tsee;
struct ProfileLocation;

/// The main window "Vembra shell". Its creation reads the settings file beside the program
/// and selects the stored input folder; its close writes the settings and empties the batch.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    /// The main window whose settings and help file lie in programFolder.
    explicit TForm1(const QString& programFolder, QWidget* parent = nullptr);
    /// The main window on the settings file and the help file of profile.
    explicit TForm1(const ProfileLocation& profile, QWidget* parent = nullptr);
    ~TForm1() override;

    /// Makes the secondary windows, created after this one, known to the handlers.
    void attachWindows(Tnewf& newFolder, Tsee& viewer, Tprog& progress, Tdsetdlg& dataSets);

    /// True when a file of this name or full path passes the extension filter.
    bool ExtensionAllowed(const std::string& name) const;

    /// Full path of the settings file "vembrapp.ini".
    QString IniFileName;
    /// Full path of the help file "vembra.html".
    QString HelpFileName;

    /// Controls, named by role or keeping their designer names.
    QWidget* Panel1;
    QWidget* Panel2;
    QWidget* Panel3;
    QWidget* Panel4;
    QWidget* Panel5;
    DesignPanel* Panel6;
    DesignPanel* Panel7;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    QLabel* ipath;
    ShellFolderTree* Tree;
    ShellFileList* ilist;
    QLineEdit* opath;
    QToolButton* SpeedButton2;
    QComboBox* tableFormat;
    QCheckBox* scaleValues;
    QCheckBox* compensate;
    QLabel* Label2;
    BatchList* batch;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QPushButton* BitBtn2;
    QLabel* Image1;
    QLabel* fextlabel;
    QListWidget* fext;
    QPushButton* BitBtn5;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    ChangeNotifier* ShellChangeNotifier1;

    /// Handlers of start-up, close, "Help !" and "Exit".
    void FormCreate();
    void FormClose();
    void BitBtn3Click();
    void BitBtn4Click();

    /// Handlers of the batch and the extension filter.
    void ilistAddFolder(const ShellItem& AFolder, bool& CanAdd) const;
    void fextClickCheck();
    void SpeedButton3Click();
    void batchDragOver(QObject* Source, bool& Accept) const;
    void batchDragDrop();
    void WMDropFiles(const QMimeData& drop);
    void SpeedButton4Click();
    void BitBtn2Click();
    /// Delete in the batch: removes the selected entries.
    void removeSelectedEntries();
    /// Files named when the program starts: each existing file joins the batch, whatever the
    /// filter, and the folder of the first one is selected.
    void openFiles(const QStringList& names);

    /// Handlers of folder navigation and the output-folder dialog.
    void TreeChange();
    void SpeedButton2Click();
    void BitBtn5Click();
    void ShellChangeChange();

    /// Double clicks in the batch and the file list: the header viewer shows the file.
    void batchDblClick();
    void ilistDblClick();
    /// F3: the header viewer shows the selected file of the batch while it has the focus,
    /// else of the file list.
    void viewSelectedFile();

    /// Handler of "ASCII": converts every batch entry into its report, or its tables, in the
    /// output folder.
    void BitBtn1Click();
    /// What "ASCII" writes, as the format and the two check boxes beside the output path say:
    /// "Compensate" writes compensated scale values.
    TableOptions tableOptions() const;
    /// The threads the runs write their reports on from now on, instead of the program's
    /// own (one a core); the pool must outlive every run.
    void useWorkPool(WorkPool& pool);

    /// The help window of "Help !".
    HelpWindow& help() const { return *m_help; }

signals:
    /// The window closed after writing its settings: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initWidgets();
    QWidget* createBrowserArea();
    QWidget* createBatchArea();
    void placeTableChoice();
    void connectTableChoice();
    void readTableChoice(const ProfileFile& ini);
    void writeTableChoice(ProfileFile& ini) const;
    void writeFilterChecks(ProfileFile& ini) const;
    QWidget* createBottomPanel();
    void setTabOrderByPlace();
    void connectHandlers();
    void connectViewerKey();
    void showInViewer(const std::string& path);
    void writeSettings() const;
    void addBatchEntry(const QString& caption, std::unique_ptr<TString> path);
    void watchShownFolders();

    HelpWindow* m_help;
    Tnewf* m_newf = nullptr;
    Tsee* m_see = nullptr;
    Tprog* m_prog = nullptr;
    Tdsetdlg* m_dsetdlg = nullptr;
    WorkPool* m_pool = nullptr;
};

} // namespace vembra::app
