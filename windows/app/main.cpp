// varnex: the program. Main sets everything up and shows the main window;
// the program then runs until its last window closes.

#include "LocalFileStore.h"
#include "QtPrompt.h"
#include "StdFileSystem.h"
#include "SystemClock.h"
#include "SystemEnvironment.h"
#include "modMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnex");
    QApplication::setDesktopFileName("varnex");

    varnex::SystemEnvironment env(argc, argv);
    varnex::StdFileSystem fs;
    varnex::SystemClock clock;
    varnex::QtPrompt prompt;
    varnex::QtBusyPointer busy;
    varnex::LocalFileStore files;

    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments())
        args.push_back(a.toStdString());

    varnex::Program program;
    if (!program.Main({env, fs, clock, prompt, files, &busy}, varnex::RegisteredOpeners(),
                      varnex::ParseStartOptions(args)))
        return 1;
    return QApplication::exec();
}
