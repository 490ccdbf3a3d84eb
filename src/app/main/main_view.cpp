// TForm1: opening the header viewer from the batch and the file list, by double click or F3.
#include "app/main/main.h"

#include "app/viewer/view.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ShellFileList.h"

#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

namespace vembra::app {

void TForm1::connectViewerKey()
{
    connectHandler(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
                   &TForm1::viewSelectedFile);
}

void TForm1::viewSelectedFile()
{
    // The list the user works in decides; elsewhere the file list, where files are chosen.
    if (batch->hasFocus())
        batchDblClick();
    else
        ilistDblClick();
}

void TForm1::showInViewer(const std::string& path)
{
    m_see->setImageFolder(opath->text());
    m_see->ShowFile(path);
}

void TForm1::batchDblClick()
{
    for (int row = 0; row < batch->rowCount(); ++row) {
        if (batch->row(row).isSelected()) {
            showInViewer(batch->row(row).path().Value);
            return;
        }
    }
}

void TForm1::ilistDblClick()
{
    // The list has already done its own double-click action: a folder it entered left no
    // selected item behind.
    for (int row : ilist->selectedRows()) {
        const ShellItem& item = ilist->item(row);
        if (!item.isFolder) {
            showInViewer(QFile::encodeName(item.path).toStdString());
            return;
        }
    }
}

} // namespace vembra::app
