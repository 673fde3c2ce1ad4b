/*
 * Converts the Spectrum file header between bytes and a ZXHeader. ReadZXHeader decodes the 7-byte
 * disk form. The two encoders build the disk form and the 17-byte tape form, and both use
 * AppendWords for the three little-endian words that follow the type, and on tape the name.
 */
#include "ZXHeader.h"

namespace varnex {

namespace {

std::uint8_t ByteOrZero(std::string_view image, std::size_t i) {
    return i < image.size() ? ByteAt(image, i) : 0;
}

std::uint16_t WordOrZero(std::string_view image, std::size_t i) {
    // Low byte first: bytes 0x34 then 0x12 give 0x1234.
    return static_cast<std::uint16_t>(ByteOrZero(image, i) | (ByteOrZero(image, i + 1) << 8));
}

void AppendWords(ByteString& out, const ZXHeader& header) {
    AppendLE16(out, header.wLength);
    AppendLE16(out, header.wParam1);
    AppendLE16(out, header.wParam2);
}

} // namespace

ZXHeader ReadZXHeader(std::string_view image, std::size_t offset) {
    ZXHeader header;
    header.byType = ByteOrZero(image, offset);
    // Offsets 1, 3 and 5 follow the single type byte.
    header.wLength = WordOrZero(image, offset + 1);
    header.wParam1 = WordOrZero(image, offset + 3);
    header.wParam2 = WordOrZero(image, offset + 5);
    return header;
}

ByteString EncodeZXHeader(const ZXHeader& header) {
    ByteString out(1, static_cast<char>(header.byType));
    AppendWords(out, header);
    return out;
}

ByteString EncodeZXTapeHeader(const ZXHeader& header, std::string_view sName) {
    ByteString out(1, static_cast<char>(header.byType));
    ByteString name(sName.substr(0, kZXNameLength));
    name.resize(kZXNameLength, ' ');
    out += name;
    AppendWords(out, header);
    return out;
}

} // namespace varnex
