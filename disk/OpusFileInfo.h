#pragma once
// One file of an Opus disk as the catalogue describes it, with its bytes.
// Records are plain values: a viewer or a writer takes its own copy.

#include "ByteString.h"

#include <cstdint>
#include <string>

namespace varnex {

// A 16-byte catalogue entry (entry i lies at offset 256 + 16 * i).
struct OpusCatEntry {
    std::int32_t Word0 = 0; // bytes 0-1: bytes used in the last block - 1 (not interpreted)
    std::int32_t Word1 = 0; // bytes 2-3: first block; the file starts at (Word1 + 1) * 256
    std::int32_t Word2 = 0; // bytes 4-5: last block; 0xFFFF marks the end of the catalogue
    ByteString RawName;     // bytes 6-15: ten name bytes in the Spectrum character set
    std::string Name;       // RawName expanded (keywords spelled out, controls in braces)
};

struct OpusFileInfo {
    std::int32_t EntryKind = 0; // 0 for the disk's own entry, 1 for a file
    OpusCatEntry Entry;
    std::int32_t FileType = 0;   // 0 BASIC, 1 number array, 2 character array, 3 CODE
    std::int32_t DataLength = 0; // from the 7-byte ZX header
    std::int32_t Param1 = 0;     // autostart line / start address / array name (high byte)
    std::int32_t Param2 = 0;     // program length for BASIC
    ByteString Data;             // the file's bytes (what of them lies inside the image)
};

} // namespace varnex
