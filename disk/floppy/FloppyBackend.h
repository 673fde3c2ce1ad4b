#pragma once
// Which floppy backend the program reads disks through: a simulated drive
// when the user names an image file for one, else the platform's driver.

#include "FloppyPort.h"

#include <memory>
#include <string>
#include <vector>

namespace varnex {

struct FloppyBackendChoice {
    std::string sImagePath; // empty: the platform's driver
    std::string sFaults;    // FloppyFaults' short form
    bool Simulated() const { return !sImagePath.empty(); }
};

// From the program's arguments ("--floppy-image FILE" or
// "--floppy-image=FILE", "--floppy-faults FAULTS" or "--floppy-faults=FAULTS"),
// else from the environment variables VARNEX_FLOPPY_IMAGE and
// VARNEX_FLOPPY_FAULTS (given here as their values, empty when unset).
FloppyBackendChoice ChooseFloppyBackend(const std::vector<std::string>& args,
                                        const std::string& sEnvImage,
                                        const std::string& sEnvFaults);

// The backend chosen. Null when there is none: sProblem then says why (an
// image that cannot be read, a fault that cannot be parsed, a platform with
// no floppy driver).
std::unique_ptr<IFloppyPort> CreateFloppyPort(const FloppyBackendChoice& choice,
                                              std::string& sProblem);

// The warning shown at start when no usable driver answers, naming the
// driver this platform reads disks through.
std::string DriverMissingMessage();

} // namespace varnex
