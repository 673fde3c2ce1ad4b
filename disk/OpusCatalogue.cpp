#include "OpusCatalogue.h"

#include "ByteString.h"
#include "CatalogueEntry.h"
#include "DiskImage.h"
#include "OpusNames.h"
#include "StepRunner.h"
#include "ZXHeader.h"
#include "ZXText.h"

#include <algorithm>

namespace varnex {

namespace {

// Reads the file's header and the bytes it states, as far as the file's own
// blocks (first to last, as its entry gives them) and the image hold them.
// Returns false when the header states more than the blocks hold: a damaged
// length must not show the next file's bytes as this one's.
bool ReadFileHeaderAndData(std::string_view image, OpusFileInfo& file) {
    const std::size_t h = FileOffsetOf(file.Entry.Word1);
    const ZXHeader header = ReadZXHeader(image, h);
    file.FileType = header.byType;
    file.DataLength = header.wLength;
    file.Param1 = header.wParam1;
    file.Param2 = header.wParam2;
    if (file.EntryKind != 1 || file.DataLength < 1) return true;
    const std::size_t start = h + kZXHeaderSize;
    const std::size_t blocksEnd = file.Entry.Word2 >= file.Entry.Word1
                                      ? FileOffsetOf(file.Entry.Word2) + OpusGeometry::BlockSize
                                      : h + OpusGeometry::BlockSize;
    const std::size_t held = blocksEnd > start ? blocksEnd - start : 0;
    const std::size_t stated = static_cast<std::size_t>(file.DataLength);
    if (start < image.size())
        file.Data.assign(image.substr(start, std::min({stated, held, image.size() - start})));
    return stated <= held;
}

// "[name] has a header claiming 65,535 bytes, more than its 3 blocks hold".
std::string ClaimText(const OpusFileInfo& file) {
    const std::size_t blocks =
        file.Entry.Word2 >= file.Entry.Word1
            ? static_cast<std::size_t>(file.Entry.Word2 - file.Entry.Word1) + 1
            : 1;
    return "[" + OpusNameText(file.Entry.RawName) + "] has a header claiming " +
           NumberWithCommas(static_cast<std::size_t>(file.DataLength)) + " bytes, more than its " +
           std::to_string(blocks) + (blocks == 1 ? " block holds" : " blocks hold");
}

// Catalogue entry `index`, which the caller has checked lies inside the
// image, its name expanded.
OpusCatEntry ReadCatEntry(std::string_view diskImage, std::size_t index) {
    OpusCatEntry entry = DecodeCatEntry(diskImage, index);
    entry.Name = ExpandZXString(entry.RawName, true);
    return entry;
}

// The largest catalogue believed: 32 blocks, 512 entries. A larger one is
// taken for damage, so a wild disk entry cannot make every sector of the
// disk an entry whose file is copied out.
constexpr std::size_t kMaxCatalogueBlocks = 32;

// The number of catalogue slots the disk's own entry states: its last block
// is Word2, and each 256-byte block holds 16 entries.
std::size_t CatalogueSlots(std::string_view logical, const DiskGeometry& geometry,
                           std::vector<DecodeNote>& notes) {
    if (!Fits(logical.size(), CatalogueEntryOffset(0), OpusGeometry::EntrySize))
        return OpusGeometry::CatalogueSlots;
    const std::size_t lastBlock = DecodeCatEntry(logical, 0).Word2;
    const std::size_t slotsPerBlock = OpusGeometry::BlockSize / OpusGeometry::EntrySize;
    if (lastBlock == OpusGeometry::EndMark) return OpusGeometry::CatalogueSlots;
    if (lastBlock + 1 >= geometry.Sectors() || lastBlock >= kMaxCatalogueBlocks) {
        notes.push_back({DecodeNoteKind::CatalogueSizeDamaged, lastBlock, {}});
        return OpusGeometry::CatalogueSlots;
    }
    return std::max(OpusGeometry::CatalogueSlots, (lastBlock + 1) * slotsPerBlock);
}

} // namespace

std::optional<DiskCatalogue> ReadDiskCatalogue(std::string_view diskImage, ILogSink& log) {
    StepRunner steps(log, "GetDiskFiles", ErrorEnding::SpaceParenIn);
    DiskCatalogue catalogue;
    catalogue.Geometry = DecideGeometry(diskImage);
    const DiskGeometry& geometry = catalogue.Geometry.Geometry;
    if (catalogue.Geometry.BootDisagrees)
        catalogue.Notes.push_back({DecodeNoteKind::GeometryFromFileSize, 0,
                                   GeometryText(*catalogue.Geometry.BootDisagrees)});
    else if (!catalogue.Geometry.LengthExplained)
        catalogue.Notes.push_back(
            {DecodeNoteKind::LengthUnexplained, diskImage.size(), GeometryText(geometry)});

    // On one side the logical order is the file's own: no copy is made.
    ByteString reordered;
    std::string_view logical = diskImage;
    if (geometry.Heads > 1) {
        reordered = LogicalView(diskImage, geometry);
        logical = reordered;
    }

    const std::size_t slots = CatalogueSlots(logical, geometry, catalogue.Notes);
    std::vector<OpusFileInfo>& files = catalogue.Files;
    if (logical.size() > OpusGeometry::CatalogueStart)
        files.reserve(std::min(slots, (logical.size() - OpusGeometry::CatalogueStart) /
                                          OpusGeometry::EntrySize));
    for (std::size_t i = 0; i < slots; ++i) {
        if (!Fits(logical.size(), CatalogueEntryOffset(i), OpusGeometry::EntrySize)) break;
        OpusFileInfo file;
        const auto undecodable = [&] {
            catalogue.Notes.push_back({DecodeNoteKind::CatalogueEntryUndecodable, i, {}});
        };
        if (!steps.Run(2, [&] { file.Entry = ReadCatEntry(logical, i); })) {
            undecodable();
            continue;
        }
        if (file.Entry.Word2 == OpusGeometry::EndMark) break;
        file.EntryKind = i == 0 ? 0 : 1;
        bool bWithinBlocks = true;
        if (!steps.Run(4, [&] { bWithinBlocks = ReadFileHeaderAndData(logical, file); }))
            undecodable();
        else if (!bWithinBlocks)
            catalogue.Notes.push_back({DecodeNoteKind::FileLongerThanBlocks, i, ClaimText(file)});
        if (!steps.Run(6, [&] {
                files.resize(i);
                files.push_back(std::move(file));
            }))
            undecodable();
    }
    if (files.empty()) return std::nullopt;
    return catalogue;
}

bool GetDiskFiles(std::string_view diskImage, std::vector<OpusFileInfo>& diskFiles, ILogSink& log) {
    std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(diskImage, log);
    if (!catalogue) return false;
    diskFiles = std::move(catalogue->Files);
    return true;
}

bool IsHiddenFile(const OpusFileInfo& file) {
    return file.EntryKind == 1 && !file.Entry.RawName.empty() && file.Entry.RawName[0] == '\0';
}

} // namespace varnex
