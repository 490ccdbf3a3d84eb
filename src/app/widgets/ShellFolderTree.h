// A folder tree view over FolderTreeModel: the shell folder tree of the windows.
#pragma once

#include <QSet>
#include <QString>
#include <QTreeView>

namespace vembra::app {

class FolderTreeModel;

/// Folders of the machine from "/" downwards, the root filled, expanded and selected at start.
/// Selection changes are reported through change(); a right click selects the clicked node.
class ShellFolderTree : public QTreeView {
    Q_OBJECT
public:
    /// A tree with its root read, expanded and selected.
    explicit ShellFolderTree(QWidget* parent = nullptr);

    /// The tree's model.
    FolderTreeModel& folders() const { return *m_model; }

    /// The full path of the selected folder; empty when none is selected.
    QString selectedPath() const;

    /// Makes node the only selected node and shows it.
    void selectNode(const QModelIndex& node);

    /// Expands node by one level, reading its sub-folders first when needed.
    void expandNode(const QModelIndex& node);

    /// The node in the first visible line of the view, or an invalid index when none shows.
    QModelIndex topVisibleNode() const;

    /// Reads node and the folders read below it again, in place: the folders that remain keep
    /// their expansion, the selected folder (else its nearest remaining parent) stays selected
    /// and the folder in the first visible line stays there. Shows the hourglass meanwhile.
    void rebuildNode(const QModelIndex& node);

    /// The full paths of the expanded folders, a parent before its children.
    QStringList expandedPaths() const;

signals:
    /// The selection changed (also after a rebuild, which selects its folder again).
    void change();
    /// A node was expanded or collapsed.
    void expansionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void readAgainOnOpening(const QModelIndex& node);
    void restoreSelection(const QString& path);

    FolderTreeModel* m_model;
    bool m_rebuilding = false;
    QSet<QString> m_collapsed; // folders collapsed since they were last read
};

} // namespace vembra::app
