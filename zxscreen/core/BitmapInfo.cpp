/*
 * Fills and edits the two bitmap descriptions the control draws with: each Init clears the whole
 * 256-entry table, writes its colours, then the shared header, whose biClrUsed bounds every later
 * palette read or write.
 */
#include "BitmapInfo.h"

#include "PalettePresets.h"
#include "ScreenLayout.h"

namespace pixmosa {

namespace {

void InitHeader(BitmapInfoHeader& h, std::uint32_t colours) {
    h.biSize = 40;
    h.biWidth = kScreenWidth;
    h.biHeight = -kScreenHeight;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = 0;
    h.biSizeImage = 0;
    h.biXPelsPerMeter = 200;
    h.biYPelsPerMeter = 200;
    h.biClrUsed = colours;
    h.biClrImportant = colours;
}

// An index counts only when below both biClrUsed and the table size; with 16 colours, index 16
// fails even though the table holds 256 entries.
bool InTable(const BitmapInfo& bmi, long index) {
    return index >= 0 && static_cast<unsigned long>(index) < bmi.bmiHeader.biClrUsed &&
           static_cast<std::size_t>(index) < bmi.bmiColors.size();
}

} // namespace

void InitColorBitmapInfo(BitmapInfo& bmi) {
    bmi.bmiColors.fill(RgbQuad{});
    ApplyPalettePreset(bmi, PalettePresets().front());
    InitHeader(bmi.bmiHeader, kColorPaletteSize);
}

void InitMonoBitmapInfo(BitmapInfo& bmi) {
    bmi.bmiColors.fill(RgbQuad{});
    // Entry 0 stays black from the clear.
    bmi.bmiColors[1] = RgbQuad{0xFF, 0xFF, 0xFF, 0};
    InitHeader(bmi.bmiHeader, kMonoPaletteSize);
}

bool GetPaletteColor(const BitmapInfo& bmi, long index, std::uint8_t& byRed, std::uint8_t& byGreen,
                     std::uint8_t& byBlue) {
    if (!InTable(bmi, index)) return false;
    const RgbQuad& q = bmi.bmiColors[static_cast<std::size_t>(index)];
    byRed = q.rgbRed;
    byGreen = q.rgbGreen;
    byBlue = q.rgbBlue;
    return true;
}

bool SetPaletteColor(BitmapInfo& bmi, long index, std::uint8_t byRed, std::uint8_t byGreen,
                     std::uint8_t byBlue) {
    if (!InTable(bmi, index)) return false;
    // Stored blue first, matching the table's byte order, with the reserved byte set to 0.
    bmi.bmiColors[static_cast<std::size_t>(index)] = RgbQuad{byBlue, byGreen, byRed, 0};
    return true;
}

} // namespace pixmosa
