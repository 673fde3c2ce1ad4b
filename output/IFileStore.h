#pragma once
// The file-store seam lives in core (seams/IFileStore.h); this name is kept
// for the windows' context, which includes it from here.

#include "seams/IFileStore.h"
