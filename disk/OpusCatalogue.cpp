#include "OpusCatalogue.h"

#include "DiskImage.h"
#include "StepRunner.h"
#include "ZXText.h"

#include <algorithm>

namespace varnex {

namespace {

// A header byte past the end of the image reads as 0.
std::uint8_t ByteOrZero(std::string_view image, std::size_t i) {
    return i < image.size() ? ByteAt(image, i) : 0;
}

std::int32_t WordOrZero(std::string_view image, std::size_t i) {
    return ByteOrZero(image, i) | (ByteOrZero(image, i + 1) << 8);
}

std::size_t EntryOffset(std::size_t index) {
    return OpusGeometry::CatalogueStart + OpusGeometry::EntrySize * index;
}

void ReadFileHeaderAndData(std::string_view image, OpusFileInfo& file) {
    const std::size_t h =
        (static_cast<std::size_t>(file.Entry.Word1) + 1) * OpusGeometry::BlockSize;
    file.FileType = ByteOrZero(image, h);
    file.DataLength = WordOrZero(image, h + 1);
    file.Param1 = WordOrZero(image, h + 3);
    file.Param2 = WordOrZero(image, h + 5);
    if (file.EntryKind != 1 || file.DataLength < 1) return;
    const std::size_t start = h + OpusGeometry::HeaderSize;
    if (start >= image.size()) return;
    const std::size_t inside =
        std::min(static_cast<std::size_t>(file.DataLength), image.size() - start);
    file.Data.assign(image.substr(start, inside));
}

// Catalogue entry `index`, which the caller has checked lies inside the
// image, its name expanded.
OpusCatEntry ReadCatEntry(std::string_view diskImage, std::size_t index) {
    const std::size_t at = EntryOffset(index);
    OpusCatEntry entry;
    entry.Word0 = ReadLE16(diskImage, at);
    entry.Word1 = ReadLE16(diskImage, at + 2);
    entry.Word2 = ReadLE16(diskImage, at + 4);
    entry.RawName.assign(diskImage.substr(at + 6, 10));
    entry.Name = ExpandZXString(entry.RawName, true);
    return entry;
}

} // namespace

bool GetDiskFiles(std::string_view diskImage, std::vector<OpusFileInfo>& diskFiles, ILogSink& log) {
    StepRunner steps(log, "GetDiskFiles", ErrorEnding::SpaceParenIn);
    std::vector<OpusFileInfo> files;
    if (diskImage.size() > OpusGeometry::CatalogueStart)
        files.reserve(
            std::min(OpusGeometry::CatalogueSlots,
                     (diskImage.size() - OpusGeometry::CatalogueStart) / OpusGeometry::EntrySize));
    for (std::size_t i = 0; i < OpusGeometry::CatalogueSlots; ++i) {
        if (!Fits(diskImage.size(), EntryOffset(i), OpusGeometry::EntrySize)) break;
        OpusFileInfo file;
        if (!steps.Run(2, [&] { file.Entry = ReadCatEntry(diskImage, i); })) continue;
        if (file.Entry.Word2 == OpusGeometry::EndMark) break;
        file.EntryKind = i == 0 ? 0 : 1;
        steps.Run(4, [&] { ReadFileHeaderAndData(diskImage, file); });
        steps.Run(6, [&] {
            files.resize(i);
            files.push_back(std::move(file));
        });
    }
    if (files.empty()) return false;
    diskFiles = std::move(files);
    return true;
}

} // namespace varnex
