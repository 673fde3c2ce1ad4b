// The zoomed picture and the two file writers, read back field by field.

#include "BmpWriter.h"
#include "IndexedImage.h"
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

using namespace pixmosa;

namespace {

// Reads 32 bits little-endian at offset i. The top byte is widened to uint32 before the shift by
// 24, because a promoted int shifted into its sign bit would overflow.
std::uint32_t LE32(const std::string& s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]) | static_cast<std::uint8_t>(s[i + 1]) << 8 |
           static_cast<std::uint8_t>(s[i + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[i + 3])) << 24;
}

// The big-endian counterpart, the byte order PNG uses for its lengths, sizes and CRCs.
std::uint32_t BE32(const std::string& s, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[i])) << 24 |
           static_cast<std::uint8_t>(s[i + 1]) << 16 | static_cast<std::uint8_t>(s[i + 2]) << 8 |
           static_cast<std::uint8_t>(s[i + 3]);
}

// A frame whose pixel (x, y) has index (x + 3y) mod 16.
Frame Pattern() {
    // Every index 0 to 15 occurs, and neighbours differ by 1 across and by 3 down, so a wrong
    // stride or a swapped axis breaks the comparison.
    Frame f{};
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            f[static_cast<std::size_t>(y * 256 + x)] = static_cast<std::uint8_t>((x + 3 * y) % 16);
    return f;
}

BitmapInfo Colours() {
    BitmapInfo bmi;
    InitColorBitmapInfo(bmi);
    return bmi;
}

// Pixel (x, y) of the zoomed image must equal source pixel (x / k, y / k); for k = 2, image pixel
// (5, 3) reads source (2, 1). A factor of 0 must throw.
TEST(StretchFrame, EverySpectrumPixelBecomesAKByKBlock) {
    const Frame f = Pattern();
    for (int k = 1; k <= 3; ++k) {
        const IndexedImage img = StretchFrame(f, Colours(), k);
        ASSERT_EQ(img.width, 256 * k);
        ASSERT_EQ(img.height, 192 * k);
        ASSERT_EQ(img.palette.size(), 16u);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                ASSERT_EQ(img.pixels[static_cast<std::size_t>(y * img.width + x)],
                          f[static_cast<std::size_t>((y / k) * 256 + x / k)])
                    << k << ":" << x << "," << y;
    }
    EXPECT_THROW(StretchFrame(f, Colours(), 0), std::invalid_argument);
}

// Pattern index 1 is white in the mono palette. Index 2 has no mono entry and becomes 0.
TEST(StretchFrame, IndexesOutsideTheMonoPaletteBecomeEntryZero) {
    BitmapInfo mono;
    InitMonoBitmapInfo(mono);
    const IndexedImage img = StretchFrame(Pattern(), mono, 1);
    ASSERT_EQ(img.palette.size(), 2u);
    EXPECT_EQ(img.pixels[1], 1);
    EXPECT_EQ(img.pixels[2], 0);
}

// With k = 2 the image is 512 × 384. Pixel data starts after the 14-byte file header, the 40-byte
// info header and 16 four-byte palette entries, 118 bytes in all; 512 is a multiple of 4, so rows
// need no padding.
TEST(EncodeBmp, HeaderPaletteAndBottomUpRows) {
    const IndexedImage img = StretchFrame(Pattern(), Colours(), 2);
    const std::string bmp = EncodeBmp(img);
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const std::uint32_t dataAt = LE32(bmp, 10);
    EXPECT_EQ(dataAt, 14u + 40u + 16u * 4u);
    EXPECT_EQ(LE32(bmp, 2), bmp.size());
    EXPECT_EQ(LE32(bmp, 14), 40u);
    EXPECT_EQ(LE32(bmp, 18), 512u);
    EXPECT_EQ(LE32(bmp, 22), 384u);
    EXPECT_EQ(static_cast<std::uint8_t>(bmp[28]), 8);
    EXPECT_EQ(LE32(bmp, 46), 16u);
    ASSERT_EQ(bmp.size(), dataAt + 512u * 384u);
    // Palette entry 9 (bright blue) as blue, green, red, reserved.
    EXPECT_EQ(LE32(bmp, 54 + 9 * 4), 0x000000FFu);
    // Entry 2, normal red, reads as 0x00C00000 because red is the third stored byte.
    EXPECT_EQ(LE32(bmp, 54 + 2 * 4), 0x00C00000u);
    // The last stored row is the top row.
    for (int x = 0; x < 512; ++x) {
        EXPECT_EQ(static_cast<std::uint8_t>(bmp[dataAt + 383u * 512u + x]), img.pixels[x]);
        EXPECT_EQ(static_cast<std::uint8_t>(bmp[dataAt + x]), img.pixels[383u * 512u + x]);
    }
}

