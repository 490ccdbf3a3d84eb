// The file list of the main window: one folder's items in a report view, with the shell's
// navigation keys, rename in place, dragging out and a small context menu.
#pragma once

#include "app/widgets/FileListModel.h"

#include <QTreeView>

#include <vector>

class QMenu;

namespace vembra::app {

/// Report view of a folder. Enter or a double click on a folder enters it, Backspace goes to
/// the parent folder, F5 enumerates again, Alt+Enter shows the item's properties, Enter on a
/// file asks for the selected files to be added to the batch, a double click on a file leaves
/// it to the dblClick handler (the header viewer). A folder that cannot be read shows why.
class ShellFileList : public QTreeView {
    Q_OBJECT
public:
    /// A list showing no folder yet.
    explicit ShellFileList(QWidget* parent = nullptr);

    /// Sets the handler each enumerated item passes through (the add-item event).
    void setAddItemHandler(FileListModel::AddItemHandler handler);

    /// Lists folder. Listing the same folder again keeps the selection of the items still there.
    void setFolder(const QString& folder);

    /// The listed folder.
    const QString& folder() const { return m_model->folder(); }

    /// Enumerates the listed folder again.
    void refresh();

    /// Number of listed items.
    int itemCount() const { return m_model->rowCount(); }

    /// The item of a row, in the list's order.
    const ShellItem& item(int row) const { return m_model->item(row); }

    /// True when the row is selected.
    bool isSelected(int row) const;

    /// The selected rows in list order.
    std::vector<int> selectedRows() const;

    /// Selects exactly the items with these paths.
    void selectPaths(const QStringList& paths);

    /// Why the listed folder could not be read; empty when it was read.
    const QString& readError() const { return m_model->readError(); }

signals:
    /// The list entered another folder by its own navigation.
    void folderEntered(const QString& folder);
    /// A double click happened, after the list's own action on it.
    void dblClick();
    /// Enter was pressed on selected files: they are to be added to the batch.
    void addRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void enter(QString folder);
    void openItem(int row);
    void openFirstSelected();
    void enterOrAdd();
    void sizeColumns();
    void fitColumn(FileListModel::Column column, const QString& widest);
    void fitListedColumns();
    void fitSizeColumn();
    void fitTypeColumn();
    void fitNameColumn();
    void goUp();
    void showProperties();
    void renameCurrent();
    int firstSelected() const;

    FileListModel* m_model;
    FileListModel::AddItemHandler m_addItem;
    QMenu* m_menu;
    int m_wholeNameWidth = 0; // what the listed names need of Name, measured once per listing
};

} // namespace vembra::app
