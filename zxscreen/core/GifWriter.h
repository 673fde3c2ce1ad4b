#pragma once
// Writing pictures as a GIF through giflib: one picture, or the two FLASH
// phases of a screen as a looping animation at the Spectrum's own rate
// (ScreenPicture.h draws a screen into them).

#include "IndexedImage.h"

#include <string>
#include <string_view>
#include <vector>

namespace pixmosa {

// The Spectrum swaps a FLASH cell's ink and paper every 16 frames of its
// 50 Hz display: 0.32 s, which GIF counts in hundredths.
constexpr int kFlashPhaseHundredths = 32;

// Whether any attribute of a 6912-byte screen has its FLASH bit set; false
// for any other length.
bool HasFlashAttributes(std::string_view sScreen);

// The whole .gif file. One frame: a still picture. More: an animation that
// loops for ever, each frame shown for kFlashPhaseHundredths. Every frame
// must have the size and palette of the first (at most 256 colours). Throws
// std::runtime_error when giflib fails or the frames do not fit.
std::string EncodeGif(const std::vector<IndexedImage>& frames);

} // namespace pixmosa
