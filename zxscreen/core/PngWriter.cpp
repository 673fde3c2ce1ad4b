/*
 * Builds a complete 8-bit palette PNG in memory. It writes the fixed signature, then IHDR, PLTE,
 * one zlib-compressed IDAT holding every filtered row, and IEND. Each chunk is framed by PutChunk,
 * whose big-endian length and CRC come from PutBE32 and zlib's crc32.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace pixmosa {

namespace {

void PutBE32(std::string& s, std::uint32_t v) {
    // Writes the most significant byte first: 256 becomes 00 00 01 00.
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A chunk is length, type, data and a CRC over type and data.
void PutChunk(std::string& s, const char type[4], const std::string& data) {
    // The length counts only the data, not the type or the CRC.
    PutBE32(s, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = s.size();
    s.append(type, 4);
    s += data;
    const auto* crcFrom = reinterpret_cast<const Bytef*>(s.data() + typeAt);
    // crc32(0, Z_NULL, 0) yields zlib's starting value; the CRC covers the 4 type bytes plus the
    // data, so IEND's CRC covers just "IEND".
    PutBE32(s, static_cast<std::uint32_t>(
                   crc32(crc32(0L, Z_NULL, 0), crcFrom, static_cast<uInt>(4 + data.size()))));
}

} // namespace

std::string EncodePng(const IndexedImage& img) {
    const auto width = static_cast<std::size_t>(img.width);
    const auto height = static_cast<std::size_t>(img.height);
    if (img.palette.empty() || img.palette.size() > 256)
        throw std::runtime_error("a PNG palette has 1 to 256 entries");

    std::string header;
    PutBE32(header, static_cast<std::uint32_t>(width));
    PutBE32(header, static_cast<std::uint32_t>(height));
    header.push_back(8); // bit depth
    header.push_back(3); // colour type: palette
    header.push_back(0); // deflate
    header.push_back(0); // adaptive filtering
    header.push_back(0); // not interlaced

    std::string palette;
    // PLTE is 3 bytes per entry with no alpha: 16 colours make 48 bytes.
    for (const RgbQuad& q : img.palette) {
        palette.push_back(static_cast<char>(q.rgbRed));
        palette.push_back(static_cast<char>(q.rgbGreen));
        palette.push_back(static_cast<char>(q.rgbBlue));
    }

    // Every row starts with its filter type; 0 (none) packs well enough for
    // the long runs of a zoomed screen.
    std::string raw;
    // A zoom-2 screen is 512 × 384, so raw holds 513 × 384 bytes.
    raw.reserve((width + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(img.pixels.data() + y * width), width);
    }
    // compressBound is zlib's worst case, so compress2 never runs out of room; the resize trims
    // the buffer to the real size.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the picture");
    packed.resize(packedSize);

    std::string s("\x89PNG\r\n\x1a\n", 8);
    // PNG requires this order: IHDR first, PLTE before IDAT, and IEND last.
    PutChunk(s, "IHDR", header);
    PutChunk(s, "PLTE", palette);
    PutChunk(s, "IDAT", packed);
    PutChunk(s, "IEND", std::string());
    return s;
}

} // namespace pixmosa
