#pragma once
// The pictures of the catalogue list, drawn as vector shapes so that they
// stay sharp at every size and display scaling: 1 the disk itself (also the
// program's icon), 2 a BASIC program, 3 a number array, 4 a character
// array, 5 CODE, 6 a SCREEN$, 7 anything else.

#include <QIcon>

namespace varnex {

constexpr int kDiskIconCount = 7;

// The picture for an icon number 1 to 7; numbers outside count as 7.
QIcon CatalogueIcon(int lIcon);

} // namespace varnex
