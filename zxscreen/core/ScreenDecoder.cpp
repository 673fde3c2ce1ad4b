#include "ScreenDecoder.h"

namespace pixmosa {

bool SetMainBufferFromString(std::string_view sScreen, MainBuffer& abyMainBuffer,
                             AttributeBuffer& abyAttributes) {
    if (sScreen.size() != kScreenBytes) return false;
    // Walking third, character row, line, column in this order visits the
    // rows top to bottom, so k runs through the linear buffer in order.
    std::size_t k = 0;
    for (int third = 0; third < 3; ++third)
        for (int charRow = 0; charRow < 8; ++charRow)
            for (int line = 0; line < 8; ++line) {
                const std::size_t from =
                    static_cast<std::size_t>(third * 2048 + line * 256 + charRow * 32);
                for (int col = 0; col < kColumns; ++col)
                    abyMainBuffer[k++] = static_cast<std::uint8_t>(sScreen[from + col]);
            }
    for (std::size_t j = 0; j < kAttributeBytes; ++j)
        abyAttributes[j] = static_cast<std::uint8_t>(sScreen[kBitmapBytes + j]);
    return true;
}

bool SetWindowsScreen(const MainBuffer& abyMainBuffer, const AttributeBuffer& abyAttributes,
                      Frame& abyNormalScreen, Frame& abyFlashScreen, Frame& abyMonoScreen) {
    for (std::size_t i = 0; i < kBitmapBytes; ++i) {
        const std::uint8_t b = abyMainBuffer[i];
        // 256 linear bytes make one character row; i mod 32 is the column.
        const std::uint8_t a = abyAttributes[(i / 256) * kColumns + (i % kColumns)];
        const std::uint8_t bright = AttrBright(a) ? 8 : 0;
        const auto ink = static_cast<std::uint8_t>(AttrInk(a) | bright);
        const auto paper = static_cast<std::uint8_t>(AttrPaper(a) | bright);
        const bool flash = AttrFlash(a);
        const std::size_t p0 = 8 * i;
        for (int bit = 7; bit >= 0; --bit) {
            const bool set = (b >> bit) & 1;
            const std::size_t p = p0 + static_cast<std::size_t>(7 - bit);
            const std::uint8_t normal = set ? ink : paper;
            abyNormalScreen[p] = normal;
            abyFlashScreen[p] = flash ? (set ? paper : ink) : normal;
            abyMonoScreen[p] = set ? 1 : 0;
        }
    }
    return true;
}

bool DecodeScreen(std::string_view sScreen, ScreenFrames& frames) {
    MainBuffer bitmap;
    AttributeBuffer attributes;
    return SetMainBufferFromString(sScreen, bitmap, attributes) &&
           SetWindowsScreen(bitmap, attributes, frames.normal, frames.flash, frames.mono);
}

} // namespace pixmosa
