#pragma once
// What goes onto an Opus disk from a file of the computer:
// - a .tap tape: every header block and the data block after it become one
//   file with the header's ten-byte name, type and parameters; a data block
//   without a header becomes a CODE file named after the tape, with a note;
// - a .tzx tape: its standard-speed data blocks the same way; blocks of
//   other kinds are skipped, each with a note;
// - any other file: its bytes as one CODE file at the address given, named
//   after the file.
// A broken tape is refused whole, saying where it breaks, as the tape
// appender refuses one.

#include "OpusDiskEditor.h"
#include "TapeReading.h"
#include "seams/IFileStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// Where a CODE file goes when nobody says: the start of the upper 32K.
constexpr std::uint16_t kDefaultCodeAddress = 32768;

// What reading a tape found that the user should know, as data: the
// command line and the program each say it in their own place.
enum class ImportNoteKind {
    // A data block without a header, taken as CODE at Address named after
    // the tape. Held: its bytes.
    NoHeader,
    // A header whose data block is of another length than it states; the
    // block's bytes were taken. Name, Stated and Held.
    LengthDiffers,
    // A header with no data block after it; it was skipped. Name.
    NoDataBlock,
    // A TZX block of a kind a disk does not take, skipped. BlockKind, and
    // whether it carries data.
    BlockSkipped,
};

struct ImportNote {
    ImportNoteKind Kind = ImportNoteKind::NoHeader;
    std::size_t Offset = 0; // of the block in the tape
    ByteString Name;        // the header's ten bytes
    std::size_t Stated = 0;
    std::size_t Held = 0;
    std::uint16_t Address = 0;
    std::string BlockKind;
    bool CarriesData = false;
};

// The note in plain words ("the block at offset 30 has no header: ...").
std::string ImportNoteText(const ImportNote& note);

struct DiskImport {
    // In the tape's order. A headerless block's name is the tape's, so
    // several of them need a rename on the way to the disk.
    std::vector<NewOpusFile> Files;
    // Whether Files[i] has a name of our making (a block without a header,
    // named after its tape) that takes a free name ("game~1") on a clash
    // rather than refusing: the user never chose it.
    std::vector<bool> NamedByUs;
    // What the user should know: blocks without a header, skipped blocks,
    // a header whose data block is missing or of another length.
    std::vector<ImportNote> Notes;
};

// The files of a tape's blocks; sTapePath names headerless blocks.
DiskImport ImportTapeBlocks(const TapeContents& tape, const std::string& sTapePath,
                            std::uint16_t wAddress = kDefaultCodeAddress);

// The files of sBytes, read from sPath, by its extension (.tap, .tzx, any
// other). Throws InvalidTape for a broken tape and AppError 6 for a file of
// the computer too long to be one Opus file.
DiskImport ImportFileBytes(const std::string& sPath, std::string_view sBytes,
                           std::uint16_t wAddress = kDefaultCodeAddress);

// ImportFileBytes of the file at sPath, read through the file store (a
// tape of at most 16 MiB, any other file of at most 65,535 bytes).
DiskImport ImportFile(IFileStore& files, const std::string& sPath,
                      std::uint16_t wAddress = kDefaultCodeAddress);

} // namespace varnex
