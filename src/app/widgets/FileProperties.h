// A small properties dialog for one item of the file list.
#pragma once

#include "app/widgets/FileListModel.h"

#include <QDialog>

namespace vembra::app {

/// Name, type, location, size, modification time and permissions of an item, with an OK button.
class FileProperties : public QDialog {
    Q_OBJECT
public:
    /// The properties of item, read from the file system now.
    FileProperties(const ShellItem& item, QWidget* parent = nullptr);
};

} // namespace vembra::app
