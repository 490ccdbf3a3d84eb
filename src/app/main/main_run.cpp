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
/// put on the windows, and the window system's events served with user input discarded, at
/// most every kServeInterval, and at once before a dialog or message box is shown.
class WindowRun : public RunWindow {
public:
    WindowRun(BatchList& batch, QLineEdit& opath, Tprog& prog, Tdsetdlg& dsetdlg, const Tsee& see,
              ChangeNotifier& notices)
        : m_batch(batch), m_opath(opath), m_prog(prog), m_dsetdlg(dsetdlg), m_see(see), m_notices(notices),
          m_display(prog), m_pump(kServeInterval)
    {
    }

    void Begin(int entries) override
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Reports appearing in a watched folder rebuild the file list once, after the run.
        m_notices.hold();
        m_prog.files().SetPosition(0);
        m_prog.files().SetMaximum(entries);
        m_prog.show();
        serve();
    }

    void FileStarting(const std::string& caption) override { m_display.startFile(displayText(caption)); }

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

    void FilesDone(int done) override { m_display.files().SetPosition(done); }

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

    BatchList& m_batch;
    QLineEdit& m_opath;
    Tprog& m_prog;
    Tdsetdlg& m_dsetdlg;
    const Tsee& m_see;
    ChangeNotifier& m_notices;
    ProgressDisplay m_display;
    RunEventPump m_pump;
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
    WindowRun window(*batch, *opath, *m_prog, *m_dsetdlg, *m_see, *ShellChangeNotifier1);
    MessageBoxSink messages;
    RunConversion(entries, window, messages, LocaleDecimalSeparator(), m_pool != nullptr ? m_pool : &programPool(),
                  tableOptions());
}

} // namespace vembra::app
