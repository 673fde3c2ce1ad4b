#pragma once
// The demo disk's SCREEN$: a title, colour bars in normal and BRIGHT paper,
// a few shapes and a band of FLASH cells, drawn into the Spectrum's own
// screen layout.

#include "ByteString.h"

namespace varnex::demo {

// 6,912 bytes: 6,144 of pixels, 768 of attributes.
ByteString DrawDemoScreen();

} // namespace varnex::demo
