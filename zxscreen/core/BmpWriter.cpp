/*
 * Builds a whole bottom-up 8-bit .bmp in memory from an indexed image: file header, info header,
 * palette, then padded rows, with little-endian helpers writing each field.
 */
#include "BmpWriter.h"

#include <cstdint>

namespace pixmosa {

namespace {

void Put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

} // namespace

std::string EncodeBmp(const IndexedImage& img) {
    const auto width = static_cast<std::uint32_t>(img.width);
    const auto height = static_cast<std::uint32_t>(img.height);
    // Rows are padded to a multiple of four bytes: width 10 rounds up to 12, and width 256 stays
    // 256.
    const std::uint32_t stride = (width + 3) & ~3u;
    const auto colours = static_cast<std::uint32_t>(img.palette.size());
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry, so 16 colours give 118.
    const std::uint32_t dataOffset = 14 + 40 + 4 * colours;
    const std::uint32_t dataSize = stride * height;

    std::string s;
    s.reserve(dataOffset + dataSize);
    s += "BM";
    Put32(s, dataOffset + dataSize);
    Put32(s, 0); // two reserved words
    Put32(s, dataOffset);

    Put32(s, 40);
    Put32(s, width);
    Put32(s, height); // positive: the rows are stored bottom-up
    Put16(s, 1);      // planes
    Put16(s, 8);      // bits per pixel
    Put32(s, 0);      // uncompressed
    Put32(s, dataSize);
    Put32(s, 2835); // 72 dots per inch, in dots per metre
    Put32(s, 2835);
    Put32(s, colours);
    Put32(s, colours);

    for (const RgbQuad& q : img.palette) {
        s.push_back(static_cast<char>(q.rgbBlue));
        s.push_back(static_cast<char>(q.rgbGreen));
        s.push_back(static_cast<char>(q.rgbRed));
        s.push_back(0);
    }
    // Counts y down from height - 1 to 0, so the last source row is written first; each row is
    // then padded with zeros.
    for (std::uint32_t y = height; y-- > 0;) {
        const std::uint8_t* row = img.pixels.data() + static_cast<std::size_t>(y) * width;
        s.append(reinterpret_cast<const char*>(row), width);
        s.append(stride - width, '\0');
    }
    return s;
}

} // namespace pixmosa
