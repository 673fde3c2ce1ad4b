#include "FDReadOpeners.h"

#include "FloppyBackend.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "frmFDRead.h"
#include "modFDRawCmd.h"

#include <memory>
#include <string>

namespace varnex {

namespace {

// The backend the program reads disks through. The port is made when first
// asked for, which is the probe at start, so a program that never starts
// (a test, --help) never opens a device.
class ChosenBackend {
public:
    explicit ChosenBackend(FloppyBackendChoice choice) : m_choice(std::move(choice)) {}

    const FloppyBackendChoice& Choice() const { return m_choice; }
    // Null when none could be made; Problem() then says why.
    IFloppyPort* Port() {
        if (!m_bMade) {
            m_port = CreateFloppyPort(m_choice, m_sProblem);
            m_bMade = true;
        }
        return m_port.get();
    }
    const std::string& Problem() {
        Port();
        return m_sProblem;
    }

private:
    FloppyBackendChoice m_choice;
    std::unique_ptr<IFloppyPort> m_port;
    std::string m_sProblem;
    bool m_bMade = false;
};

bool ProbeFloppyDriver(ChosenBackend& backend, AppContext& ctx, std::uint32_t& lVersion) {
    IFloppyPort* port = backend.Port();
    if (!port) {
        ctx.ActivityLog.LogThis(backend.Problem(), sev_2_Warning, false);
        return false;
    }
    const FloppyBackendChoice& choice = backend.Choice();
    if (choice.Simulated())
        ctx.ActivityLog.LogThis(
            "Reading disks from a simulated drive over " + ShownPath(choice.sImagePath) +
                (choice.sFaults.empty() ? std::string()
                                        : " with faults \"" + choice.sFaults + "\""),
            sev_3_Information, false);
    return IsDriverPresent(*port, ctx.ActivityLog, lVersion);
}

} // namespace

void AddFloppyReader(ViewerOpeners& openers, const FloppyBackendChoice& choice) {
    auto backend = std::make_shared<ChosenBackend>(choice);
    openers.probeDriver = [backend](AppContext& ctx, std::uint32_t& lVersion) {
        return ProbeFloppyDriver(*backend, ctx, lVersion);
    };
    openers.driverMissingMessage = [backend](bool& bOptional) {
        const bool bPortMade = backend->Port() != nullptr;
        return DriverWarningText(backend->Choice(), bPortMade, backend->Problem(), bOptional);
    };
    openers.readPhysical = [backend](AppContext& ctx, QWidget* owner) {
        IFloppyPort* port = backend->Port();
        // Without a backend the command is never offered; nothing was read.
        if (!port) return PhysicalReadResult{};
        return ReadPhysicalDisk(ctx, *port, owner);
    };
}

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

PhysicalReadResult ReadPhysicalDisk(AppContext& ctx, IFloppyPort& port, QWidget* owner) {
    frmFDRead window(ctx, port, owner);
    window.exec();
    return {window.Canceled(), window.SidesFilled(), window.ReadMap()};
}

} // namespace varnex
