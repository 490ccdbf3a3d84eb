// TForm1: the input path that follows the tree, the output-folder dialog, Refresh and the
// change notifier.
#include "app/main/main.h"

#include "app/main/newfolder.h"
#include "app/widgets/ChangeNotifier.h"
#include "app/widgets/FolderTreeModel.h"
#include "app/widgets/Seams.h"
#include "app/widgets/ShellFileList.h"
#include "app/widgets/ShellFolderTree.h"

#include <QLabel>
#include <QLineEdit>

namespace vembra::app {

void TForm1::TreeChange()
{
    ipath->setText(Tree->selectedPath());
    watchShownFolders();
}

void TForm1::SpeedButton2Click()
{
    m_newf->setWindowTitle(QStringLiteral("Parent Folder = ") + opath->text());
    execModal(*m_newf);
}

void TForm1::BitBtn5Click()
{
    // Whole trees, read again in place: a change above the first visible line, or beside
    // it, must show too, or the tree and the file list disagree.
    if (m_newf != nullptr)
        m_newf->otree->rebuildNode(m_newf->otree->folders().rootIndex());
    Tree->rebuildNode(Tree->folders().rootIndex());
}

void TForm1::ShellChangeChange()
{
    BitBtn5Click();
}

void TForm1::watchShownFolders()
{
    // The expanded folders of the tree and the folder of the file list: a folder or file
    // created, deleted or renamed in them changes what the windows show.
    QStringList folders = Tree->expandedPaths();
    folders.append(ilist->folder());
    ShellChangeNotifier1->watch(folders);
}

} // namespace vembra::app
