#pragma once
// A screen as a picture file: the one way every front end draws a SCREEN$
// into a file, so that the screen window and the command-line export write
// the same bytes for the same screen, colours and zoom.

#include "BitmapInfo.h"
#include "IndexedImage.h"
#include "ScreenDecoder.h"

#include <string>
#include <string_view>

namespace pixmosa {

struct PalettePreset;

enum class PictureFormat { Bmp, Png, Gif };

// Which of a screen's decoded frames a picture shows.
enum class ShownFrame { Normal, Flash, Mono };

// What a picture of a screen shows: a frame, in the colours of its
// description (the mono one for Mono), every Spectrum pixel a zoom x zoom
// block.
struct ScreenView {
    ShownFrame frame = ShownFrame::Normal;
    BitmapInfo colours;
    int zoom = 1;
};

// A view in the control's default colours, or a preset's where one is given
// (a mono view keeps its two default colours).
ScreenView DefaultScreenView(ShownFrame frame, int zoom, const PalettePreset* preset = nullptr);

// The whole-number zoom nearest a surface `width` pixels wide; at least 1.
int ZoomForWidth(int width);

// The view's frame of the decoded screen, enlarged by the view's zoom.
IndexedImage RenderScreenView(const ScreenFrames& frames, const ScreenView& view);

// The whole picture file. A GIF shows the colour picture with its FLASH
// phase as a second, looping frame when the screen has FLASH cells (the
// frame asked for decides only between colour and mono), else one frame.
// Throws std::invalid_argument with WrongLengthText for a screen that is not
// 6912 bytes long, std::runtime_error when a writer fails or (for a GIF)
// the build has no GIF writer.
std::string EncodeScreenPicture(std::string_view sScreen, const ScreenView& view,
                                PictureFormat format);

} // namespace pixmosa
