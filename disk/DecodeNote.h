#pragma once
// What decoding a disk found that the user should know of, as data: the
// program, the command line and the log each say it in their own place.

#include <cstddef>
#include <string>

namespace varnex {

enum class DecodeNoteKind {
    // The boot sector states one layout, the file's length fits another,
    // known one; the length decided. Detail: the boot sector's layout.
    GeometryFromFileSize,
    // The file's length fits neither the boot sector's layout nor a known
    // one. Detail: the layout used.
    LengthUnexplained,
    // The disk's own entry states a catalogue that cannot be (past the end
    // of the disk, or over 32 blocks); seven sectors are read, as the Opus
    // formats them.
    // Position: the stated last block.
    CatalogueSizeDamaged,
};

struct DecodeNote {
    DecodeNoteKind Kind;
    std::size_t Position = 0;
    std::string Detail;
};

// The note in plain words, for a message, a warning line or the log.
std::string DecodeNoteText(const DecodeNote& note);

} // namespace varnex
