#pragma once
// The ZX header: what the Spectrum keeps about a file besides its bytes. The
// Opus stores it on the disk as seven bytes in front of the file's data; a
// tape carries it as the payload of a header block, with the ten name bytes
// after the type. Every reader and writer of either form goes through here.
//
// On the disk (7 bytes, at the start of the file's first block):
//   0  1   file type
//   1  2   data length
//   3  2   parameter 1
//   5  2   parameter 2
// On tape (17 bytes, between the header block's flag and its checksum):
//   0  1   file type
//   1  10  name, padded with spaces
//   11 2   data length
//   13 2   parameter 1
//   15 2   parameter 2
// Words are little-endian. Types: 0 BASIC program, 1 number array,
// 2 character array, 3 CODE. Parameter 1: a program's autostart line (32768
// and above: none), the load address of CODE, an array's name in the high
// byte. Parameter 2: a program's length without its variables.

#include "ByteString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnex {

struct ZXHeader {
    std::uint8_t byType = 0;
    std::uint16_t wLength = 0;
    std::uint16_t wParam1 = 0;
    std::uint16_t wParam2 = 0;
};

constexpr std::size_t kZXHeaderSize = 7;      // on the disk
constexpr std::size_t kZXNameLength = 10;     // on tape
constexpr std::size_t kZXTapeHeaderSize = 17; // on tape

// The disk form at `offset` of the image. Bytes past the image's end read as
// 0, so a header cut by the end of a damaged image still decodes.
ZXHeader ReadZXHeader(std::string_view image, std::size_t offset);

// The 7 bytes of the disk form.
ByteString EncodeZXHeader(const ZXHeader& header);

// The 17 bytes of the tape form; sName is padded with spaces or cut to ten
// bytes, so the header keeps its length whatever name a record carries.
ByteString EncodeZXTapeHeader(const ZXHeader& header, std::string_view sName);

} // namespace varnex
