/*
 * Turns a file of the computer into the files an Opus disk receives. ImportFile reads through the
 * file store under a size cap, ImportFileBytes chooses tape or plain bytes by extension, and
 * ImportTapeBlocks pairs each header block with the block after it. Files and NamedByUs are pushed
 * together, so the same index refers to the same file in both. Notes record what the user should
 * be told, and ImportNoteText puts them into words.
 */
#include "DiskImport.h"

#include "AppError.h"
#include "ByteString.h"
#include "OpusNames.h"
#include "SaveExtension.h"
#include "TapeImage.h"
#include "ZXHeader.h"

namespace varnex {

namespace {

constexpr std::uint8_t kHeaderFlag = 0x00;
// Flag, the 17 bytes of the tape header, checksum.
constexpr std::size_t kHeaderBody = 1 + kZXTapeHeaderSize + 1;
// 16 << 20 = 16,777,216 bytes, the most read of a tape.
constexpr std::uintmax_t kMaxTapeBytes = 16u << 20;
// 65,535 bytes, the most one Opus file holds, as FileTooLongText says.
constexpr std::size_t kMaxFileBytes = 0xFFFF;

// A header must be exactly flag, 17 header bytes and checksum, 19 in all, with flag 0. A block of
// 19 bytes with another flag, or a flag-0 block of another length, is taken as data.
bool IsHeader(std::string_view body) {
    return body.size() == kHeaderBody && static_cast<std::uint8_t>(body[0]) == kHeaderFlag;
}

// What lies between the flag and the checksum.
std::string_view Payload(std::string_view body) {
    // Drops the first and last byte: a body of 19 bytes gives a payload of 17.
    return body.substr(1, body.size() - 2);
}

std::string At(std::size_t lOffset) {
    return "the block at offset " + NumberWithCommas(lOffset);
}

std::string Shown(const ByteString& sName) {
    return "[" + OpusNameText(sName) + "]";
}

// For example, 70000 gives "[path] is 70,000 bytes: an Opus file holds at most 65,535".
std::string FileTooLongText(const std::string& sPath, std::uintmax_t lLength) {
    return "[" + sPath + "] is " + NumberWithCommas(lLength) +
           " bytes: an Opus file holds at most 65,535";
}

// The returned reference holds only until the next note is added, since emplace_back can move the
// vector's elements.
ImportNote& AddNote(DiskImport& import, ImportNoteKind kind, std::size_t lOffset) {
    ImportNote& note = import.Notes.emplace_back();
    note.Kind = kind;
    note.Offset = lOffset;
    return note;
}

} // namespace

std::string ImportNoteText(const ImportNote& note) {
    switch (note.Kind) {
    case ImportNoteKind::NoHeader:
        return At(note.Offset) + " has no header: its " + NumberWithCommas(note.Held) +
               " bytes were taken as CODE at " + std::to_string(note.Address) +
               " named after the tape";
    case ImportNoteKind::LengthDiffers:
        return "the header at offset " + NumberWithCommas(note.Offset) + " " + Shown(note.Name) +
               " states " + NumberWithCommas(note.Stated) + " bytes, its data block holds " +
               NumberWithCommas(note.Held) + "; the block's bytes were taken";
    case ImportNoteKind::NoDataBlock:
        return "the header at offset " + NumberWithCommas(note.Offset) + " " + Shown(note.Name) +
               " has no data block after it; it was skipped";
    case ImportNoteKind::BlockSkipped:
        return At(note.Offset) + " (" + note.BlockKind + ") was skipped" +
               (note.CarriesData ? ": its data are not in a form a disk takes" : "");
    }
    // Reached only for a Kind outside the four handled above.
    return {};
}

DiskImport ImportTapeBlocks(const TapeContents& tape, const std::string& sTapePath,
                            std::uint16_t wAddress) {
    DiskImport import;
    // Every headerless block takes this one name, which is why such files are NamedByUs and take
    // free names on the disk.
    const ByteString tapeName = OpusNameFromFileName(sTapePath);
    const auto add = [&](NewOpusFile file, bool bOurs) {
        import.Files.push_back(std::move(file));
        import.NamedByUs.push_back(bOurs);
    };
    for (std::size_t i = 0; i < tape.Blocks.size(); ++i) {
        const TapeDataBlock& block = tape.Blocks[i];
        if (IsHeader(block.body)) {
            const std::string_view header = Payload(block.body);
            NewOpusFile file;
            // Payload as read here: type byte, then the name, then three little-endian words for
            // stated length, parameter 1 and parameter 2, starting at 1 + kZXNameLength.
            file.byType = static_cast<std::uint8_t>(header[0]);
            file.sName = ByteString(header.substr(1, kZXNameLength));
            const std::size_t lStated = ReadLE16(header, 1 + kZXNameLength);
            file.wParam1 = ReadLE16(header, 3 + kZXNameLength);
            file.wParam2 = ReadLE16(header, 5 + kZXNameLength);
            // A header that ends the tape, or one followed by another header, yields a note and no
            // file, and the next header is handled on the loop's next turn.
            if (i + 1 == tape.Blocks.size() || IsHeader(tape.Blocks[i + 1].body)) {
                ImportNote& note = AddNote(import, ImportNoteKind::NoDataBlock, block.lOffset);
                note.Name = file.sName;
                continue;
            }
            // Advancing i here consumes the data block, so the loop's own ++i moves past it.
            const TapeDataBlock& data = tape.Blocks[++i];
            file.sData = ByteString(Payload(data.body));
            // The held bytes are kept: a header stating 6912 whose block holds 6900 gives a file
            // of 6900 bytes and a LengthDiffers note.
            if (file.sData.size() != lStated) {
                ImportNote& note = AddNote(import, ImportNoteKind::LengthDiffers, block.lOffset);
                note.Name = file.sName;
                note.Stated = lStated;
                note.Held = file.sData.size();
            }
            add(std::move(file), false);
        } else {
            NewOpusFile file;
            file.byType = 3;
            file.wParam1 = wAddress;
            file.sName = tapeName;
            file.sData = ByteString(Payload(block.body));
            ImportNote& note = AddNote(import, ImportNoteKind::NoHeader, block.lOffset);
            note.Held = file.sData.size();
            note.Address = wAddress;
            add(std::move(file), true);
        }
    }
    // Skipped TZX blocks are noted after every file's notes, so the notes are not wholly in tape
    // order.
    for (const SkippedTapeBlock& skipped : tape.Skipped) {
        ImportNote& note = AddNote(import, ImportNoteKind::BlockSkipped, skipped.lOffset);
        note.BlockKind = TzxBlockKindText(skipped.byId);
        note.CarriesData = skipped.bCarriesData;
    }
    return import;
}

DiskImport ImportFileBytes(const std::string& sPath, std::string_view sBytes,
                           std::uint16_t wAddress) {
    const std::string ext = SaveExtension(sPath);
    // The extension alone decides, so tape bytes under any other extension are taken as one plain
    // file.
    if (ext == "TAP" || ext == "TZX") {
        const TapeContents tape = ext == "TAP" ? ReadTapBlocks(sBytes) : ReadTzxBlocks(sBytes);
        if (!tape.sFault.empty()) throw InvalidTape(sPath, tape.sFault);
        return ImportTapeBlocks(tape, sPath, wAddress);
    }
    // Tapes skip this cap; each of their files comes from a single block.
    if (sBytes.size() > kMaxFileBytes)
        throw AppError(ErrorNumber::Overflow, FileTooLongText(sPath, sBytes.size()));
    DiskImport import;
    import.Files.push_back({3, wAddress, 0, OpusNameFromFileName(sPath), ByteString(sBytes)});
    import.NamedByUs.push_back(false);
    return import;
}

// For a plain file the length is checked before reading, so a file that is too long is refused
// without being read.
DiskImport ImportFile(IFileStore& files, const std::string& sPath, std::uint16_t wAddress) {
    const std::string ext = SaveExtension(sPath);
    const bool bTape = ext == "TAP" || ext == "TZX";
    if (!bTape) {
        const std::uintmax_t lLength = files.Length(sPath);
        if (lLength > kMaxFileBytes)
            throw AppError(ErrorNumber::Overflow, FileTooLongText(sPath, lLength));
    }
    const ByteString bytes = files.Read(sPath, bTape ? kMaxTapeBytes : kMaxFileBytes);
    return ImportFileBytes(sPath, bytes, wAddress);
}

} // namespace varnex