// A 3-byte row is padded to 4 bytes, so two rows take 8.
TEST(EncodeBmp, PadsOddWidths) {
    IndexedImage img;
    img.width = 3;
    img.height = 2;
    img.pixels = {1, 0, 1, 0, 1, 0};
    img.palette.resize(2);
    const std::string bmp = EncodeBmp(img);
    const std::uint32_t dataAt = LE32(bmp, 10);
    ASSERT_EQ(bmp.size(), dataAt + 8);
    EXPECT_EQ(bmp.substr(dataAt, 4), std::string("\x00\x01\x00\x00", 4)); // bottom row first
    EXPECT_EQ(bmp.substr(dataAt + 4, 4), std::string("\x01\x00\x01\x00", 4));
}

// Walks each chunk as length, type, data, CRC. The CRC covers type and data, hence 4 + len bytes
// from at + 4; the walk must end exactly at the end of the file.
TEST(EncodePng, ChunksCarryValidCrcsAndTheRowsInflateBack) {
    const IndexedImage img = StretchFrame(Pattern(), Colours(), 3);
    const std::string png = EncodePng(img);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    std::string types, idat, plte, ihdr;
    while (at + 12 <= png.size()) {
        const std::uint32_t len = BE32(png, at);
        ASSERT_LE(at + 12 + len, png.size());
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, len);
        const auto crc = crc32(crc32(0L, Z_NULL, 0),
                               reinterpret_cast<const Bytef*>(png.data() + at + 4), 4 + len);
        EXPECT_EQ(BE32(png, at + 8 + len), crc) << type;
        types += type + " ";
        if (type == "IHDR") ihdr = data;
        if (type == "PLTE") plte = data;
        if (type == "IDAT") idat += data;
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, "IHDR PLTE IDAT IEND ");
    ASSERT_EQ(ihdr.size(), 13u);
    // k = 3 gives 768 × 576. The remaining five bytes are bit depth 8 and colour type 3 (indexed),
    // then the default compression, filter and interlace.
    EXPECT_EQ(BE32(ihdr, 0), 768u);
    EXPECT_EQ(BE32(ihdr, 4), 576u);
    EXPECT_EQ(ihdr.substr(8), std::string("\x08\x03\x00\x00\x00", 5));
    // 16 entries of three bytes each.
    ASSERT_EQ(plte.size(), 48u);
    EXPECT_EQ(plte.substr(3 * 11, 3),
              std::string("\xFF\x00\xFF", 3)); // bright magenta as red, green, blue

    // Each stored scanline is one filter byte plus 768 indexes. The buffer is prefilled with 0x55,
    // so any byte the inflated data fails to cover would show.
    std::string raw((768 + 1) * 576, '\x55');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(idat.data()),
                         static_cast<uLong>(idat.size())),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < 576; ++y) {
        // Filter 0 leaves the row stored as is, so it can be compared with the pixels directly.
        ASSERT_EQ(raw[static_cast<std::size_t>(y) * 769], '\0') << "filter of row " << y;
        ASSERT_EQ(0, std::memcmp(raw.data() + static_cast<std::size_t>(y) * 769 + 1,
                                 img.pixels.data() + static_cast<std::size_t>(y) * 768, 768))
            << y;
    }
}

// An image with no palette entries cannot be written as an indexed PNG, so the writer throws.
TEST(EncodePng, RefusesAnEmptyPalette) {
    IndexedImage img;
    img.width = img.height = 1;
    img.pixels = {0};
    EXPECT_THROW(EncodePng(img), std::runtime_error);
}

} // namespace
