#include "FDReadOpeners.h"

#include "FloppyBackend.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "ViewerOpeners.h"
#include "frmFDRead.h"
#include "modFDRawCmd.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace varnex {

namespace {

struct ChosenBackend {
    FloppyBackendChoice choice;
    std::unique_ptr<IFloppyPort> port;
    std::string sProblem;
};

ChosenBackend& Backend() {
    static ChosenBackend backend = [] {
        ChosenBackend b;
        std::vector<std::string> args;
        for (const QString& sArg : QCoreApplication::arguments())
            args.push_back(sArg.toStdString());
        b.choice =
            ChooseFloppyBackend(args, qEnvironmentVariable("VARNEX_FLOPPY_IMAGE").toStdString(),
                                qEnvironmentVariable("VARNEX_FLOPPY_FAULTS").toStdString());
        b.port = CreateFloppyPort(b.choice, b.sProblem);
        return b;
    }();
    return backend;
}

static RegisterOpener readReg(&ViewerOpeners::readPhysical, [](AppContext& ctx, QWidget* owner) {
    return ReadPhysicalDisk(ctx, owner);
});
static RegisterOpener probeReg(&ProbeFloppyDriver, [](bool& bOptional) {
    const ChosenBackend& backend = Backend();
    return DriverWarningText(backend.choice, backend.port != nullptr, backend.sProblem, bOptional);
});

} // namespace

std::string DriverWarningText(const FloppyBackendChoice& choice, bool bPortMade,
                              const std::string& sProblem, bool& bOptional) {
    // A drive the user asked for by name is reported with what is wrong
    // with it, every time, rather than as a missing driver.
    if (choice.Simulated() && !bPortMade) {
        bOptional = false;
        return sProblem + ".\r\nReading a disk stays off until Varnex is started with an image "
                          "file it can read.";
    }
    bOptional = true;
    return DriverMissingMessage();
}

IFloppyPort* ChosenFloppyPort() {
    return Backend().port.get();
}

bool ProbeFloppyDriver(AppContext& ctx, std::uint32_t& lVersion) {
    ChosenBackend& backend = Backend();
    if (!backend.port) {
        ctx.ActivityLog.LogThis(backend.sProblem, sev_2_Warning, false);
        return false;
    }
    if (backend.choice.Simulated())
        ctx.ActivityLog.LogThis("Reading disks from a simulated drive over " +
                                    ShownPath(backend.choice.sImagePath) +
                                    (backend.choice.sFaults.empty()
                                         ? std::string()
                                         : " with faults \"" + backend.choice.sFaults + "\""),
                                sev_3_Information, false);
    return IsDriverPresent(*backend.port, ctx.ActivityLog, lVersion);
}

PhysicalReadResult ReadPhysicalDisk(AppContext& ctx, QWidget* owner) {
    IFloppyPort* port = ChosenFloppyPort();
    // Without a backend the command is never offered; nothing was read.
    if (!port) return {};
    return ReadPhysicalDisk(ctx, *port, owner);
}

PhysicalReadResult ReadPhysicalDisk(AppContext& ctx, IFloppyPort& port, QWidget* owner) {
    frmFDRead window(ctx, port, owner);
    window.exec();
    return {window.Canceled(), window.SidesFilled(), window.ReadMap()};
}

} // namespace varnex
