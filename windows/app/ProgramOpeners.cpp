/*
 * Fills a ViewerOpeners table with the plain open functions of the BASIC, bytes, screen and
 * disk-map windows, and lets AddFloppyReader add the floppy reader. FloppyChoice passes the floppy
 * start arguments and both environment variables to ChooseFloppyBackend.
 */
#include "ProgramOpeners.h"

#include "FDReadOpeners.h"
#include "FloppyBackend.h"
#include "frmBasic.h"
#include "frmCode.h"
#include "frmDiskMap.h"
#include "frmScreen.h"

namespace varnex {

ViewerOpeners ProgramOpeners(const FloppyBackendChoice& floppy) {
    ViewerOpeners openers;
    openers.program = &OpenBasicWindow;
    openers.bytes = &OpenBytesWindow;
    openers.screen = &OpenScreenWindow;
    openers.diskMap = &OpenDiskMapWindow;
    AddFloppyReader(openers, floppy);
    return openers;
}

FloppyBackendChoice FloppyChoice(const StartOptions& options, const IEnvironment& env) {
    return ChooseFloppyBackend(options.FloppyArguments, env.Variable("VARNEX_FLOPPY_IMAGE"),
                               env.Variable("VARNEX_FLOPPY_FAULTS"));
}

} // namespace varnex
