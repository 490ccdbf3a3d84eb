// TForm1: the "ASCII" run, shown in the progress window and the data-set dialog.
#include "app/main/main.h"

#include "app/run/ProgressDisplay.h"
#include "app/run/RunEventPump.h"
#include "app/run/datadlg.h"
#include "app/run/progress.h"
#include "app/viewer/view.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ChangeNotifier.h"
#include "app/widgets/MessageBoxSink.h"
#include "app/widgets/Seams.h"
#include "app/widgets/ShownText.h"
#include "report/output/WorkPool.h"
#include "run/ConversionRun.h"
#include "tools/Convert.h"
#include "tools/Descriptors.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <thread>

namespace vembra::app {

namespace {

/// How often the windows are repainted and the window system's events served during a run.
constexpr int kServeInterval = 50;

/// The threads that write the reports of the windows' runs and format the lines of their
/// large list-mode data sets, one a core as vembra-ascii has by default; kept for the
/// program's life so that a run does not start threads.
WorkPool& programPool()
{
    static WorkPool pool(
        CapWorkersToOpenFileLimit(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
    return pool;
}

/// The run as the windows show it. The run holds the user-interface thread: what it shows is
/// put on the windows, and the window system's events served with user input discarded (but
/// for the progress window's Cancel), at most every kServeInterval, and at once before a
/// dialog or message box is shown.
class WindowRun : public RunWindow {
public:
    WindowRun(QWidget& owner, BatchList& batch, QLineEdit& opath, Tprog& prog, Tdsetdlg& dsetdlg, const Tsee& see,
              ChangeNotifier& notices)
        : m_owner(owner), m_batch(batch), m_opath(opath), m_prog(prog), m_dsetdlg(dsetdlg), m_see(see),
          m_notices(notices), m_display(prog), m_pump(kServeInterval, &prog),
          m_cancel(QObject::connect(&prog, &Tprog::cancelRequested, [this] { m_cancelled = true; }))
    {
    }
    ~WindowRun() override { QObject::disconnect(m_cancel); }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    void Begin(int entries, int64_t bytes) override
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Reports appearing in a watched folder rebuild the file list once, after the run.
        m_notices.hold();
        m_entries = entries;
        // A batch that holds no bytes (empty files) is gauged by its entries instead.
        m_byBytes = bytes > 0;
        m_prog.files().SetPosition(0);
        m_prog.files().SetMaximum(m_byBytes ? bytes : entries);
        keepAboveOwner();
        m_prog.show();
        m_prog.CancelButton->setFocus();
        serve();
    }

    void FileStarting(int p, const std::string& caption) override
    {
        m_display.startFile(p, m_entries, displayText(caption));
    }

    bool AsksForDataSets() override { return !m_dsetdlg.dontask->isChecked(); }

    std::vector<bool> ChooseDataSets(const std::string& caption, int count) override
    {
        fillDialog(displayText(caption), count);
        if (AsksForDataSets()) {
            serve();
            execModal(m_dsetdlg); // "Ok" and the close box alike: the check marks decide
        }
        std::vector<bool> chosen(static_cast<std::size_t>(count));
        for (int q = 0; q < count; ++q)
            chosen[static_cast<std::size_t>(q)] = m_dsetdlg.dset->item(q)->checkState() == Qt::Checked;
        return chosen;
    }

    std::string OutputFolder() override { return QFile::encodeName(m_opath.text()).toStdString(); }

    void DataSetStarting(int q) override { m_display.startDataSet(q); }

    EventGauge& Events() override { return m_display.events(); }

    void Converted(int p) override
    {
        if (p < m_batch.rowCount())
            m_batch.row(p).setChecked(true);
    }

    void BatchDone(int done, int64_t bytes) override { m_display.files().SetPosition(m_byBytes ? bytes : done); }

    bool Cancelled() override { return m_cancelled; }

    void Summarize(const std::string& summary) override { Tell(summary); }

    void Tell(const std::string& message) override
    {
        serve();
        showMessage(displayText(message));
    }

    void KeepAlive() override
    {
        if (m_pump.Due())
            serve();
    }

    std::string HolderOf(const std::string& path) override
    {
        return m_see.holds(path) ? "it is open in the header viewer" : std::string();
    }

    void End() override
    {
        // The last state on show, and input that came meanwhile discarded before it ends.
        serve();
        m_prog.hide();
        QApplication::restoreOverrideCursor();
        m_notices.release();
    }

private:
    /// A click on the main window must not bury the progress window under it: the window
    /// manager keeps a transient window above its owner.
    void keepAboveOwner()
    {
        QWindow* owner = m_owner.windowHandle();
        if (owner == nullptr)
            return; // the main window is not shown (a run driven by tests or benchmarks)
        m_prog.winId();
        m_prog.windowHandle()->setTransientParent(owner);
    }

    void serve()
    {
        m_display.show();
        m_pump.Serve();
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

    QWidget& m_owner;
    BatchList& m_batch;
    QLineEdit& m_opath;
    Tprog& m_prog;
    Tdsetdlg& m_dsetdlg;
    const Tsee& m_see;
    ChangeNotifier& m_notices;
    ProgressDisplay m_display;
    RunEventPump m_pump;
    int m_entries = 0;
    bool m_byBytes = true; ///< the batch gauge counts bytes of input, else entries
    bool m_cancelled = false;
    QMetaObject::Connection m_cancel;
};

} // namespace

void TForm1::useWorkPool(WorkPool& pool)
{
    m_pool = &pool;
}

void TForm1::BitBtn1Click()
{
    std::vector<BatchEntry> entries;
    for (int p = 0; p < batch->rowCount(); ++p) {
        const BatchRow& row = batch->row(p);
        entries.push_back({QFile::encodeName(row.caption()).toStdString(), row.path().Value});
    }
    WindowRun window(*this, *batch, *opath, *m_prog, *m_dsetdlg, *m_see, *ShellChangeNotifier1);
    MessageBoxSink messages;
    RunConversion(entries, window, messages, LocaleDecimalSeparator(), m_pool != nullptr ? m_pool : &programPool(),
                  tableOptions());
}

} // namespace vembra::app
