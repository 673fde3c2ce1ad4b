#pragma once
// Changes to an Opus disk image: a new blank disk, files added, deleted and
// renamed, the label changed, the files moved together. The editor holds the
// disk in the disk's logical order (DiskGeometry.h), so a file may run from
// side 0 onto side 1 of a double-sided disk, and gives the image back in file
// order.
//
// Every operation either does all it says or throws an AppError and leaves
// the editor as it was, so a caller that keeps the image it started from
// can always go back to it (an undo is keeping the previous image).
//
// How the disk is kept:
// - Each file takes a contiguous run of blocks, its 7-byte ZX header first,
//   as the Opus needs. A new file takes the first free run large enough.
// - Catalogue entries stay in the order of the blocks their files take: a
//   new file's entry goes before the first file that lies above it. A disk
//   system that finds its free space after the last entry's last block then
//   never writes over a file.
// - Blocks a file no longer holds, and catalogue slots the catalogue no
//   longer reaches, are filled with 0xE5 as a fresh format leaves them.
//   Every other byte stays as it was: the boot sector, the slots past the
//   old end entry, the words of the disk's own entry and of the end entry.
// - Two files never share a name.
//
// An image whose layout or catalogue cannot be trusted is refused, since
// editing it could destroy what is left: a length that fits no layout or
// is not the boot sector's, sectors of other than 256 bytes, anything
// decoding the catalogue notes as damaged, no end mark, files outside the
// disk, overlapping, or with headers claiming more than their blocks hold.

#include "ByteString.h"
#include "DiskGeometry.h"
#include "OpusFileInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// A file to put on a disk.
struct NewOpusFile {
    std::uint8_t byType = 3; // 0 BASIC, 1 number array, 2 character array, 3 CODE
    std::uint16_t wParam1 = 32768;
    std::uint16_t wParam2 = 0;
    ByteString sName; // Spectrum text, at most ten bytes (padded with spaces)
    ByteString sData; // at most 65,535 bytes
};

enum class NameClash {
    Refuse, // a name already on the disk is an error
    Rename, // the new file takes "name~1", "name~2", ...
};

// One file as the editor sees it (index from 1, as the catalogue lists it).
struct EditorFile {
    ByteString sName; // ten bytes
    std::uint16_t wFirstBlock = 0;
    std::uint16_t wLastBlock = 0;
};

class OpusDiskEditor {
public:
    // The disk in an image file's bytes. Throws AppError 5 saying why an
    // image cannot be edited safely.
    explicit OpusDiskEditor(std::string_view image);

    // A freshly formatted disk: the boot sector the Opus's format writes
    // (BootSector.h, with a value of the disk's own chosen at random), the
    // disk's own entry with the label, an empty catalogue of seven sectors,
    // 0xE5 everywhere else.
    // sLabel: Spectrum text of at most ten bytes.
    static OpusDiskEditor NewDisk(const DiskGeometry& geometry, const ByteString& sLabel);

    const DiskGeometry& Geometry() const { return m_geometry; }
    const ByteString& Label() const { return m_sLabel; }
    std::size_t FileCount() const { return m_files.size(); }
    const EditorFile& File(std::size_t lIndex) const; // 1 to FileCount()
    // The most files the catalogue holds (110 in seven sectors).
    std::size_t MaxFiles() const;
    // Blocks free in all, and the longest run of them.
    std::size_t FreeBlocks() const;
    std::size_t LargestFreeRun() const;
    // The blocks a file of lDataBytes bytes takes with its header.
    static std::size_t BlocksFor(std::size_t lDataBytes);

    // Adds the file; returns its index. Throws 61 "The Opus disk is full"
    // naming what is missing (catalogue slots, or blocks: how many are free
    // and needed, and when compacting would make room), 457 for a name on the disk when clash is
    // Refuse, 5 for a name or data too long.
    std::size_t AddFile(const NewOpusFile& file, NameClash clash = NameClash::Refuse);

    // Deletes the files at these indices (as numbered before the call; a
    // repeated index counts once). Throws 9 naming an index not on the disk.
    void DeleteFiles(const std::vector<std::size_t>& indices);

    // Throws 9 for an index not on the disk, 457 for a name another file
    // has, 5 for a name longer than ten bytes.
    void RenameFile(std::size_t lIndex, const ByteString& sName);

    // The disk's label, in its own entry and the end entry.
    void SetLabel(const ByteString& sLabel);

    // Moves the files down, in the order of their blocks, so that the free
    // space is one run at the end of the disk; catalogue order is kept.
    void Compact();

    // The boot sector made to tell the DOS the disk's geometry, as
    // RepairedBootSector (BootSector.h) makes it: bytes 5-30 rewritten, a
    // disk without a value of its own taking wNewValue. (A disk whose
    // reading noted damage is refused when the editor is made, so a repair
    // is for a sound disk only.)
    void RepairBootSector(std::uint16_t wNewValue);

    // The image in file order.
    ByteString Image() const;

private:
    struct Entry {
        std::uint16_t w0 = 0;
        EditorFile file;
    };

    OpusDiskEditor() = default;
    // Catalogue entry lIndex as the editor keeps it; throws saying why the
    // entry makes the disk unsafe to edit.
    Entry SoundEntry(std::size_t lIndex, const OpusCatEntry& e) const;
    // Offset in m_logical of lCount blocks from lFirst, checked to lie
    // inside the disk's data blocks.
    std::size_t BlockOffset(std::size_t lFirst, std::size_t lCount) const;
    std::size_t FirstDataBlock() const { return m_lCatalogueBlocks; }
    std::size_t LastDataBlock() const;
    std::vector<std::pair<std::size_t, std::size_t>> FreeRuns() const;
    void CheckIndex(std::size_t lIndex) const;
    void FillBlocks(std::size_t lFirst, std::size_t lCount);
    std::vector<ByteString> NamesExcept(std::size_t lIndex) const;

    DiskGeometry m_geometry;
    std::size_t m_lCatalogueBlocks = 7;
    std::uint16_t m_wDiskWord0 = 0x00FF;
    std::uint16_t m_wDiskWord1 = 0;
    std::uint16_t m_wDiskWord2 = 6;
    std::size_t m_lEndSlot = 1; // where the end entry was when the disk was read
    std::uint16_t m_wEndWord0 = 0x00FF;
    std::uint16_t m_wEndWord1 = 0;
    ByteString m_sLabel;
    std::vector<Entry> m_files;
    ByteString m_logical; // the whole disk in logical order
};

} // namespace varnex
