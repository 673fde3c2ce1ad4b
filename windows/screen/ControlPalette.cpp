#include "ControlPalette.h"

#include "AppError.h"
#include "BitmapInfo.h"
#include "PalettePresets.h"
#include "ScreenLayout.h"
#include "ZXScreen.h"
#ifdef VARNEX_HAVE_GIF
#include "GifWriter.h"
#endif

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace varnex {

void ApplyColorPreset(pixmosa::ZXScreen* control, const pixmosa::PalettePreset& preset) {
    if (!control) return;
    for (std::size_t i = 0; i < preset.colours.size(); ++i) {
        const pixmosa::RgbQuad& q = preset.colours[i];
        control->SetColorPaletteColor(static_cast<int>(i), q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}

std::string ShownScreenGif(const pixmosa::ZXScreen* control, std::string_view sScreen) {
#ifdef VARNEX_HAVE_GIF
    if (!control) throw AppError(ErrorNumber::InvalidArgument, "There is no picture to save");
    const bool bMono = !control->ShowAttributes();
    pixmosa::BitmapInfo bmi;
    if (bMono)
        pixmosa::InitMonoBitmapInfo(bmi);
    else
        pixmosa::InitColorBitmapInfo(bmi);
    for (int i = 0; i < static_cast<int>(bmi.bmiHeader.biClrUsed); ++i) {
        uchar r = 0, g = 0, b = 0;
        if (bMono ? control->GetMonoPaletteColor(i, r, g, b)
                  : control->GetColorPaletteColor(i, r, g, b))
            pixmosa::SetPaletteColor(bmi, i, r, g, b);
    }
    const int k = std::clamp(
        static_cast<int>(std::lround(control->width() / double(pixmosa::kScreenWidth))), 1, 3);
    try {
        return pixmosa::EncodeScreenGif(sScreen, bmi, k, bMono);
    } catch (const std::runtime_error& e) {
        throw AppError(ErrorNumber::InvalidArgument, e.what());
    }
#else
    (void)control, (void)sScreen;
    throw AppError(ErrorNumber::InvalidArgument, "This build writes no GIF pictures");
#endif
}

} // namespace varnex
