#include "DiskMapColours.h"

namespace varnex {

QColor DiskMapShadeColour(DiskMapShade eShade) {
    // Greens for what reads, warm colours for what does not, so a damaged
    // sector stands out however many good ones surround it; unused sectors
    // stay pale, out of the way.
    switch (eShade) {
    case DiskMapShade::Good: return QColor(0x3C, 0xA0, 0x46);
    case DiskMapShade::Retried: return QColor(0xA6, 0xD8, 0x54);
    case DiskMapShade::Voted: return QColor(0xF5, 0xA6, 0x23);
    case DiskMapShade::Bad: return QColor(0xD0, 0x21, 0x2E);
    case DiskMapShade::Missing: return QColor(0x6B, 0x2C, 0x91);
    case DiskMapShade::Unused: return QColor(0xDD, 0xDD, 0xDD);
    }
    return QColor(Qt::black);
}

QColor DiskMapOutlineColour() {
    return QColor(0x10, 0x10, 0x10);
}

} // namespace varnex
