// The header viewer Tsee: the TEXT keywords, a summary and the parameter matrix of one file.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;

namespace vembra {
class MessageSink;
class TFCStream;
class TText;
} // namespace vembra

namespace vembra::app {

class DesignPanel;
class PlotPane;

/// "View": a summary strip with the data set selector, the pages of the parameter matrix params
/// and of the plots and, under a splitter, the raw header table. The grids' fixed top row and fixed column are their
/// headers. While it shows a file it holds that file's reader, so writers stay out of the file and the windows' run
/// refuses it; hiding or closing the window releases it.
class Tsee : public QWidget {
    Q_OBJECT
public:
    /// The hidden viewer, laid out, holding no reader.
    Tsee();
    ~Tsee() override;

    /// Shows the window, titled "View — NAME", and the first data set of the file at path
    /// (bytes as the core opens them). An error while reading the file propagates, leaving no reader and the earlier
    /// contents; a data set without the signature hides the window after the reader's message.
    void ShowFile(const std::string& path);

    /// Shows the data set at index of the held reader: raw header, mode, summary and matrix.
    void ShowDataSet(int index);

    /// Change of the data set selector: shows the chosen data set while a reader is held.
    void datasetChange();

    /// Whether the reader held now is on the file at path (the same file, by device and inode,
    /// whatever name reaches it), so that the file's lock is the viewer's.
    bool holds(const std::string& path) const;

    /// Where "Save image" of the plots starts: the main window's output folder.
    void setImageFolder(const QString& folder);

    /// Close and hide of the window: both release the reader.
    void FormClose();
    void FormHide();

    /// The summary fields, the data-set selector, the two grids and the splitter between them.

    QLabel* fname;
    QLabel* tot;
    QLabel* date;
    QLabel* operator_; // "operator" is a C++ keyword; the object name keeps "operator"
    QComboBox* dataset;
    QLabel* Mode;
    QLabel* inst;
    QLabel* cyto;
    QTableWidget* params;
    QTableWidget* table;
    QSplitter* Splitter1;
    /// The pages under the summary strip: "Parameters" (params) and "Plots" (plots).
    QTabWidget* pages;
    PlotPane* plots;
    /// "Close" under the raw header; Esc and Ctrl+W close the window too.
    QPushButton* closeButton;

private:
    std::unique_ptr<MessageSink> m_messages; // shows the reader's messages; outlives Reader

public:
    /// The reader of the file now shown; none before the first file, after a failed open and
    /// while the window is hidden.
    std::unique_ptr<TFCStream> Reader;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void releaseReader();
    void showSummary(const TText& text);
    void showRawHeader(const TText& text);
    void showMatrix(const TText& text);

    DesignPanel* createHeaderStrip();
    QTabWidget* createPages();
    QWidget* createRawHeaderArea();
    QWidget* createButtonStrip();
};

} // namespace vembra::app
