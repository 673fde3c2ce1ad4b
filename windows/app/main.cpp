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
#include "ProgramOpeners.h"
#include "QtLockWait.h"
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

// The arguments as the C runtime gave them, before the window system exists.
std::vector<std::string> ArgumentsOf(int argc, char* argv[]) {
    return std::vector<std::string>(argv, argv + argc);
}

// Qt's arguments, less Qt's own options: Unicode on every platform (on
// Windows Qt reads the wide command line, where argv would hold "?" for any
// character outside the ANSI code page), kept as UTF-8.
std::vector<std::string> QtArguments() {
    std::vector<std::string> args;
    for (const QString& sArg : QApplication::arguments())
        args.push_back(sArg.toStdString());
    return args;
}

// --help and --version answer before any window system is reached, so they
// work without a display. A Windows program of the window subsystem has no
// console of its own: it writes to the one it was started from, if any.
bool AnsweredOnTheConsole(varnex::ConsoleRequest eRequest) {
    const varnex::AppInfo app = varnex::ThisProgram();
    const auto answer =
        varnex::ConsoleAnswer(eRequest, {app.sTitle, varnex::AppVersionText(app), {}, {}});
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
    // Only the console request is taken from the C runtime's arguments: the
    // rest waits for Qt to take its own options (-platform NAME, -style NAME)
    // so their values are never mistaken for an image.
    if (AnsweredOnTheConsole(varnex::ParseStartOptions(ArgumentsOf(argc, argv)).eConsole)) return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnex");
    QApplication::setDesktopFileName("varnex");
    const varnex::StartOptions options = varnex::ParseStartOptions(QtArguments());

    std::vector<const char*> argPointers;
    for (const std::string& a : options.Arguments)
        argPointers.push_back(a.c_str());
    varnex::SystemEnvironment env(static_cast<int>(argPointers.size()), argPointers.data());
    varnex::LocalFileStore files;
    files.SetLockWaitRules(varnex::QtLockWaitRules());
    varnex::SystemClock clock;
    varnex::QtPrompt windowPrompt;
    varnex::SnapshotPrompt snapshotPrompt;
    varnex::IPrompt& prompt = options.sSnapshotFolder
                                  ? static_cast<varnex::IPrompt&>(snapshotPrompt)
                                  : static_cast<varnex::IPrompt&>(windowPrompt);
    varnex::QtBusyPointer busy;

    const varnex::ViewerOpeners openers =
        varnex::ProgramOpeners(varnex::FloppyChoice(options, env));
    varnex::Program program;
    if (!program.Main({env, files, clock, prompt, &busy}, openers, options)) return 1;
    if (options.sSnapshotFolder)
        return varnex::TakeSnapshots(program, openers,
                                     QString::fromStdString(*options.sSnapshotFolder));
    return QApplication::exec();
}
