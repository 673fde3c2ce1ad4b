#pragma once
// The colour each shade of the disk map is drawn in, and the outline of the
// chosen file's cells: apart so the legend, the map and the tests agree.

#include "DiskMapCells.h"

#include <QColor>

namespace varnex {

QColor DiskMapShadeColour(DiskMapShade eShade);
// Drawn around each cell of the outlined file, clear against every shade.
QColor DiskMapOutlineColour();

} // namespace varnex
