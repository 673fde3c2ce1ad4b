#pragma once
// Lays out a standard 184,320-byte Opus disk image the way the Opus itself
// writes one: boot sector, the disk's own catalogue entry, one entry per file
// with the file's 7-byte ZX header and data stored contiguously from block 7,
// the end entry, and 0xE5 everywhere else (the rest of the catalogue and all
// unused space).

#include "ByteString.h"

#include <cstdint>
#include <vector>

namespace varnex {

class OpusImageWriter {
  public:
    // The most files one catalogue holds: 112 slots less the disk's own
    // entry and the end entry.
    static constexpr std::size_t MaxFiles = 110;

    // sLabel: the disk's name, up to ten bytes of Spectrum text (padded
    // with spaces, longer labels cut).
    explicit OpusImageWriter(ByteString sLabel = "Varnex");

    // Adds a file with its ZX header fields. sName is padded with spaces
    // or cut to ten bytes. Throws AppError 61 "Disk full" when the catalogue
    // or the disk has no room left, 5 when the data exceed 65,535 bytes.
    void AddFile(std::uint8_t byType, std::uint16_t wParam1, std::uint16_t wParam2,
                 ByteString sName, ByteString sData);

    std::size_t FileCount() const { return m_files.size(); }

    // The whole image, 184,320 bytes.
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
    ByteString m_sLabel;
    std::vector<File> m_files;
    std::uint16_t m_wNextBlock = 7;
};

// A Spectrum name padded with spaces or cut to ten bytes.
ByteString OpusName(ByteString sName);

} // namespace varnex
