// The built-in screen a designer shows: checked through the decoder, as a
// viewer would see it.

#include "DefaultScreen.h"
#include "ScreenDecoder.h"

#include <gtest/gtest.h>

using namespace pixmosa;

namespace {

// Reads the attribute byte of character row r, column c straight from the built-in screen.
std::uint8_t Attr(int r, int c) {
    return static_cast<std::uint8_t>(DefaultScreen()[AttributeOffset(r, c)]);
}

const ScreenFrames& Frames() {
    // Decoded once and shared by every test; a decode failure is recorded against whichever test
    // first calls Frames.
    static const ScreenFrames f = [] {
        ScreenFrames frames;
        EXPECT_TRUE(DecodeScreen(DefaultScreen(), frames));
        return frames;
    }();
    return f;
}

// 1 where the bitmap has an ink bit at (x, y), whatever the attributes say.
int Mono(int x, int y) {
    return Frames().mono[static_cast<std::size_t>(y * 256 + x)];
}

TEST(DefaultScreen, AttributeLayout) {
    ASSERT_EQ(DefaultScreen().size(), kScreenBytes);
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Attr(r, c), 0x0F);
        EXPECT_EQ(Attr(3, c), 0x07);
        // Rows 4 to 11 give 8 × 32 = 256 cells whose attributes run from 0 to 255 in reading
        // order, so every attribute value appears once.
        for (int r = 4; r < 12; ++r)
            EXPECT_EQ(Attr(r, c), (r - 4) * 32 + c);
    }
    // Rows 12-23 are white on black apart from the stripe and the hidden banner.
    EXPECT_EQ(Attr(12, 31), 0x07);
    EXPECT_EQ(Attr(13, 31), 0x02);
    EXPECT_EQ(Attr(13, 30), 0x07);
    EXPECT_EQ(Attr(14, 30), 0x02);
    EXPECT_EQ(Attr(14, 31), 0x16);
    const std::uint8_t stripe[5] = {0x02, 0x16, 0x34, 0x25, 0x28};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Attr(21, 23 + k), stripe[k]);
    EXPECT_EQ(Attr(21, 22), 0x07);
    EXPECT_EQ(Attr(21, 28), 0x07);
    EXPECT_EQ(Attr(22, 23), 0x07);
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(Attr(20, c), 0x00);
    EXPECT_EQ(Attr(20, 0), 0x07);
    EXPECT_EQ(Attr(20, 14), 0x07);
}

// Every colour cell holds the same ink pattern, pixels 2 to 5 on both axes, so the cell shows its
// ink and its paper side by side.
TEST(DefaultScreen, ColourCellsHoldAFourByFourInkSquare) {
    for (int r = 4; r < 12; ++r)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool inSquare = x >= 2 && x <= 5 && y >= 2 && y <= 5;
                    ASSERT_EQ(Mono(8 * c + x, 8 * r + y), inSquare ? 1 : 0) << r << "," << c;
                }
}

// Full ink lines lie at pixel rows 0, 24 and 175. The side columns are inked except rows 32 to 95,
// which belong to the colour cells of character rows 4 to 11, and row 180 lies below the bottom
// line.
TEST(DefaultScreen, FrameLines) {
    for (int x = 0; x < 256; ++x)
        for (int y : {0, 24, 175})
            ASSERT_EQ(Mono(x, y), 1) << x << "," << y;
    for (int y = 0; y <= 175; ++y) {
        const int expected = (y <= 31 || y >= 96) ? 1 : 0;
        if (y >= 32 && y < 96) continue; // the colour cells have their own bits
        EXPECT_EQ(Mono(0, y), expected) << y;
        EXPECT_EQ(Mono(255, y), expected) << y;
    }
    EXPECT_EQ(Mono(0, 180), 0);
}

TEST(DefaultScreen, BannerShowsInColourHiddenCopyOnlyInBitmap) {
    int bannerInk = 0;
    for (int y = 3; y <= 20; ++y)
        for (int x = 1; x < 255; ++x)
            bannerInk += Mono(x, y);
    // More than 200 ink pixels between the top line and the line at row 24 means the banner is
    // drawn.
    EXPECT_GT(bannerInk, 200);
    // The banner letters stay within pixel rows 3-20, clear of the frame.
    for (int x = 1; x < 255; ++x)
        for (int y : {1, 2, 21, 22, 23})
            ASSERT_EQ(Mono(x, y), 0) << x << "," << y;

    // The hidden copy sits in character row 20, columns 1 to 13 (pixels 8 to 111), whose attribute
    // 0x00 gives black ink on black paper.
    int hiddenInk = 0;
    for (int y = 160; y < 168; ++y)
        for (int x = 8; x < 112; ++x) {
            hiddenInk += Mono(x, y);
            // Ink on equal paper: one colour whatever the bits.
            ASSERT_EQ(Frames().normal[static_cast<std::size_t>(y * 256 + x)], 0);
        }
    EXPECT_GT(hiddenInk, 50);
}

TEST(DefaultScreen, StripeCellsSplitDiagonallyIntoPaperAndInk) {
    // Row 17 holds the full stripe, columns 27-31.
    for (int k = 0; k < 5; ++k) {
        const int x0 = 8 * (27 + k), y0 = 8 * 17;
        EXPECT_EQ(Mono(x0, y0), 0);
        EXPECT_EQ(Mono(x0 + 7, y0 + 7), 1);
        EXPECT_EQ(Mono(x0 + 7, y0), 1);
        EXPECT_EQ(Mono(x0, y0 + 7), 1);
        EXPECT_EQ(Mono(x0 + 3, y0 + 3), 0);
    }
    // The bands: black | red | yellow | green | cyan | black along one row.
    const auto& n = Frames().normal;
    // At pixel row 4 of each cell, x0 + 6 lies on the ink side and x0 + 1 on the paper side. So
    // the reads give the paper of 0x02 (0), then the inks of 0x02, 0x16, 0x34, 0x25 and 0x28 (2,
    // 6, 4, 5, 0).
    const int y = 8 * 17 + 4;
    EXPECT_EQ(n[static_cast<std::size_t>(y * 256 + 8 * 27 + 1)], 0);
    EXPECT_EQ(n[static_cast<std::size_t>(y * 256 + 8 * 27 + 6)], 2);
    EXPECT_EQ(n[static_cast<std::size_t>(y * 256 + 8 * 28 + 6)], 6);
    EXPECT_EQ(n[static_cast<std::size_t>(y * 256 + 8 * 29 + 6)], 4);
    EXPECT_EQ(n[static_cast<std::size_t>(y * 256 + 8 * 30 + 6)], 5);
    EXPECT_EQ(n[static_cast<std::size_t>(y * 256 + 8 * 31 + 6)], 0);
}

// Every bitmap byte is zero and every attribute is 0x07, the white-on-black attribute.
TEST(BlankScreen, WhiteOnBlackWithoutInk) {
    const std::string s = BlankScreen();
    ASSERT_EQ(s.size(), kScreenBytes);
    EXPECT_EQ(s.find_first_not_of('\0'), kBitmapBytes);
    EXPECT_EQ(s.find_first_not_of('\x07', kBitmapBytes), std::string::npos);
}

} // namespace
