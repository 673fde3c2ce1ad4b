/*
 * Turns a SCREEN$ into a picture file. Each export decodes the screen into its three frames, picks
 * one by the view, and enlarges it with the view's colours. BMP and PNG get that single image; GIF
 * gets the normal phase and, when there are FLASH cells, the flash phase as a second frame.
 */
#include "ScreenPicture.h"

#include "BmpWriter.h"
#include "PalettePresets.h"
#include "PngWriter.h"
#include "ScreenErrors.h"
#ifdef VARNEX_HAVE_GIF
#include "GifWriter.h"
#endif

#include <cmath>
#include <stdexcept>
#include <vector>

namespace pixmosa {

ScreenView DefaultScreenView(ShownFrame frame, int zoom, const PalettePreset* preset) {
    ScreenView view;
    view.frame = frame;
    view.zoom = zoom;
    if (frame == ShownFrame::Mono) {
        InitMonoBitmapInfo(view.colours);
    } else {
        InitColorBitmapInfo(view.colours);
        // A preset only replaces colour tables, so the mono view keeps its two entries.
        if (preset) ApplyPalettePreset(view.colours, *preset);
    }
    return view;
}

int ZoomForWidth(int width) {
    // lround rounds halves away from zero: 640 / 256 = 2.5 gives 3, and 100 gives 0, raised to 1.
    const long k = std::lround(width / double(kScreenWidth));
    return k < 1 ? 1 : static_cast<int>(k);
}

IndexedImage RenderScreenView(const ScreenFrames& frames, const ScreenView& view) {
    const Frame& frame = view.frame == ShownFrame::Mono    ? frames.mono
                         : view.frame == ShownFrame::Flash ? frames.flash
                                                           : frames.normal;
    return StretchFrame(frame, view.colours, view.zoom);
}

std::string EncodeScreenPicture(std::string_view sScreen, const ScreenView& view,
                                PictureFormat format) {
    ScreenFrames frames;
    // Decoding fails only on a wrong length, so the length text is always the right message.
    if (!DecodeScreen(sScreen, frames))
        throw std::invalid_argument(WrongLengthText(sScreen.size()));
    switch (format) {
    case PictureFormat::Bmp:
        return EncodeBmp(RenderScreenView(frames, view));
    case PictureFormat::Png:
        return EncodePng(RenderScreenView(frames, view));
    case PictureFormat::Gif:
        // GIF leaves the switch so that the build switch below decides it.
        break;
    }
#ifdef VARNEX_HAVE_GIF
    // A picture of one FLASH phase would show the screen half the time
    // wrong, so an animation holds both.
    ScreenView shown = view;
    // The first frame is always the normal phase, even when Flash was asked for.
    if (shown.frame == ShownFrame::Flash) shown.frame = ShownFrame::Normal;
    std::vector<IndexedImage> images{RenderScreenView(frames, shown)};
    // A mono picture ignores attributes, so it never gets a second frame.
    if (shown.frame != ShownFrame::Mono && HasFlashAttributes(sScreen)) {
        shown.frame = ShownFrame::Flash;
        images.push_back(RenderScreenView(frames, shown));
    }
    return EncodeGif(images);
#else
    throw std::runtime_error("this build writes no GIF pictures (built without giflib)");
#endif
}

} // namespace pixmosa
