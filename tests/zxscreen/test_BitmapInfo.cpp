// The two default palettes, their bitmap descriptions, and the bounds of
// palette reads and writes.

#include "BitmapInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace pixmosa;

namespace {

struct Rgb {
    int r, g, b;
};

// The Spectrum's colours: normal at 192, BRIGHT at 255, both blacks black.
constexpr Rgb kColours[16] = {{0, 0, 0},   {0, 0, 192},   {192, 0, 0},   {192, 0, 192},
                              {0, 192, 0}, {0, 192, 192}, {192, 192, 0}, {192, 192, 192},
                              {0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
                              {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255}};

// Fills every palette entry and the used-colour count with values that neither init writes. The
// tests then show that InitColorBitmapInfo and InitMonoBitmapInfo overwrite the whole structure,
// not only the first entries.
BitmapInfo Dirty() {
    BitmapInfo bmi;
    bmi.bmiColors.fill(RgbQuad{1, 2, 3, 4});
    bmi.bmiHeader.biClrUsed = 256;
    return bmi;
}

// Header fields that both inits must set alike; only the colour counts differ, 16 for colour and 2
// for mono. The negative height marks a top-down bitmap, first row at the top, and 40 is the size
// of this header kind.
void ExpectHeader(const BitmapInfoHeader& h, std::uint32_t colours) {
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 256);
    EXPECT_EQ(h.biHeight, -192);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 0u);
    EXPECT_EQ(h.biXPelsPerMeter, 200);
    EXPECT_EQ(h.biYPelsPerMeter, 200);
    EXPECT_EQ(h.biClrUsed, colours);
    EXPECT_EQ(h.biClrImportant, colours);
}

TEST(InitColorBitmapInfo, WritesTheSpectrumColoursAndClearsTheRest) {
    BitmapInfo bmi = Dirty();
    InitColorBitmapInfo(bmi);
    ExpectHeader(bmi.bmiHeader, 16);
    for (int i = 0; i < 16; ++i) {
        const RgbQuad& q = bmi.bmiColors[static_cast<std::size_t>(i)];
        EXPECT_EQ(q.rgbRed, kColours[i].r) << i;
        EXPECT_EQ(q.rgbGreen, kColours[i].g) << i;
        EXPECT_EQ(q.rgbBlue, kColours[i].b) << i;
        EXPECT_EQ(q.rgbReserved, 0) << i;
    }
    // Entries 16 to 255 must be zeroed, not left at the 1, 2, 3, 4 that Dirty put there.
    for (std::size_t i = 16; i < 256; ++i) {
        EXPECT_EQ(bmi.bmiColors[i].rgbRed, 0);
        EXPECT_EQ(bmi.bmiColors[i].rgbReserved, 0);
    }
}

TEST(InitMonoBitmapInfo, BlackClearBitsWhiteSetBits) {
    BitmapInfo bmi = Dirty();
    InitMonoBitmapInfo(bmi);
    ExpectHeader(bmi.bmiHeader, 2);
    std::uint8_t r = 9, g = 9, b = 9;
    ASSERT_TRUE(GetPaletteColor(bmi, 0, r, g, b));
    EXPECT_EQ(r + g + b, 0);
    ASSERT_TRUE(GetPaletteColor(bmi, 1, r, g, b));
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    // The entries past the two mono colours are cleared too.
    EXPECT_EQ(bmi.bmiColors[2].rgbBlue, 0);
}

// Colour accepts indexes 0 to 15 and mono 0 to 1. Each bad index must return false, write nothing
// to r, g, b, and leave both structures byte for byte as before.
TEST(PaletteColor, OutOfRangeIndexesChangeNothing) {
    BitmapInfo colour, mono;
    InitColorBitmapInfo(colour);
    InitMonoBitmapInfo(mono);
    const BitmapInfo colourBefore = colour, monoBefore = mono;
    std::uint8_t r = 7, g = 8, b = 9;
    // The most negative 32-bit value, whatever the width of long.
    for (long bad : {-1L, 16L, 255L, 256L, long{INT32_MIN}}) {
        EXPECT_FALSE(GetPaletteColor(colour, bad, r, g, b)) << bad;
        EXPECT_FALSE(SetPaletteColor(colour, bad, 1, 2, 3)) << bad;
    }
    for (long bad : {-1L, 2L, 15L}) {
        EXPECT_FALSE(GetPaletteColor(mono, bad, r, g, b)) << bad;
        EXPECT_FALSE(SetPaletteColor(mono, bad, 1, 2, 3)) << bad;
    }
    // Still the seed values, so a failed read never touches its outputs.
    EXPECT_EQ(r, 7);
    EXPECT_EQ(g, 8);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(0, std::memcmp(&colour, &colourBefore, sizeof colour));
    EXPECT_EQ(0, std::memcmp(&mono, &monoBefore, sizeof mono));
}

// Set takes red, green, blue in call order, but the entry stores them as blue, green, red,
// reserved. 0x12, 0x34 and 0x56 make each channel distinct, so any swap shows.
TEST(PaletteColor, SetStoresBlueGreenRedAndResetRestores) {
    BitmapInfo bmi;
    InitColorBitmapInfo(bmi);
    std::uint8_t r = 0, g = 0, b = 0;
    ASSERT_TRUE(GetPaletteColor(bmi, 15, r, g, b));
    EXPECT_EQ(r & g & b, 255);

    ASSERT_TRUE(SetPaletteColor(bmi, 9, 0x12, 0x34, 0x56));
    EXPECT_EQ(bmi.bmiColors[9].rgbBlue, 0x56);
    EXPECT_EQ(bmi.bmiColors[9].rgbGreen, 0x34);
    EXPECT_EQ(bmi.bmiColors[9].rgbRed, 0x12);
    EXPECT_EQ(bmi.bmiColors[9].rgbReserved, 0);
    ASSERT_TRUE(GetPaletteColor(bmi, 9, r, g, b));
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);

    // A fresh init puts entry 9 back to bright blue (0, 0, 255), so an init discards earlier Set
    // calls.
    InitColorBitmapInfo(bmi);
    ASSERT_TRUE(GetPaletteColor(bmi, 9, r, g, b));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 255);
}

} // namespace
