#include "OpusImageWriter.h"

#include "AppError.h"
#include "CatalogueEntry.h"
#include "DiskImage.h"
#include "ZXHeader.h"

namespace varnex {

namespace {

constexpr char kFill = '\xE5';
// Opus block b lies at image offset (b + 1) * 256, so the last block whose
// bytes are inside a standard image is 718; the end entry names 719 as the
// disk's last block.
constexpr std::uint16_t kLastUsableBlock = 718;
constexpr std::uint16_t kEndEntryBlock = 719;

void PutEntry(ByteString& image, std::size_t index, std::uint16_t w0, std::uint16_t w1,
              std::uint16_t w2, const ByteString& name) {
    image.replace(CatalogueEntryOffset(index), OpusGeometry::EntrySize,
                  EncodeCatEntry(w0, w1, w2, name));
}

} // namespace

ByteString OpusName(ByteString sName) {
    sName.resize(10, ' ');
    return sName;
}

OpusImageWriter::OpusImageWriter(ByteString sLabel) : m_sLabel(OpusName(std::move(sLabel))) {}

void OpusImageWriter::AddFile(std::uint8_t byType, std::uint16_t wParam1, std::uint16_t wParam2,
                              ByteString sName, ByteString sData) {
    if (sData.size() > 0xFFFF)
        throw AppError(ErrorNumber::InvalidArgument, "File data longer than 65,535 bytes");
    if (m_files.size() >= MaxFiles) throw AppError(ErrorNumber::DiskFull, "Disk full");
    const std::size_t bytes = kZXHeaderSize + sData.size();
    const std::size_t blocks = (bytes + OpusGeometry::BlockSize - 1) / OpusGeometry::BlockSize;
    const std::size_t last = m_wNextBlock + blocks - 1;
    if (last > kLastUsableBlock) throw AppError(ErrorNumber::DiskFull, "Disk full");
    m_files.push_back(File{byType, wParam1, wParam2, OpusName(std::move(sName)), std::move(sData),
                           m_wNextBlock, static_cast<std::uint16_t>(last)});
    m_wNextBlock = static_cast<std::uint16_t>(last + 1);
}

ByteString OpusImageWriter::Build() const {
    ByteString image(OpusGeometry::ImageSize, kFill);
    // Boot sector: a Z80 relative jump, 40 tracks, 18 sectors, 256-byte
    // sectors on one side.
    image.replace(0, 5, "\x18\x05\x28\x12\x40");

    PutEntry(image, 0, 0x00FF, 0, 6, m_sLabel);
    std::size_t index = 1;
    for (const File& f : m_files) {
        const std::size_t bytes = kZXHeaderSize + f.sData.size();
        const auto usedInLast = static_cast<std::uint16_t>((bytes - 1) % OpusGeometry::BlockSize);
        PutEntry(image, index++, usedInLast, f.wFirstBlock, f.wLastBlock, f.sName);

        const ByteString header = EncodeZXHeader(
            {f.byType, static_cast<std::uint16_t>(f.sData.size()), f.wParam1, f.wParam2});
        const std::size_t h = FileOffsetOf(f.wFirstBlock);
        image.replace(h, header.size(), header);
        image.replace(h + header.size(), f.sData.size(), f.sData);
    }
    PutEntry(image, index, 0x00FF, kEndEntryBlock, OpusGeometry::EndMark, m_sLabel);
    return image;
}

} // namespace varnex
