// TForm1: the "ASCII" run, shown in the progress window and the data-set dialog.
#include "app/main.h"

#include "app/BatchList.h"
#include "app/Seams.h"
#include "app/datadlg.h"
#include "app/progress.h"
#include "app/view.h"
#include "report/ConversionRun.h"
#include "report/WorkPool.h"
#include "tools/Convert.h"
#include "tools/Descriptors.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWindow>

#include <algorithm>
#include <thread>

namespace vembra::app {

namespace {

QString textOf(const std::string& bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

/// How long the run waits for the progress window to appear on the screen.
constexpr int kExposeWait = 2000;

bool isExposed(const QWidget& window)
{
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

/// The reader's messages ("… does not look like FCS file!") in a message box.
class MessageBoxSink : public MessageSink {
public:
    void Message(const std::string& text) override { showMessage(textOf(text)); }
};

/// Threads that format the lines of large list-mode data sets while the user-interface
/// thread writes them; kept for the program's life so that a run does not start threads.
WorkPool& formattingPool()
{
    static WorkPool pool(
        CapWorkersToOpenFileLimit(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
    return pool;
}

/// The run as the windows show it. The run holds the user-interface thread, so every change
/// is repainted at once; only the modal dialog and message boxes serve events meanwhile.
class WindowRun : public RunWindow {
public:
    WindowRun(BatchList& batch, QLineEdit& opath, Tprog& prog, Tdsetdlg& dsetdlg, const Tsee& see)
        : m_batch(batch), m_opath(opath), m_prog(prog), m_dsetdlg(dsetdlg), m_see(see)
    {
    }

    void Begin(int entries) override
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_prog.files().SetPosition(0);
        m_prog.files().SetMaximum(entries);
        showProgress();
    }

    void FileStarting(const std::string& caption) override
    {
        m_prog.Label1->setText(QStringLiteral("File: ") + textOf(caption));
        m_prog.Label2->clear();
        m_prog.repaint();
    }

    std::vector<bool> ChooseDataSets(const std::string& caption, int count) override
    {
        fillDialog(textOf(caption), count);
        if (count > 1 && !m_dsetdlg.dontask->isChecked())
            execModal(m_dsetdlg); // "Ok" and the close box alike: the check marks decide
        std::vector<bool> chosen(static_cast<std::size_t>(count));
        for (int q = 0; q < count; ++q)
            chosen[static_cast<std::size_t>(q)] = m_dsetdlg.dset->item(q)->checkState() == Qt::Checked;
        return chosen;
    }

    std::string OutputFolder() override { return QFile::encodeName(m_opath.text()).toStdString(); }

    void DataSetStarting(int q) override
    {
        m_prog.Label2->setText(QStringLiteral("DataSet ") + QString::number(q));
        m_prog.Label2->repaint();
    }

    EventGauge& Events() override { return m_prog.events(); }

    void Converted(int p) override
    {
        if (p < m_batch.rowCount())
            m_batch.row(p).setChecked(true);
    }

    void FilesDone(int done) override { m_prog.files().SetPosition(done); }

    void Tell(const std::string& message) override { showMessage(textOf(message)); }

    std::string LockHolder(const std::string& path) override
    {
        return m_see.holds(path) ? "it is open in the header viewer" : std::string();
    }

    void End() override
    {
        m_prog.hide();
        QApplication::restoreOverrideCursor();
    }

private:
    void showProgress()
    {
        m_prog.show();
        // A window just shown can be drawn only once the window system has mapped it, and
        // the run holds the event loop: wait for that here, taking no input meanwhile.
        QDeadlineTimer deadline(kExposeWait);
        while (!isExposed(m_prog) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        m_prog.repaint();
    }

    void fillDialog(const QString& caption, int count)
    {
        m_dsetdlg.dset->clear();
        m_dsetdlg.info->setText(QStringLiteral("File ") + caption + QStringLiteral(" contains ") +
                                QString::number(count) + QStringLiteral(" datasets. Take your choice."));
        for (int q = 0; q < count; ++q) {
            auto* item = new QListWidgetItem(QStringLiteral("DataSet ") + QString::number(q), m_dsetdlg.dset);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }

    BatchList& m_batch;
    QLineEdit& m_opath;
    Tprog& m_prog;
    Tdsetdlg& m_dsetdlg;
    const Tsee& m_see;
};

} // namespace

void TForm1::BitBtn1Click()
{
    std::vector<BatchEntry> entries;
    for (int p = 0; p < batch->rowCount(); ++p) {
        const BatchRow& row = batch->row(p);
        entries.push_back({QFile::encodeName(row.caption()).toStdString(), row.path().Value});
    }
    WindowRun window(*batch, *opath, *m_prog, *m_dsetdlg, *m_see);
    MessageBoxSink messages;
    RunConversion(entries, window, messages, LocaleDecimalSeparator(), &formattingPool());
}

} // namespace vembra::app
