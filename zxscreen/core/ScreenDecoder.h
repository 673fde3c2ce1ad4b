#pragma once
// Decoding a SCREEN$ once into ready-to-draw frames of palette indices, so
// that a FLASH tick, a palette edit or a resize never touches a pixel again.

#include "ScreenLayout.h"

#include <string_view>

namespace pixmosa {

// Splits a 6912-byte screen into its bitmap, re-ordered so that pixel row y
// occupies bytes 32y .. 32y + 31, and its attributes. False (and the buffers
// untouched) when the screen is not 6912 bytes long.
bool SetMainBufferFromString(std::string_view sScreen, MainBuffer& abyMainBuffer,
                             AttributeBuffer& abyAttributes);

// Builds the three frames from a linear bitmap and its attributes: the
// normal phase (indices 0-15), the FLASH phase (ink and paper exchanged in
// every FLASH cell) and the bitmap only (1 for a set bit, 0 for a clear one).
// The buffers and frames have their sizes by type, so nothing can fail.
void SetWindowsScreen(const MainBuffer& abyMainBuffer, const AttributeBuffer& abyAttributes,
                      Frame& abyNormalScreen, Frame& abyFlashScreen, Frame& abyMonoScreen);

// The three frames of one screen, for callers that want them in one piece.
struct ScreenFrames {
    Frame normal{};
    Frame flash{};
    Frame mono{};
};

// Both steps above; false when the screen is not 6912 bytes long.
bool DecodeScreen(std::string_view sScreen, ScreenFrames& frames);

} // namespace pixmosa
