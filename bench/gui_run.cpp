// vembra-gui-bench: times the desktop program's "ASCII" run on a batch, as a user starts it.
#include "app/main/main.h"
#include "app/main/newfolder.h"
#include "app/run/datadlg.h"
#include "app/run/progress.h"
#include "app/viewer/view.h"
#include "app/widgets/BatchList.h"
#include "app/widgets/VembraApplication.h"
#include "report/output/WorkPool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace vembra::app;

/// A settings file whose input folder is the output folder: the file list shows the reports
/// as they appear, the case where the folder watcher sees every report the run writes.
void writeSettings(const QString& programFolder, const QString& output)
{
    QFile ini(QDir(programFolder).filePath(QStringLiteral("vembrapp.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        std::exit(1);
    ini.write("[Path]\r\nInput=" + QFile::encodeName(output) + "\r\nOutput=" + QFile::encodeName(output) + "\r\n");
}

void waitExposed(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while ((window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

void fillBatch(BatchList& batch, int argc, char** argv, int first)
{
    for (int i = first; i < argc; ++i) {
        const QString path = QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
        batch.appendRow(std::make_unique<BatchRow>(
            QFileInfo(path).fileName(), std::make_unique<vembra::TString>(QFile::encodeName(path).toStdString())));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: vembra-gui-bench JOBS OUTPUT_FOLDER FILE...\n");
        return 2;
    }
    VembraApplication application(argc, argv);
    const int jobs = std::atoi(argv[1]);
    const QString output = QFileInfo(QFile::decodeName(argv[2])).absoluteFilePath();
    QDir().mkpath(output);
    QTemporaryDir programFolder;
    writeSettings(programFolder.path(), output);

    TForm1 form(programFolder.path());
    Tnewf newf(form);
    Tsee see;
    Tprog prog;
    Tdsetdlg dsetdlg;
    form.attachWindows(newf, see, prog, dsetdlg);
    vembra::WorkPool pool(jobs);
    form.useWorkPool(pool);
    waitExposed(form);
    fillBatch(*form.batch, argc, argv, 3);
    QCoreApplication::processEvents();

    // From the click until the windows have handled what the run left for them.
    QElapsedTimer run;
    run.start();
    form.BitBtn1->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::printf("%.3f\n", static_cast<double>(run.nsecsElapsed()) / 1e9);
    return 0;
}
