#pragma once
// How a frame of palette indices is drawn: the device-independent bitmap
// description (a header and a colour table) the control hands to its stretch
// blit. Colour-table entries are four bytes, blue, green, red, reserved.

#include <array>
#include <cstdint>

namespace pixmosa {

struct BitmapInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // negative: the first stored row is the top row
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0; // entries of the table in use: 16 colour, 2 mono
    std::uint32_t biClrImportant = 0;
};

struct RgbQuad {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};

// An 8-bit bitmap may carry up to 256 colours; the control uses the first
// biClrUsed of them and keeps the rest cleared.
struct BitmapInfo {
    BitmapInfoHeader bmiHeader;
    std::array<RgbQuad, 256> bmiColors{};
};

constexpr int kColorPaletteSize = 16;
constexpr int kMonoPaletteSize = 2;

// Clears the colour table, then writes the 16 default colours (normal
// colours at intensity 192, BRIGHT ones at 255, both blacks black) and the
// header of a top-down 256 x 192 8-bit bitmap.
void InitColorBitmapInfo(BitmapInfo& bmi);
// The same for the mono description: black clear bits, white set bits.
void InitMonoBitmapInfo(BitmapInfo& bmi);

// Entry `index` of a description's table as red, green and blue. False, and
// the outputs untouched, when the index is not one of the biClrUsed entries.
bool GetPaletteColor(const BitmapInfo& bmi, long index, std::uint8_t& byRed, std::uint8_t& byGreen,
                     std::uint8_t& byBlue);
// Stores entry `index` (reserved byte 0). False, and nothing changed, when the
// index is not one of the biClrUsed entries.
bool SetPaletteColor(BitmapInfo& bmi, long index, std::uint8_t byRed, std::uint8_t byGreen,
                     std::uint8_t byBlue);

} // namespace pixmosa
