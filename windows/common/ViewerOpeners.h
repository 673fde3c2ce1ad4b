#pragma once
// How the main window reaches the windows it opens without knowing them:
// one opener per viewer kind and one for the physical read. The program's
// start fills them in from the functions each window family exposes (see
// windows/app/ProgramOpeners.h); a kind left empty opens nothing.

#include "SectorMap.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace varnex {

struct AppContext;

// Creates a new independent viewer over a copy of DiskFiles[lIndex] and
// shows it. False when the file could not be shown (the viewer has told the
// user itself and is gone again).
using ViewerOpener = std::function<bool(AppContext& ctx, int lIndex)>;

// What the disk read window ended with: bCanceled (its Canceled property)
// when the user cancelled a read and DiskImage is unchanged; lSidesFilled,
// the sides of the disk read whose unreadable sectors were filled; Map,
// which sectors of the disk read were read and which filled (empty when the
// reader cannot tell).
struct PhysicalReadResult {
    bool bCanceled = false;
    int lSidesFilled = 0;
    SectorMap Map;
};

// Runs the disk read window modally over `owner`.
using PhysicalReader = std::function<PhysicalReadResult(AppContext& ctx, QWidget* owner)>;

// Asks whether a usable floppy driver answers; on true lVersion holds its
// 32-bit version number.
using DriverProbe = std::function<bool(AppContext& ctx, std::uint32_t& lVersion)>;

struct ViewerOpeners {
    ViewerOpener program; // the BASIC window
    ViewerOpener bytes;   // the bytes window
    ViewerOpener screen;  // the screen window
    // The disk map of the current disk; lIndex is the file to outline (0:
    // none).
    ViewerOpener diskMap;
    PhysicalReader readPhysical;
    DriverProbe probeDriver;
    // The warning shown at start when the probe finds no driver: the driver
    // this platform reads disks through, or why the simulated drive asked
    // for cannot be used. bOptional: the user may choose not to see it again
    // (a drive asked for on the command line is always reported).
    std::function<std::string(bool& bOptional)> driverMissingMessage;
};

} // namespace varnex
