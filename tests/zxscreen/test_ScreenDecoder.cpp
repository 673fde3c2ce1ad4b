// Decoding a SCREEN$ into the normal, FLASH and bitmap-only frames.

#include "ScreenDecoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using namespace pixmosa;

namespace {

// A screen with an empty bitmap and every attribute set to `attribute`. The default 0x07 is white
// ink on black paper.
std::string Screen(std::uint8_t attribute = 0x07) {
    std::string s(kBitmapBytes, '\0');
    s.append(kAttributeBytes, static_cast<char>(attribute));
    return s;
}

// Index of pixel (x, y) in a frame stored row by row.
std::size_t Px(int x, int y) {
    return static_cast<std::size_t>(y * kScreenWidth + x);
}

// Records a decode failure but still returns the frames, so the caller's comparisons report as
// well.
ScreenFrames Decode(const std::string& s) {
    ScreenFrames f;
    EXPECT_TRUE(DecodeScreen(s, f));
    return f;
}

struct BitCase {
    std::size_t offset;
    std::uint8_t value;
    int x, y; // the one pixel that must light
};

void PrintTo(const BitCase& c, std::ostream* os) {
    *os << "offset " << c.offset << " = " << int(c.value) << " lights (" << c.x << "," << c.y
        << ")";
}

class BitmapAddressing : public testing::TestWithParam<BitCase> {};

TEST_P(BitmapAddressing, LightsExactlyTheExpectedPixel) {
    const BitCase c = GetParam();
    std::string s = Screen();
    s[c.offset] = static_cast<char>(c.value);
    const ScreenFrames f = Decode(s);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            ASSERT_EQ(f.mono[Px(x, y)], (x == c.x && y == c.y) ? 1 : 0) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Offsets, BitmapAddressing,
                         testing::Values(BitCase{0, 0x80, 0, 0}, BitCase{1, 0x80, 8, 0},
                                         BitCase{256, 0x80, 0, 1}, BitCase{32, 0x80, 0, 8},
                                         BitCase{2048, 0x80, 0, 64}, BitCase{6143, 0x01, 255, 191},
                                         BitCase{2048 + 7 * 256 + 7 * 32 + 3, 0x10, 27, 127}),
                         [](const auto& info) {
                             return "offset" + std::to_string(info.param.offset);
                         });

// Each slot of the linear buffer, 32 bytes per pixel row, must hold the byte found at BitmapOffset
// for that row and column. The collected offsets are distinct, number kBitmapBytes and top out at
// kBitmapBytes − 1, so they cover every bitmap byte exactly once.
TEST(SetMainBufferFromString, VisitsEveryBitmapByteOnceAndKeepsAttributes) {
    // Bytes numbered by their offset (mod 251, prime, so a misplaced run shows).
    std::string s(kScreenBytes, '\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>(i % 251);
    MainBuffer linear{};
    AttributeBuffer attrs{};
    ASSERT_TRUE(SetMainBufferFromString(s, linear, attrs));
    std::set<std::size_t> seen;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int col = 0; col < kColumns; ++col) {
            const std::size_t from = BitmapOffset(y, col);
            EXPECT_EQ(linear[static_cast<std::size_t>(32 * y + col)],
                      static_cast<std::uint8_t>(from % 251));
            seen.insert(from);
        }
    EXPECT_EQ(seen.size(), kBitmapBytes);
    EXPECT_EQ(*seen.rbegin(), kBitmapBytes - 1);
    // Attributes are copied straight: byte j of attrs comes from screen byte kBitmapBytes + j.
    for (std::size_t j = 0; j < kAttributeBytes; ++j)
        EXPECT_EQ(attrs[j], static_cast<std::uint8_t>((kBitmapBytes + j) % 251));
}

// Only the exact screen length is accepted. Empty input and input one byte short or long return
// false, and neither buffer is written.
TEST(SetMainBufferFromString, RefusesOtherLengthsAndLeavesBuffersAlone) {
    for (std::size_t n : {std::size_t{0}, std::size_t{6911}, std::size_t{6913}}) {
        MainBuffer linear{};
        linear.fill(0xAA);
        AttributeBuffer attrs{};
        attrs.fill(0x55);
        EXPECT_FALSE(SetMainBufferFromString(std::string(n, '\x01'), linear, attrs)) << n;
        EXPECT_EQ(linear[0], 0xAA);
        EXPECT_EQ(attrs[767], 0x55);
    }
}

// With no ink bits, every pixel takes the paper of 0x07, colour 0, in both colour frames.
TEST(SetWindowsScreen, BlankScreenIsBlackInColourAndInBitmap) {
    const ScreenFrames f = Decode(Screen(0x07));
    for (std::size_t p = 0; p < kFramePixels; ++p) {
        ASSERT_EQ(f.normal[p], 0);
        ASSERT_EQ(f.flash[p], 0);
        ASSERT_EQ(f.mono[p], 0);
    }
}

struct AttrCase {
    std::uint8_t attribute;
    std::uint8_t normalInk, normalPaper, flashInk, flashPaper;
};

void PrintTo(const AttrCase& c, std::ostream* os) {
    *os << "attribute " << int(c.attribute);
}

class AttributeMeaning : public testing::TestWithParam<AttrCase> {};

// Cell (0, 0) gets the attribute and a bitmap of alternating columns, so
// every pixel row of the cell has both ink and paper pixels.
TEST_P(AttributeMeaning, ColoursInkAndPaperOfTheCell) {
    const AttrCase c = GetParam();
    std::string s = Screen();
    for (int y = 0; y < 8; ++y)
        s[BitmapOffset(y, 0)] = '\xAA';
    s[AttributeOffset(0, 0)] = static_cast<char>(c.attribute);
    const ScreenFrames f = Decode(s);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // 0xAA sets the leftmost bit and every second bit after it, so even x is ink.
            const bool ink = x % 2 == 0;
            EXPECT_EQ(f.normal[Px(x, y)], ink ? c.normalInk : c.normalPaper) << x << "," << y;
            EXPECT_EQ(f.flash[Px(x, y)], ink ? c.flashInk : c.flashPaper) << x << "," << y;
            EXPECT_EQ(f.mono[Px(x, y)], ink ? 1 : 0);
        }
    // The neighbouring cell keeps its own attribute (white on black, no ink).
    EXPECT_EQ(f.normal[Px(8, 0)], 0);
    EXPECT_EQ(f.normal[Px(0, 8)], 0);
}

