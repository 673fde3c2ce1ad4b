#pragma once
// Lays out an Opus disk image the way the Opus itself writes one: the boot
// sector its format writes (BootSector.h), the disk's own catalogue entry,
// one entry per file with the file's 7-byte ZX header and data stored
// contiguously after the catalogue, the end entry, and 0xE5 everywhere else
// (the rest of the catalogue and all unused space). Blocks are counted in
// the disk's logical order, so on a double-sided disk a file may run from
// the last cylinder of side 0 onto side 1; the image comes out in file
// order (DiskGeometry.h).

#include "ByteString.h"
#include "DiskGeometry.h"

#include <cstdint>
#include <vector>

namespace varnex {

class OpusImageWriter {
  public:
    // The catalogue the Opus formats: seven blocks, 112 slots.
    static constexpr std::size_t StandardCatalogueBlocks = 7;
    // The most files a standard catalogue holds: 112 slots less the disk's
    // own entry and the end entry.
    static constexpr std::size_t MaxFiles = 110;

    // sLabel: the disk's name, up to ten bytes of Spectrum text (padded
    // with spaces, longer labels cut). lCatalogueBlocks: the catalogue's
    // size, 7 or more.
    explicit OpusImageWriter(ByteString sLabel = "Varnex",
                             const DiskGeometry& geometry = kSingleSided40,
                             std::size_t lCatalogueBlocks = StandardCatalogueBlocks);

    // Adds a file with its ZX header fields. sName is padded with spaces
    // or cut to ten bytes. Throws AppError 61 "Disk full" when the catalogue
    // or the disk has no room left, 5 when the data exceed 65,535 bytes.
    void AddFile(std::uint8_t byType, std::uint16_t wParam1, std::uint16_t wParam2,
                 ByteString sName, ByteString sData);

    // The value of the disk's own in the boot sector's bytes 5-6: chosen
    // at random for each writer unless set (a disk that must come out the
    // same each time, such as the demo disk).
    void SetDiskValue(std::uint16_t wValue) { m_wDiskValue = wValue; }
    std::uint16_t DiskValue() const { return m_wDiskValue; }

    std::size_t FileCount() const { return m_files.size(); }
    // The first block the next file would take.
    std::uint16_t NextBlock() const { return m_wNextBlock; }

    // The whole image, in file order (184,320 bytes for the standard disk).
    ByteString Build() const;

  private:
    struct File {
        std::uint8_t byType;
        std::uint16_t wParam1;
        std::uint16_t wParam2;
        ByteString sName;
        ByteString sData;
        std::uint16_t wFirstBlock;
        std::uint16_t wLastBlock;
    };
    std::size_t MaxFilesHere() const;

    ByteString m_sLabel;
    DiskGeometry m_geometry;
    std::size_t m_lCatalogueBlocks;
    std::vector<File> m_files;
    std::uint16_t m_wNextBlock;
    std::uint16_t m_wDiskValue;
};

// A Spectrum name padded with spaces or cut to ten bytes.
ByteString OpusName(ByteString sName);

} // namespace varnex
