#pragma once
// A picture of palette indices with its palette: what the picture writers
// take, so that files hold exactly the colours the control draws.

#include "BitmapInfo.h"
#include "ScreenLayout.h"

#include <cstdint>
#include <vector>

namespace pixmosa {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height indices, top row first
    std::vector<RgbQuad> palette;     // every index in `pixels` is below palette.size()
};

// The frame enlarged k times by plain pixel replication (every Spectrum pixel
// a k x k block), with the first biClrUsed colours of `bmi`. `zoom` must be at
// least 1.
IndexedImage StretchFrame(const Frame& frame, const BitmapInfo& bmi, int zoom);

} // namespace pixmosa
