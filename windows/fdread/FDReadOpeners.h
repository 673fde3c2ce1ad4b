#pragma once
// How the program reaches the floppy layer: the start-up driver probe and
// the physical read, both registered with the program from FDReadOpeners.cpp.
// The backend is chosen once, from --floppy-image / --floppy-faults on the
// command line or VARNEX_FLOPPY_IMAGE / VARNEX_FLOPPY_FAULTS, else the
// platform's driver, and both use the same one.

#include "AppContext.h"
#include "ViewerOpeners.h"

#include <cstdint>
#include <string>

class QWidget;

namespace varnex {

class IFloppyPort;
struct FloppyBackendChoice;

// The warning at start when no disk can be read: why the simulated drive
// asked for cannot be used (always shown, bOptional false), or the
// platform's missing driver (bOptional true: the user may hide it).
std::string DriverWarningText(const FloppyBackendChoice& choice, bool bPortMade,
                              const std::string& sProblem, bool& bOptional);

// Probes the chosen backend's driver; logs why when no backend could be made.
bool ProbeFloppyDriver(AppContext& ctx, std::uint32_t& lVersion);

// Runs the disk read window modally over owner, reading through the chosen
// backend or through `port`.
PhysicalReadResult ReadPhysicalDisk(AppContext& ctx, QWidget* owner);
PhysicalReadResult ReadPhysicalDisk(AppContext& ctx, IFloppyPort& port, QWidget* owner);

// The backend the program reads disks through (null when none could be
// made); chosen on first use.
IFloppyPort* ChosenFloppyPort();

} // namespace varnex
