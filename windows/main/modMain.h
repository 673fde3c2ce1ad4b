#pragma once
// The start of the program: settles the program-wide context, opens the
// activity log, probes the floppy driver and shows the main window. The
// Program object keeps all of it alive for the run; the windows drive
// everything afterwards.

#include "AppContext.h"
#include "LocalFileStore.h"
#include "StartOptions.h"
#include "ViewerOpeners.h"
#include "clsLocalLogger.h"
#include "seams/IClock.h"
#include "seams/IEnvironment.h"
#include "seams/IFileStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

class frmDisk;

// What the process is given from outside: the platform's seams.
struct MainServices {
    const IEnvironment& env;
    IFileStore& files; // the settings, the log and the images alike
    const IClock& clock;
    IPrompt& prompt;
    IBusyPointer* busy = nullptr;
};

class Program {
public:
    Program();
    ~Program();

    // The start routine. False when the program must end at once (the
    // activity log could not be written; the user has been told).
    bool Main(const MainServices& services, const ViewerOpeners& openers,
              const StartOptions& options = {});

    AppContext* Context() { return m_ctx.get(); }
    frmDisk* MainWindow() { return m_mainWindow.get(); }
    const std::string& IniFilePath() const { return m_sIniFilePath; }

private:
    // The warning of a missing driver, with its "Do not show this again"
    // kept in the settings file.
    void WarnOfMissingDriver(const ViewerOpeners& openers);

    std::string m_sIniFilePath;
    std::unique_ptr<MacroContext> m_macros;
    std::unique_ptr<clsLocalLogger> m_log;
    std::unique_ptr<IniMgr> m_ini;
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<frmDisk> m_mainWindow;
};

} // namespace varnex
