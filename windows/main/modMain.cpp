/*
 * Starts the program and keeps its parts alive for the run. Main reads the title and version,
 * decides where the settings and log files go, and builds the macro context, logger, settings
 * manager and shared AppContext in that order, since each later one holds references to earlier
 * ones. It then probes the floppy driver and opens the main window. Context() and MainWindow()
 * return null until Main has built those objects. Members are destroyed in reverse declaration
 * order, so the window goes before the context it refers to.
 */
#include "modMain.h"

#include "AppInfo.h"
#include "AppPaths.h"
#include "OpusCatalogue.h"
#include "Severity.h"
#include "ViewerFileMenu.h"
#include "frmDisk.h"

#include <cstdio>

namespace varnex {

namespace {

// The warning when no floppy layer is linked into the program at all.
constexpr const char* kDriverMissingMessage =
    "FDRawCmd Driver is missing. Please install it to be able to read physical disks. "
    "Without the driver, Varnex still opens, makes and edits disk images and flux captures; only "
    "reading a floppy in a drive needs it.";

// Where the user's "Do not show this again" for that warning is kept.
constexpr const char* kWarningsSection = "Warnings";
constexpr const char* kHideDriverWarningKey = "HideDriverMissing";

// Zero-padded, upper-case, eight digits: 0x1A2B gives "00001A2B". The ninth byte holds the
// terminator.
std::string HexVersion(std::uint32_t lVersion) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(lVersion));
    return buf;
}

} // namespace

Program::Program() = default;
Program::~Program() {
    // The registered callbacks capture raw pointers to the main window and the context. They are
    // emptied here, in the destructor body, which runs before the members owning those objects are
    // destroyed.
    RegisteredDiskWindow() = {}; // the main window goes with the program
}

bool Program::Main(const MainServices& services, const ViewerOpeners& openers,
                   const StartOptions& options) {
    // Title and version: the executable's version resource on Windows, the
    // build's project declaration elsewhere.
    const AppInfo app = ThisProgram();
    const std::string sAppTitle = app.sTitle;
    const std::string sAppVersion = AppVersionText(app);

    // Beside the executable when that folder can be written, otherwise in
    // the user's data folder.
    const AppPaths paths = DecideAppPaths(services.env, services.files);
    m_sIniFilePath = paths.sIniFilePath;

    // The logger keeps a reference to *m_macros, so the macro context must exist first and outlive
    // it.
    m_macros = std::make_unique<MacroContext>(
        MacroContext{services.clock, services.env, services.files, app});
    m_log = std::make_unique<clsLocalLogger>(*m_macros);
    m_log->SetLogFileName(sAppTitle + sAppVersion);
    m_log->SetLogRootFolder(paths.sLogRootFolder);

    m_ini = std::make_unique<IniMgr>(services.files, m_sIniFilePath);
    // With no "Logging"/"Severity" key, the level read is "3".
    m_log->SetLowestLogSeverity(
        SeverityFromText(m_ini->ReadIniValue("Logging", "Severity", "3", "")));

    // The context holds references to *m_log and *m_ini, so it can only be built once both exist.
    // The trailing fields start empty.
    m_ctx.reset(new AppContext{sAppTitle,
                               sAppVersion,
                               *m_log,
                               *m_ini,
                               services.prompt,
                               services.files,
                               services.busy,
                               {},
                               {},
                               {}});

    // The start line is the log's first write. If it fails, Main tells the user and returns false
    // before any window exists.
    if (!m_log->LogThis(">>>>" + sAppTitle + sAppVersion + " START------------", sev_3_Information,
                        false)) {
        services.prompt.Show(sAppTitle + " cannot start: its activity log cannot be written in [" +
                                 paths.sLogRootFolder + "].",
                             MessageStyle::CriticalOK, m_ctx->MessageTitle());
        return false;
    }

    std::uint32_t lVersion = 0;
    // With no probe supplied, the driver counts as absent and lVersion stays 0.
    const bool bDriverPresent = openers.probeDriver && openers.probeDriver(*m_ctx, lVersion);
    if (bDriverPresent) {
        m_log->LogThis("Detected FDRawCmd Driver version: 0x" + HexVersion(lVersion),
                       sev_3_Information, false);
    } else {
        WarnOfMissingDriver(openers);
    }

    m_mainWindow = std::make_unique<frmDisk>(*m_ctx, openers);
    // A viewer left open after the main window was closed brings it back
    // with the disk the viewer came from.
    frmDisk* main = m_mainWindow.get();
    AppContext* ctx = m_ctx.get();
    // A viewer can ask whether the main window is visible, or hand back a disk image. The image
    // replaces the context's image, and its file list is rebuilt from it before the window is
    // shown and brought to the front.
    RegisteredDiskWindow() = {[main] { return main->isVisible(); },
                              [main, ctx](const ByteString& image) {
                                  ctx->DiskImage = image;
                                  GetDiskFiles(ctx->DiskImage, ctx->DiskFiles, ctx->ActivityLog);
                                  main->FillFileList();
                                  main->show();
                                  main->raise();
                                  main->activateWindow();
                              }};
    // The raw logger pointer stays valid as long as this Program does.
    m_mainWindow->SetLogFileSource([log = m_log.get()] { return log->TodaysLogFile(); });
    m_mainWindow->StartUp(bDriverPresent);
    // The image given on the command line opens only after StartUp has run.
    if (options.sImageFile) m_mainWindow->OpenImageFile(*options.sImageFile);
    return true;
}

// The opener's message may clear bOptional. The warning is then shown every time, with no opt-out.
// Otherwise, a stored "1" suppresses it, and ticking the opt-out stores that "1".
void Program::WarnOfMissingDriver(const ViewerOpeners& openers) {
    bool bOptional = true;
    const std::string sText = openers.driverMissingMessage ? openers.driverMissingMessage(bOptional)
                                                           : std::string(kDriverMissingMessage);
    if (!bOptional) {
        m_ctx->Prompt.Show(sText, MessageStyle::ExclamationOK, m_ctx->MessageTitle());
        return;
    }
    if (m_ini->ReadIniValue(kWarningsSection, kHideDriverWarningKey, "0", "") == "1") return;
    bool bDoNotShowAgain = false;
    m_ctx->Prompt.ShowWithOptOut(sText, MessageStyle::ExclamationOK, m_ctx->MessageTitle(),
                                 bDoNotShowAgain);
    if (bDoNotShowAgain) m_ini->WriteIniValue(kWarningsSection, kHideDriverWarningKey, "1", "");
}

} // namespace varnex
