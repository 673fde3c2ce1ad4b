#pragma once
// The program's one table of openers: each window family's plain opening
// function in its slot, and the floppy layer over the backend the start
// chose. The program's main builds its table here, and so does every test
// that needs the windows reached as the program reaches them.

#include "FloppyBackend.h"
#include "StartOptions.h"
#include "ViewerOpeners.h"
#include "seams/IEnvironment.h"

namespace varnex {

// `floppy` left empty reads through the platform's driver.
ViewerOpeners ProgramOpeners(const FloppyBackendChoice& floppy);

// The floppy backend the start options ask for, else the one the variables
// VARNEX_FLOPPY_IMAGE / VARNEX_FLOPPY_FAULTS name, else the platform's driver.
FloppyBackendChoice FloppyChoice(const StartOptions& options, const IEnvironment& env);

} // namespace varnex
