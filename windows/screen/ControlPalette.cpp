/*
 * Links the screen control to the screen core. ApplyColorPreset pushes a preset's colours into the
 * control. ShownScreenView reads the control's attribute setting, palette and width into a
 * ScreenView, and ViewPicture renders screen bytes in such a view into a QImage. The first two
 * change or read the live control; ViewPicture works only on bytes.
 */
#include "ControlPalette.h"

#include "BitmapInfo.h"
#include "PalettePresets.h"
#include "ZXScreen.h"

#include <algorithm>

namespace varnex {

void ApplyColorPreset(pixmosa::ZXScreen* control, const pixmosa::PalettePreset& preset) {
    if (!control) return;
    // Each preset colour's position is its palette index.
    for (std::size_t i = 0; i < preset.colours.size(); ++i) {
        const pixmosa::RgbQuad& q = preset.colours[i];
        control->SetColorPaletteColor(static_cast<int>(i), q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}

pixmosa::ScreenView ShownScreenView(const pixmosa::ZXScreen& control) {
    pixmosa::ShownFrame frame = pixmosa::ShownFrame::Normal;
    if (!control.ShowAttributes()) frame = pixmosa::ShownFrame::Mono;
    const bool bMono = frame == pixmosa::ShownFrame::Mono;
    pixmosa::ScreenView view =
        pixmosa::DefaultScreenView(frame, pixmosa::ZoomForWidth(control.width()));
    // Only entries the control reports are overwritten; the rest keep the default view's colours.
    for (int i = 0; i < static_cast<int>(view.colours.bmiHeader.biClrUsed); ++i) {
        uchar r = 0, g = 0, b = 0;
        if (bMono ? control.GetMonoPaletteColor(i, r, g, b)
                  : control.GetColorPaletteColor(i, r, g, b))
            pixmosa::SetPaletteColor(view.colours, i, r, g, b);
    }
    return view;
}

QImage ViewPicture(const QByteArray& screen, const pixmosa::ScreenView& view) {
    pixmosa::ScreenFrames frames;
    // Bytes that fail to decode give a null QImage.
    if (!pixmosa::DecodeScreen(
            std::string_view(screen.constData(), static_cast<std::size_t>(screen.size())), frames))
        return {};
    const pixmosa::IndexedImage drawn = pixmosa::RenderScreenView(frames, view);
    QImage picture(drawn.width, drawn.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const pixmosa::RgbQuad& q : drawn.palette)
        colours.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
    picture.setColorTable(colours);
    // Row by row, because QImage scan lines are padded to 32-bit boundaries and need not be width
    // bytes apart.
    for (int y = 0; y < drawn.height; ++y)
        std::copy_n(drawn.pixels.begin() + static_cast<std::ptrdiff_t>(y) * drawn.width,
                    drawn.width, picture.scanLine(y));
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace varnex
