#pragma once
// A tape image as a whole: the blocks a TAP file holds one after another,
// each a 16-bit little-endian length and that many bytes (a flag byte, the
// payload, and an XOR checksum of everything from the flag on; TapeBlocks.h
// gives their layout). Before blocks are added to a tape its present
// content is checked, so a file that is not a sound tape is refused as it is
// rather than buried under new blocks that no emulator could reach.

#include "AppError.h"
#include "seams/IFileStore.h"

#include <string>
#include <string_view>

namespace varnex {

// Where a tape image breaks, in words ("the block at offset 699 claims
// 13,106 bytes but 498 remain"); empty when every block is sound. An empty
// file is a sound tape without blocks.
std::string FindTapeFault(std::string_view tape);

// "[X] is not a valid tape image: " + fault + ". Nothing was added."
std::string InvalidTapeText(const std::string& sPath, const std::string& sFault);

// What AppendToTape throws for a file that is not a sound tape: error 5
// with InvalidTapeText as its description.
class InvalidTape : public AppError {
public:
    InvalidTape(const std::string& sPath, const std::string& sFault)
        : AppError(ErrorNumber::InvalidArgument, InvalidTapeText(sPath, sFault)) {}
};

// Adds the blocks at the end of the tape at sPath, creating it when missing,
// as one transaction of the file store: under its lock, the old content and
// the new blocks together replace the tape, so a kill or a failure leaves
// the old tape or the complete new one and a second writer waits its turn.
// Throws InvalidTape, leaving the file untouched, when it holds anything but
// sound blocks; an AppError when it cannot be read or written.
void AppendToTape(IFileStore& files, const std::string& sPath, std::string_view sBlocks);

} // namespace varnex
