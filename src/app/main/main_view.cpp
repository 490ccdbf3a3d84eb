// TForm1: opening the header viewer from the batch and the file list.
#include "app/main/main.h"

#include "app/viewer/view.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ShellFileList.h"

#include <QFile>

namespace vembra::app {

void TForm1::batchDblClick()
{
    for (int row = 0; row < batch->rowCount(); ++row) {
        if (batch->row(row).isSelected()) {
            m_see->ShowFile(batch->row(row).path().Value);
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
            m_see->ShowFile(QFile::encodeName(item.path).toStdString());
            return;
        }
    }
}

} // namespace vembra::app