// Bits 0 to 2 give the ink and bits 3 to 5 the paper; bit 6, BRIGHT, adds 8 to both, and bit 7,
// FLASH, swaps them in the flash frame. For example, 0x8A is ink 2 on paper 1, swapped to 1 on 2
// in the flash frame, and 0x56 is ink 6 on paper 2, both raised by 8.
INSTANTIATE_TEST_SUITE_P(
    Attributes, AttributeMeaning,
    testing::Values(AttrCase{0xC7, 15, 8, 8, 15},   // bright FLASH: bright ink and paper swap
                    AttrCase{0x38, 0, 7, 0, 7},     // no flags: both frames the same
                    AttrCase{0x09, 1, 1, 1, 1},     // ink equal to paper: uniform in colour
                    AttrCase{0x8A, 2, 1, 1, 2},     // FLASH without BRIGHT
                    AttrCase{0x56, 14, 10, 14, 10}, // BRIGHT without FLASH
                    AttrCase{0xFF, 15, 15, 15, 15}),
    [](const auto& info) { return "attr" + std::to_string(info.param.attribute); });

// Every bitmap bit is ink, and attribute 0x00 makes that ink black. So only the two cells with
// their own ink colour show anything, and they must show it over all 64 of their pixels and no
// further.
TEST(SetWindowsScreen, AttributeCoversItsEightByEightCell) {
    std::string s = Screen(0x00);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int col = 0; col < kColumns; ++col)
            s[BitmapOffset(y, col)] = '\xFF';
    s[AttributeOffset(23, 31)] = 0x02; // red ink in the bottom-right cell
    s[AttributeOffset(12, 5)] = 0x04;
    const ScreenFrames f = Decode(s);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int r = y / 8, c = x / 8;
            const std::uint8_t expected = (r == 23 && c == 31) ? 2 : (r == 12 && c == 5) ? 4 : 0;
            ASSERT_EQ(f.normal[Px(x, y)], expected) << x << "," << y;
        }
}

} // namespace
