#pragma once
// The blocks a tape image holds, read back: every block of a TAP file, and
// the standard-speed data blocks (ID 0x10) of a TZX file, each as the body
// a Spectrum would load (flag byte, payload, XOR checksum). The other kinds
// of TZX block (turbo data, tones, pauses, texts, ...) are listed as
// skipped. A tape that breaks (a length past its end, a failed checksum) is
// read up to where it breaks, and says where that is.
//
// TZX (public format, version 1.20): the signature "ZXTape!" 0x1A and two
// version bytes, then blocks of an ID byte and a body whose length each
// kind states in its own way; an ID this reader does not know is taken to
// state its length in the four bytes after it, as the format asks of every
// new kind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

struct TapeDataBlock {
    std::size_t lOffset = 0; // where the block starts in the file
    std::string_view body;   // flag, payload, checksum (a view into the file)
};

struct SkippedTapeBlock {
    std::size_t lOffset = 0;
    std::uint8_t byId = 0;
    bool bCarriesData = false; // it holds a program or data in another form
};

struct TapeContents {
    std::vector<TapeDataBlock> Blocks;
    std::vector<SkippedTapeBlock> Skipped;
    // Where the tape breaks, in words ("the block at offset 699 claims
    // 13,106 bytes but 498 remain"); empty when every block is sound.
    std::string sFault;
};

TapeContents ReadTapBlocks(std::string_view tap);
TapeContents ReadTzxBlocks(std::string_view tzx);

// "turbo speed data", "pause", ... for a TZX block ID.
std::string TzxBlockKindText(std::uint8_t byId);

} // namespace varnex
