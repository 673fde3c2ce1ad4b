#pragma once
// What the screen window does with the colours its control shows: a preset
// put into the control, and the control's state (frame, colours, zoom) as
// the view a saved picture is drawn in.

#include "ScreenPicture.h"

#include <QImage>

namespace pixmosa {
class ZXScreen;
struct PalettePreset;
} // namespace pixmosa

namespace varnex {

// Writes the preset's sixteen colours into the control's colour palette;
// nothing without a control.
void ApplyColorPreset(pixmosa::ZXScreen* control, const pixmosa::PalettePreset& preset);

// The picture the control shows, as a view for the screen core: the bitmap
// alone with the attributes off, else the normal colours whichever FLASH
// phase happens to be on screen (a saved or copied picture must not depend
// on the moment of the command), that frame's palette as tuned, at the
// whole zoom nearest the control's width. A picture drawn from it equals the
// control's own in its normal phase at a whole zoom, pixel for pixel.
pixmosa::ScreenView ShownScreenView(const pixmosa::ZXScreen& control);

// The screen's bytes drawn in a view, as the clipboard and the printer get
// them; a null image for bytes that are no screen.
QImage ViewPicture(const QByteArray& screen, const pixmosa::ScreenView& view);

} // namespace varnex
