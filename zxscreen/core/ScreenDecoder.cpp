#include "ScreenDecoder.h"

#include <array>
#include <cstring>

namespace pixmosa {

bool SetMainBufferFromString(std::string_view sScreen, MainBuffer& abyMainBuffer,
                             AttributeBuffer& abyAttributes) {
    if (sScreen.size() != kScreenBytes) return false;
    // Each pixel row's 32 bytes lie together in the screen; only the rows
    // are shuffled.
    for (int y = 0; y < kScreenHeight; ++y)
        std::memcpy(abyMainBuffer.data() + static_cast<std::size_t>(y) * kColumns,
                    sScreen.data() + BitmapOffset(y, 0), kColumns);
    std::memcpy(abyAttributes.data(), sScreen.data() + AttributeOffset(0, 0), kAttributeBytes);
    return true;
}

namespace {

// Eight pixels as eight bytes, each 1 for a set bit, leftmost (bit 7) first
// in memory whatever the machine's byte order.
struct BitSpread {
    std::array<std::uint64_t, 256> of{};
    BitSpread() {
        for (int b = 0; b < 256; ++b) {
            std::uint8_t bytes[8];
            for (int j = 0; j < 8; ++j)
                bytes[j] = static_cast<std::uint8_t>((b >> (7 - j)) & 1);
            std::memcpy(&of[static_cast<std::size_t>(b)], bytes, 8);
        }
    }
};

const BitSpread& Spread() {
    static const BitSpread table;
    return table;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

} // namespace

void SetWindowsScreen(const MainBuffer& abyMainBuffer, const AttributeBuffer& abyAttributes,
                      Frame& abyNormalScreen, Frame& abyFlashScreen, Frame& abyMonoScreen) {
    const BitSpread& spread = Spread();
    for (int y = 0; y < kScreenHeight; ++y) {
        // Linear byte i = 32y + col; its cell is character row y / 8.
        const std::uint8_t* cells = abyAttributes.data() + (y / 8) * kColumns;
        for (int col = 0; col < kColumns; ++col) {
            const std::size_t i = static_cast<std::size_t>(y * kColumns + col);
            const std::uint8_t a = cells[col];
            const std::uint64_t bright = AttrBright(a) ? 8 : 0;
            const std::uint64_t ink = static_cast<std::uint64_t>(AttrInk(a)) | bright;
            const std::uint64_t paper = static_cast<std::uint64_t>(AttrPaper(a)) | bright;
            // All eight pixels at once: every byte lane holds 0 or 1 times a
            // colour below 16, so lanes never carry into each other.
            const std::uint64_t set = spread.of[abyMainBuffer[i]];
            const std::uint64_t clear = kOnes - set;
            const std::uint64_t normal = set * ink + clear * paper;
            const std::uint64_t flash = AttrFlash(a) ? set * paper + clear * ink : normal;
            std::memcpy(abyNormalScreen.data() + 8 * i, &normal, 8);
            std::memcpy(abyFlashScreen.data() + 8 * i, &flash, 8);
            std::memcpy(abyMonoScreen.data() + 8 * i, &set, 8);
        }
    }
}

bool DecodeScreen(std::string_view sScreen, ScreenFrames& frames) {
    MainBuffer bitmap;
    AttributeBuffer attributes;
    if (!SetMainBufferFromString(sScreen, bitmap, attributes)) return false;
    SetWindowsScreen(bitmap, attributes, frames.normal, frames.flash, frames.mono);
    return true;
}

} // namespace pixmosa
