// Shared helpers of the window tests: answered seams, temporary folders, the window set.
#pragma once

#include "app/main/main.h"
#include "app/main/newfolder.h"
#include "app/run/datadlg.h"
#include "app/run/progress.h"
#include "app/viewer/view.h"
#include "app/widgets/Seams.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>

/// Prints a QString in test failures as the text it holds.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class QCheckBox;
class QComboBox;
class QListWidget;

namespace vembra::app::testing {

/// Records every message box text and answers modal dialogs with answer (Rejected when empty);
/// files to open are recorded instead of opened.
class SeamRecorder {
public:
    SeamRecorder();
    ~SeamRecorder();
    SeamRecorder(const SeamRecorder&) = delete;
    SeamRecorder& operator=(const SeamRecorder&) = delete;

    QStringList messages;
    QStringList opened;
    std::function<int(QDialog&)> answer;

private:
    SeamHandlers m_previous;
};

/// Writes text to path, creating the folders above it.
void writeFile(const QString& path, const QByteArray& text);

/// Reads a whole file.
QByteArray readFile(const QString& path);

/// Creates the folder path and its parents.
void makeFolder(const QString& path);

/// The five windows in their start-up order, the program's folder being a temporary one.
class WindowSet {
public:
    /// Windows whose program folder holds settings (none when settings is null).
    explicit WindowSet(const QByteArray* settings = nullptr);
    /// Windows on a program folder chosen by the caller.
    explicit WindowSet(const QString& programFolder);
    ~WindowSet();

    TForm1& form() const { return *m_form; }
    Tnewf& newf() const { return *m_newf; }
    Tsee& see() const { return *m_see; }
    Tprog& prog() const { return *m_prog; }
    Tdsetdlg& dsetdlg() const { return *m_dsetdlg; }
    QString iniFile() const { return m_form->IniFileName; }
    QString programFolder() const;

private:
    void create(const QString& programFolder);

    QTemporaryDir m_programFolder;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<Tnewf> m_newf;
    std::unique_ptr<Tsee> m_see;
    std::unique_ptr<Tprog> m_prog;
    std::unique_ptr<Tdsetdlg> m_dsetdlg;
};

/// The file named written that vembra-ascii writes into a folder of its own for file, given
/// options besides that folder (empty when it writes none); the run must succeed.
QByteArray asciiOutput(const QStringList& options, const QString& file, const QString& written);

/// Picks the item of text in a drop-down list as a user does: a click opens the list, a
/// click on the item chooses it.
void chooseByMouse(QComboBox& box, const QString& text);

/// Clicks a check box on its indicator.
void clickCheckBox(QCheckBox& box);

/// Toggles the entry of a check list as a user does: a click on its check box.
void clickListCheck(QListWidget& list, int entry);

/// The settings text with the given lines, each ended by CR LF.
QByteArray iniText(std::initializer_list<const char*> lines);

} // namespace vembra::app::testing
