/*
 * Converts catalogue entry numbers and block numbers to offsets in the image, and reads or writes
 * an entry's three little-endian words and its name.
 */
#include "CatalogueEntry.h"

#include "DiskImage.h"

namespace varnex {

std::size_t CatalogueEntryOffset(std::size_t lIndex) {
    // Entry 3, for example, starts at 256 + 16 × 3 = 304.
    return OpusGeometry::CatalogueStart + OpusGeometry::EntrySize * lIndex;
}

std::size_t FileOffsetOf(std::int32_t lFirstBlock) {
    // A file whose first block is 2 starts at (2 + 1) × 256 = 768.
    return (static_cast<std::size_t>(lFirstBlock) + 1) * OpusGeometry::BlockSize;
}

OpusCatEntry DecodeCatEntry(std::string_view image, std::size_t lIndex) {
    const std::size_t at = CatalogueEntryOffset(lIndex);
    OpusCatEntry entry;
    entry.Word0 = ReadLE16(image, at);
    entry.Word1 = ReadLE16(image, at + 2);
    entry.Word2 = ReadLE16(image, at + 4);
    entry.RawName.assign(image.substr(at + 6, kCatalogueNameLength));
    return entry;
}

ByteString EncodeCatEntry(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2,
                          std::string_view sName) {
    ByteString entry;
    entry.reserve(OpusGeometry::EntrySize);
    AppendLE16(entry, w0);
    AppendLE16(entry, w1);
    AppendLE16(entry, w2);
    ByteString name(sName.substr(0, kCatalogueNameLength));
    // A short name is padded with spaces, and a long one was cut above, so every entry comes out
    // at exactly 16 bytes.
    name.resize(kCatalogueNameLength, ' ');
    return entry + name;
}

} // namespace varnex
