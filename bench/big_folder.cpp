// Times the main window on a big folder: Add, Refresh, Add again, and a watched folder that keeps
// changing. Usage: vembra-bench-big-folder [ENTRIES] (default 20000); prints seconds per step.
#include "BenchFolder.h"

#include "app/main/main.h"
#include "app/main/newfolder.h"
#include "app/run/datadlg.h"
#include "app/run/progress.h"
#include "app/viewer/view.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/ChangeNotifier.h"
#include "app/widgets/ShellFileList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using vembra::app::TForm1;

/// A folder of entries empty ".fcs" files below the benchmark folder, made once.
QString makeBigFolder(int entries)
{
    const QString folder = QDir(QString::fromStdString(vembra::bench::BenchFolder()))
                               .filePath(QStringLiteral("big-folder-%1").arg(entries));
    QDir().mkpath(folder);
    for (int entry = 0; entry < entries; ++entry) {
        QFile file(QDir(folder).filePath(QStringLiteral("run_%1.fcs").arg(entry, 5, 10, QLatin1Char('0'))));
        if (!file.exists())
            file.open(QIODevice::WriteOnly);
    }
    return folder;
}

/// Seconds that step takes, with the events it leaves behind handled.
double timed(const char* name, const std::function<void()>& step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    QCoreApplication::processEvents();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("%-36s %8.3f s\n", name, seconds);
    return seconds;
}

/// Runs the event loop for seconds while another thread keeps creating and deleting files in
/// folder; prints how many Refreshes the change notices caused and how busy they kept the window.
void busyWatchedFolder(TForm1& form, const QString& folder, double seconds)
{
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("churn.tmp")));
        while (!stop) {
            std::FILE* file = std::fopen(name.constData(), "w");
            if (file != nullptr)
                std::fclose(file);
            std::remove(name.constData());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    int refreshes = 0;
    QObject::connect(form.ShellChangeNotifier1, &vembra::app::ChangeNotifier::change, &form, [&] { ++refreshes; });
    qint64 busyNanoseconds = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < static_cast<qint64>(seconds * 1000)) {
        // A turn of the event loop that ran a Refresh counts as busy from start to end.
        const int before = refreshes;
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents();
        if (refreshes != before)
            busyNanoseconds += turn.nsecsElapsed();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop = true;
    churn.join();
    std::printf("%-36s %8d in %.0f s, busy %.0f %% of the time\n", "change notices: Refreshes", refreshes, seconds,
                100.0 * static_cast<double>(busyNanoseconds) / (seconds * 1e9));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    const int entries = argc > 1 ? std::atoi(argv[1]) : 20000;
    const QString folder = makeBigFolder(entries);

    QTemporaryDir program;
    QFile settings(QDir(program.path()).filePath(QStringLiteral("vembrapp.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Path]\r\nInput=" + QFile::encodeName(folder) + "\r\n");
    settings.close();

    std::printf("folder of %d entries: %s\n", entries, qPrintable(folder));
    TForm1* form = nullptr;
    timed("start-up", [&] { form = new TForm1(program.path()); });
    vembra::app::Tnewf newf(*form);
    vembra::app::Tsee see;
    vembra::app::Tprog prog;
    vembra::app::Tdsetdlg dsetdlg;
    form->attachWindows(newf, see, prog, dsetdlg);
    form->show();
    QCoreApplication::processEvents();

    // Changes elsewhere under the watched folders (the temporary folder) would add Refreshes of
    // their own to the timed steps; the notices get a measurement of their own at the end.
    form->ShellChangeNotifier1->blockSignals(true);
    form->ilist->selectAll();
    timed("Add (all selected)", [&] { form->SpeedButton3->click(); });
    timed("Refresh", [&] { form->BitBtn5->click(); });
    timed("Add again (all in the batch)", [&] { form->SpeedButton3->click(); });
    timed("Refresh again", [&] { form->BitBtn5->click(); });
    std::printf("%-36s %8d rows\n", "batch", form->batch->rowCount());
    QItemSelection everyOther;
    for (int row = 0; row < form->ilist->itemCount(); row += 2)
        everyOther.select(form->ilist->model()->index(row, 0), form->ilist->model()->index(row, 3));
    form->ilist->selectionModel()->select(everyOther, QItemSelectionModel::ClearAndSelect);
    timed("Refresh (every other row selected)", [&] { form->BitBtn5->click(); });
    timed("Add (every other row selected)", [&] { form->SpeedButton3->click(); });
    form->ShellChangeNotifier1->blockSignals(false);
    busyWatchedFolder(*form, folder, 10.0);
    form->BitBtn2->click();
    delete form;
    return 0;
}
