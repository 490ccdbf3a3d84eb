// The program entry: reads the command line, creates the five windows in order, puts the
// files named on the command line in the batch and runs the message loop.
#include "app/logo/LogoIcon.h"
#include "app/main/ProgramArguments.h"
#include "app/main/WindowSystemStart.h"
#include "app/main/main.h"
#include "app/main/newfolder.h"
#include "app/run/datadlg.h"
#include "app/run/progress.h"
#include "app/settings/ProfileLocation.h"
#include "app/viewer/view.h"
#include "app/widgets/VembraApplication.h"
#include "platform/Process.h"
#include "report/output/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <optional>

namespace {

using vembra::app::ProgramArguments;

/// Prints the help or the version and returns true when the command line asks for one; this
/// runs before the application object, which needs a display.
bool printedAnswer(const ProgramArguments& asked)
{
    if (asked.action == ProgramArguments::Action::Help)
        std::fputs(vembra::app::programHelpText().c_str(), stdout);
    else if (asked.action == ProgramArguments::Action::Version)
        std::fputs(vembra::app::programVersionText().c_str(), stdout);
    else
        return false;
    return true;
}

/// The program's folder and, relative to it, the folder of the installed data files.
vembra::app::ProgramFolders programFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString shipped = QDir::cleanPath(program + QStringLiteral("/" VEMBRA_SHIPPED_FOLDER));
    return {QFile::encodeName(program).toStdString(), QFile::encodeName(shipped).toStdString()};
}

QStringList fileNames(const ProgramArguments& arguments)
{
    QStringList names;
    for (const std::string& file : arguments.files)
        names.append(QFile::decodeName(file.c_str()));
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    vembra::OpenClosedStandardStreams();
    if (printedAnswer(vembra::app::parseProgramArguments(argc, argv)))
        return 0;
    vembra::RemoveTemporariesOnInterrupt();
    // Without a display Qt would abort here; the guard makes that a message and status 2.
    std::optional<vembra::app::WindowSystemStartGuard> starting(std::in_place);
    vembra::app::VembraApplication application(argc, argv);
    starting.reset();
    // The application object has taken Qt's own options out of argv.
    const ProgramArguments arguments = vembra::app::parseProgramArguments(argc, argv);
    if (arguments.action == ProgramArguments::Action::UsageError) {
        std::fprintf(stderr,
                     "vembra: %s\nUsage: vembra [OPTION]... [FILE]...\nTry 'vembra --help' for more information.\n",
                     arguments.error.c_str());
        return 2;
    }
    // The program ends when the main window closes, whatever else is open.
    application.setQuitOnLastWindowClosed(false);
    // The desktop matches the windows to the desktop entry, and they carry its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vembra"));
    application.setWindowIcon(QIcon(QPixmap::fromImage(vembra::app::vembraIcon(64))));

    vembra::app::TForm1 Form1(vembra::app::locateProfile(programFolders(), vembra::app::userFoldersFromEnvironment()));
    vembra::app::Tnewf newf(Form1);
    vembra::app::Tsee see;
    vembra::app::Tprog prog;
    vembra::app::Tdsetdlg dsetdlg;
    Form1.attachWindows(newf, see, prog, dsetdlg);
    QObject::connect(&Form1, &vembra::app::TForm1::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);

    Form1.openFiles(fileNames(arguments));
    Form1.show();
    return application.exec();
}
