// The help window: the program's HTML help file in a browser of its own.
#pragma once

#include <QSize>
#include <QWidget>

class QTextBrowser;

namespace vembra::app {

/// Shows a help file at a numbered topic (the anchor "context<N>"), with back and forward keys;
/// Esc and Ctrl+W close it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    /// The size the window opens with where the screen has room for it.
    static constexpr QSize kDesignedSize{720, 640};

    /// A hidden help window with no file yet.
    explicit HelpWindow(QWidget* parent = nullptr);

    /// Sets the help file shown by later calls of showContext().
    void setHelpFile(const QString& path) { m_helpFile = path; }

    /// The help file in use.
    const QString& helpFile() const { return m_helpFile; }

    /// Shows and raises the window at topic number context, within the screen's free area;
    /// throws when the file is missing.
    void showContext(int context);

    /// The browser showing the text.
    QTextBrowser& browser() const { return *m_browser; }

private:
    void fitScreen();

    QString m_helpFile;
    QTextBrowser* m_browser;
};

} // namespace vembra::app
