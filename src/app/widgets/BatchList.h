// The batch list view: checkable rows, each owning the full path of its file.
#pragma once

#include "tools/TString.h"

#include <QTreeWidget>

#include <memory>
#include <string>
#include <unordered_set>

class QMimeData;

namespace vembra::app {

/// One batch entry: caption (column 0), check box, its file's folder (column 1), the full path
/// as tooltip, and the owned TString with the full path.
class BatchRow : public QTreeWidgetItem {
public:
    /// An unchecked row showing caption and owning path.
    BatchRow(const QString& caption, std::unique_ptr<TString> path);

    /// The caption shown in the row.
    QString caption() const { return text(0); }

    /// The row's TString; its Value is the file's full path.
    const TString& path() const { return *m_path; }

    /// True when the row's box is checked.
    bool isChecked() const { return checkState(0) == Qt::Checked; }

    /// Checks or unchecks the row's box.
    void setChecked(bool checked) { setCheckState(0, checked ? Qt::Checked : Qt::Unchecked); }

private:
    std::unique_ptr<TString> m_path;
};

/// A list view of BatchRow rows without a header, with grid lines and row selection: the
/// caption takes the width the folder leaves, yet shows captions of up to 40 characters whole. Drags from inside the
/// program are offered to dragOver(), and an accepted drop is handed to dragDropped(); files dragged from the desktop
/// are handed to filesDropped(). Rows are tall enough for the whole text and the grid line under it.
class BatchList : public QTreeWidget {
    Q_OBJECT
public:
    /// An empty batch.
    explicit BatchList(QWidget* parent = nullptr);
    ~BatchList() override;

    /// Number of rows.
    int rowCount() const { return topLevelItemCount(); }

    /// The row at index.
    BatchRow& row(int index) const;

    /// Appends row at the end of the list.
    void appendRow(std::unique_ptr<BatchRow> row);

    /// Deletes the row at index together with its TString.
    void deleteRow(int index);

    /// True when some row holds a path equal to value, byte for byte.
    bool holdsPath(const std::string& value) const { return m_paths.contains(value); }

signals:
    /// A drag from source moves over the list; set *accept to take the drop.
    void dragOver(QObject* source, bool* accept);
    /// A drag from source was dropped on the list.
    void dragDropped(QObject* source);
    /// Files from another program (the desktop's file manager) were dropped on the list.
    void filesDropped(const QMimeData& drop);
    /// Delete was pressed: the selected rows are to be removed.
    void deletePressed();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool offer(QDropEvent* event);
    void trackRows();
    void measureSoon();
    void measureColumns();
    void fitColumns();

    std::unordered_multiset<std::string> m_paths; // the rows' paths, however rows come and go
    bool m_measureDue = false;                    // rows came or went since the columns were last measured
    int m_captionWidth = 0;                       // what the captions need
};

} // namespace vembra::app
