// SelectPath: prefix matching of folder paths over every node the tree has read so far.
#include "app/main/SelectPath.h"

#include "app/widgets/FolderTreeModel.h"
#include "app/widgets/ShellFolderTree.h"
#include "tools/Paths.h"

#include <QFile>

namespace vembra::app {

namespace {

// Scans the nodes already read for the longest folder path that begins the wanted one, selects it,
// expands it and calls itself to look among the nodes this adds. Paths are compared as file-system
// bytes.
char foldAscii(char c)
{
    // Bytes outside A to Z pass unchanged, so accented letters must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when the first text.size() characters of path equal text, ASCII case folded.
bool startsWithFolded(std::string_view path, std::string_view text)
{
    if (text.size() > path.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (foldAscii(path[i]) != foldAscii(text[i]))
            return false;
    return true;
}

} // namespace

void SelectPath(ShellFolderTree& tree, std::string_view path, const QModelIndex& previous)
{
    const std::string wanted = StripTrailingBackslashes(path);
    const FolderTreeModel& folders = tree.folders();
    std::size_t bestLength = 0;
    QModelIndex best;
    for (const QModelIndex& node : folders.allNodes()) {
        const QByteArray folder = QFile::encodeName(folders.path(node));
        const std::string_view folderText(folder.constData(), static_cast<std::size_t>(folder.size()));
        if (folderText.size() > wanted.size())
            continue;
        if (folderText.size() == wanted.size() && startsWithFolded(wanted, folderText)) {
            tree.selectNode(node);
            return;
        }
        // The strict comparison keeps the first of several equally long matches.
        if (folderText.size() > bestLength && startsWithFolded(wanted, folderText)) {
            best = node;
            bestLength = folderText.size();
        }
    }
    // Zero means that no folder matched, so the tree's selection is left alone.
    if (bestLength == 0)
        return;
    tree.selectNode(best);
    // Finding the same node again means that expanding it brought no longer match. This ends the
    // recursion, as does a node without children.
    if (best == previous || !folders.hasChildren(best))
        return;
    tree.expandNode(best);
    SelectPath(tree, wanted, best);
}

} // namespace vembra::app
