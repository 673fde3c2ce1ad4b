/*
 * Collects files and lays them out as a whole Opus image. The constructor fixes the label, the
 * geometry, a catalogue of at least seven blocks and a disk value from NewDiskValue. AddFile gives
 * each file the blocks straight after the previous file's, so files lie contiguously in the order
 * they were added, and their block numbers are fixed when they are added. Build only reads this
 * state: it writes everything into a logical-order buffer filled with 0xE5 and turns it into file
 * order.
 */
#include "OpusImageWriter.h"

#include "AppError.h"
#include "BootSector.h"
#include "CatalogueEntry.h"
#include "DiskImage.h"
#include "ZXHeader.h"

#include <algorithm>

namespace varnex {

namespace {

constexpr char kFill = '\xE5';

void PutEntry(ByteString& image, std::size_t index, std::uint16_t w0, std::uint16_t w1,
              std::uint16_t w2, const ByteString& name) {
    image.replace(CatalogueEntryOffset(index), OpusGeometry::EntrySize,
                  EncodeCatEntry(w0, w1, w2, name));
}

} // namespace

ByteString OpusName(ByteString sName) {
    // resize pads with spaces or cuts: "prog" becomes "prog" plus six spaces, and a twelve-byte
    // name loses its last two bytes.
    sName.resize(10, ' ');
    return sName;
}

OpusImageWriter::OpusImageWriter(ByteString sLabel, const DiskGeometry& geometry,
                                 std::size_t lCatalogueBlocks)
    : m_sLabel(OpusName(std::move(sLabel))), m_geometry(geometry),
      m_lCatalogueBlocks(std::max(lCatalogueBlocks, StandardCatalogueBlocks)),
      m_wNextBlock(static_cast<std::uint16_t>(m_lCatalogueBlocks)),
      m_wDiskValue(NewDiskValue()) {}

std::size_t OpusImageWriter::MaxFilesHere() const {
    // Slots per block times blocks, less the disk's own entry and the end entry: seven blocks of
    // 16 slots leave 110.
    return m_lCatalogueBlocks * (OpusGeometry::BlockSize / OpusGeometry::EntrySize) - 2;
}

void OpusImageWriter::AddFile(std::uint8_t byType, std::uint16_t wParam1, std::uint16_t wParam2,
                              ByteString sName, ByteString sData) {
    // Both checks come before any state changes, so a throw leaves the writer as it was.
    if (sData.size() > 0xFFFF)
        throw AppError(ErrorNumber::InvalidArgument, "File data longer than 65,535 bytes");
    if (m_files.size() >= MaxFilesHere()) throw AppError(ErrorNumber::DiskFull, "Disk full");
    const std::size_t bytes = kZXHeaderSize + sData.size();
    // The size is rounded up to whole blocks: 6,912 bytes of data plus the 7-byte header make
    // 6,919, which takes 28 blocks.
    const std::size_t blocks = (bytes + OpusGeometry::BlockSize - 1) / OpusGeometry::BlockSize;
    const std::size_t last = m_wNextBlock + blocks - 1;
    // Block b is logical sector b + 1, so the disk's last sector holds block
    // Sectors() - 2.
    if (last + 2 > m_geometry.Sectors()) throw AppError(ErrorNumber::DiskFull, "Disk full");
    m_files.push_back(File{byType, wParam1, wParam2, OpusName(std::move(sName)), std::move(sData),
                           m_wNextBlock, static_cast<std::uint16_t>(last)});
    m_wNextBlock = static_cast<std::uint16_t>(last + 1);
}

ByteString OpusImageWriter::Build() const {
    ByteString logical(m_geometry.ImageBytes(), kFill);
    const ByteString boot = OpusBootSector(m_geometry, m_wDiskValue);
    logical.replace(0, boot.size(), boot);

    PutEntry(logical, 0, 0x00FF, 0, static_cast<std::uint16_t>(m_lCatalogueBlocks - 1), m_sLabel);
    std::size_t index = 1;
    for (const File& f : m_files) {
        const std::size_t bytes = kZXHeaderSize + f.sData.size();
        // The stored value is the bytes used in the last block minus one: (6,919 - 1) % 256 is 6,
        // so the last block holds 7 bytes.
        const auto usedInLast = static_cast<std::uint16_t>((bytes - 1) % OpusGeometry::BlockSize);
        PutEntry(logical, index++, usedInLast, f.wFirstBlock, f.wLastBlock, f.sName);

        const ByteString header = EncodeZXHeader(
            {f.byType, static_cast<std::uint16_t>(f.sData.size()), f.wParam1, f.wParam2});
        // The header goes at the start of the file's first block, and the data follow it directly.
        const std::size_t h = FileOffsetOf(f.wFirstBlock);
        logical.replace(h, header.size(), header);
        logical.replace(h + header.size(), f.sData.size(), f.sData);
    }
    // The end entry names the disk's last block (719 on the standard disk).
    PutEntry(logical, index, 0x00FF, static_cast<std::uint16_t>(m_geometry.Sectors() - 1),
             OpusGeometry::EndMark, m_sLabel);
    // The catalogue and files were placed by logical sector; ImageFromLogical reorders them into
    // the image's file order.
    return ImageFromLogical(logical, m_geometry, kFill);
}

} // namespace varnex
