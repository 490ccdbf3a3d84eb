// Finding and selecting, in a shell folder tree, the folder that best matches a path.
#pragma once

#include <QModelIndex>

#include <string_view>

namespace vembra::app {

class ShellFolderTree;

/// Selects in tree the node whose folder path is the longest prefix of path (ASCII letters
/// compared without regard to case; trailing separators of path ignored), expanding that
/// node and looking again until nothing longer matches. An equal path selects at once;
/// nothing is selected when no folder is a prefix. previous is the node of the last pass.
void SelectPath(ShellFolderTree& tree, std::string_view path, const QModelIndex& previous = {});

} // namespace vembra::app
