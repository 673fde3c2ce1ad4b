#pragma once
// How the program reaches the floppy layer: the start-up driver probe, the
// warning when no disk can be read, and the physical read, all over one
// backend chosen by the program's start (from --floppy-image /
// --floppy-faults or VARNEX_FLOPPY_IMAGE / VARNEX_FLOPPY_FAULTS, else the
// platform's driver). The backend itself is made on first use.

#include "AppContext.h"
#include "ViewerOpeners.h"

#include <string>

class QWidget;

namespace varnex {

class IFloppyPort;
struct FloppyBackendChoice;

// Fills the probe, the driver warning and the reader of `openers`, all
// sharing the backend `choice` names.
void AddFloppyReader(ViewerOpeners& openers, const FloppyBackendChoice& choice);

// The warning at start when no disk can be read: why the simulated drive
// asked for cannot be used (always shown, bOptional false), or the
// platform's missing driver (bOptional true: the user may hide it).
std::string DriverWarningText(const FloppyBackendChoice& choice, bool bPortMade,
                              const std::string& sProblem, bool& bOptional);

// Runs the disk read window modally over owner, reading through `port`.
PhysicalReadResult ReadPhysicalDisk(AppContext& ctx, IFloppyPort& port, QWidget* owner);

} // namespace varnex
