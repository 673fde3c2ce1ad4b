#pragma once
// What the screen window does with the colours its control shows: a preset
// put into the control, and the screen drawn afresh in the control's
// colours and zoom as an animated GIF.

#include <string>
#include <string_view>

namespace pixmosa {
class ZXScreen;
struct PalettePreset;
} // namespace pixmosa

namespace varnex {

// Writes the preset's sixteen colours into the control's colour palette;
// nothing without a control.
void ApplyColorPreset(pixmosa::ZXScreen* control, const pixmosa::PalettePreset& preset);

// sScreen as a GIF in the palette the control shows (the mono one with the
// attributes off) at the zoom nearest its size: drawn afresh from the bytes
// by the control's decoder, since a picture of the control holds one FLASH
// phase only. Throws AppError when there is no control, the bytes are no
// screen, or the build has no GIF writer.
std::string ShownScreenGif(const pixmosa::ZXScreen* control, std::string_view sScreen);

} // namespace varnex
