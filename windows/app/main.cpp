// varnex: the program. Main sets everything up and shows the main window;
// the program then runs until its last window closes.
//
//   varnex [IMAGE]                  opens IMAGE (an .opd/.opu file) at start
//   varnex --snapshot DIR IMAGE     draws the windows over IMAGE to PNG files
//                                   in DIR and ends (see Snapshot.h)
//   varnex --help | --version       prints and ends without a window

#include "AboutText.h"
#include "AppInfo.h"
#include "LocalFileStore.h"
#include "QtPrompt.h"
#include "Snapshot.h"
#include "SystemClock.h"
#include "SystemEnvironment.h"
#include "modMain.h"

#include <QApplication>

#include <cstdio>

#ifdef _WIN32
#include "WindowsApi.h"
#endif

namespace {

// --help and --version answer before any window system is reached, so they
// work without a display. A Windows program of the window subsystem has no
// console of its own: it writes to the one it was started from, if any.
bool AnsweredOnTheConsole(int argc, char* argv[]) {
    const std::vector<std::string> args(argv, argv + argc);
    const varnex::AppInfo app = varnex::ThisProgram();
    const auto answer =
        varnex::ConsoleAnswer(args, {app.sTitle, varnex::AppVersionText(app), {}, {}});
    if (!answer) return false;
#ifdef _WIN32
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
    }
#endif
    std::fputs(answer->c_str(), stdout);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnsweredOnTheConsole(argc, argv)) return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnex");
    QApplication::setDesktopFileName("varnex");

    // Qt's arguments are Unicode on every platform (on Windows it reads the
    // wide command line, where argv would hold "?" for any character outside
    // the ANSI code page); the program keeps them as UTF-8.
    std::vector<std::string> allArgs;
    std::vector<std::string> args;
    QString sSnapshotFolder;
    const QStringList arguments = QApplication::arguments();
    for (int i = 0; i < arguments.size(); ++i) {
        allArgs.push_back(arguments[i].toStdString());
        if (arguments[i] == "--snapshot" && i + 1 < arguments.size()) {
            sSnapshotFolder = arguments[++i];
            allArgs.push_back(arguments[i].toStdString());
            continue;
        }
        args.push_back(arguments[i].toStdString());
    }
    std::vector<const char*> argPointers;
    for (const std::string& a : allArgs)
        argPointers.push_back(a.c_str());

    varnex::SystemEnvironment env(static_cast<int>(argPointers.size()), argPointers.data());
    varnex::LocalFileStore files;
    varnex::SystemClock clock;
    varnex::QtPrompt windowPrompt;
    varnex::SnapshotPrompt snapshotPrompt;
    varnex::IPrompt& prompt = sSnapshotFolder.isEmpty()
                                  ? static_cast<varnex::IPrompt&>(windowPrompt)
                                  : static_cast<varnex::IPrompt&>(snapshotPrompt);
    varnex::QtBusyPointer busy;

    varnex::Program program;
    if (!program.Main({env, files, clock, prompt, &busy}, varnex::RegisteredOpeners(),
                      varnex::ParseStartOptions(args)))
        return 1;
    if (!sSnapshotFolder.isEmpty()) return varnex::TakeSnapshots(program, sSnapshotFolder);
    return QApplication::exec();
}
