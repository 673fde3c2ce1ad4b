#pragma once
// What decoding a disk or a program found that the user should know of, as
// data: the program, the command line and the log each say it in their own
// place. It lives here, below both the disk and the BASIC code, so that each
// can hand back its notes with what it decoded.

#include <cstddef>
#include <string>
#include <vector>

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
    // A catalogue entry could not be decoded and is left out.
    // Position: the entry's index.
    CatalogueEntryUndecodable,
    // A file's header states more bytes than the blocks its entry gives it
    // hold; only what they hold is the file's, never the next file's bytes.
    // Position: the entry's index. Detail: the file's name and the figures
    // ("[one] has a header claiming 65,535 bytes, more than its 3 blocks hold").
    FileLongerThanBlocks,
    // A program line repeats an earlier line's number and is not listed.
    // Position: the line number.
    DuplicateLineNumber,
    // The program ends inside a line's number or length.
    // Position: the offset of the cut header.
    LineHeaderCut,
    // The variables area holds bytes that are no variable; the rest of it is
    // not listed. Position: the offset of those bytes in the area.
    NotAVariable,
    // Reading the program lines failed before their end.
    ProgramUnreadable,
    // Reading the variables failed before their end.
    VariablesUnreadable,
    // A saved variable is damaged or cut short and not listed.
    // Position: the offset of its record in the variables area.
    VariableDamaged,
};

struct DecodeNote {
    DecodeNoteKind Kind;
    std::size_t Position = 0;
    std::string Detail;
};

// The note in plain words, for a message, a warning line or the log.
std::string DecodeNoteText(const DecodeNote& note);

// Notes said once per kind, in the order each kind first appears, with how
// often it happened ("... (3 times)"). Repeated line numbers are named one
// sentence per number ("line 20 appears twice; ...") in place of the kind's
// general words.
std::vector<std::string> DecodeNotesSummary(const std::vector<DecodeNote>& notes);

// The kinds that the code finding them also logs as a trapped error, so a
// reader of the log has them already.
bool IsLoggedAsError(DecodeNoteKind kind);

} // namespace varnex
