// The program entry: creates the five windows in order and runs the message loop.
#include "app/platform/VembraApplication.h"
#include "app/datadlg.h"
#include "app/main.h"
#include "app/newfolder.h"
#include "app/progress.h"
#include "app/view.h"
#include "report/TemporaryNames.h"
#include "tools/Descriptors.h"

int main(int argc, char** argv)
{
    vembra::OpenClosedStandardStreams();
    vembra::RemoveTemporariesOnInterrupt();
    vembra::app::VembraApplication application(argc, argv);
    // The program ends when the main window closes, whatever else is open.
    application.setQuitOnLastWindowClosed(false);

    vembra::app::TForm1 Form1(QCoreApplication::applicationDirPath());
    vembra::app::Tnewf newf(Form1);
    vembra::app::Tsee see;
    vembra::app::Tprog prog;
    vembra::app::Tdsetdlg dsetdlg;
    Form1.attachWindows(newf, see, prog, dsetdlg);
    QObject::connect(&Form1, &vembra::app::TForm1::closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    Form1.show();
    return application.exec();
}
