#include "ControlPalette.h"

#include "BitmapInfo.h"
#include "PalettePresets.h"
#include "ZXScreen.h"

namespace varnex {

void ApplyColorPreset(pixmosa::ZXScreen* control, const pixmosa::PalettePreset& preset) {
    if (!control) return;
    for (std::size_t i = 0; i < preset.colours.size(); ++i) {
        const pixmosa::RgbQuad& q = preset.colours[i];
        control->SetColorPaletteColor(static_cast<int>(i), q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}

pixmosa::ScreenView ShownScreenView(const pixmosa::ZXScreen& control) {
    pixmosa::ShownFrame frame = pixmosa::ShownFrame::Normal;
    if (!control.ShowAttributes())
        frame = pixmosa::ShownFrame::Mono;
    else if (control.ScreenType() == pixmosa::st_2_FlashAttributes)
        frame = pixmosa::ShownFrame::Flash;
    const bool bMono = frame == pixmosa::ShownFrame::Mono;
    pixmosa::ScreenView view =
        pixmosa::DefaultScreenView(frame, pixmosa::ZoomForWidth(control.width()));
    for (int i = 0; i < static_cast<int>(view.colours.bmiHeader.biClrUsed); ++i) {
        uchar r = 0, g = 0, b = 0;
        if (bMono ? control.GetMonoPaletteColor(i, r, g, b)
                  : control.GetColorPaletteColor(i, r, g, b))
            pixmosa::SetPaletteColor(view.colours, i, r, g, b);
    }
    return view;
}

} // namespace varnex
