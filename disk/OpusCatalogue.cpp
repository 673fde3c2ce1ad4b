#include "OpusCatalogue.h"

#include "CatalogueEntry.h"
#include "DiskImage.h"
#include "StepRunner.h"
#include "ZXHeader.h"
#include "ZXText.h"

#include <algorithm>

namespace varnex {

namespace {

void ReadFileHeaderAndData(std::string_view image, OpusFileInfo& file) {
    const std::size_t h = FileOffsetOf(file.Entry.Word1);
    const ZXHeader header = ReadZXHeader(image, h);
    file.FileType = header.byType;
    file.DataLength = header.wLength;
    file.Param1 = header.wParam1;
    file.Param2 = header.wParam2;
    if (file.EntryKind != 1 || file.DataLength < 1) return;
    const std::size_t start = h + kZXHeaderSize;
    if (start >= image.size()) return;
    const std::size_t inside =
        std::min(static_cast<std::size_t>(file.DataLength), image.size() - start);
    file.Data.assign(image.substr(start, inside));
}

// Catalogue entry `index`, which the caller has checked lies inside the
// image, its name expanded.
OpusCatEntry ReadCatEntry(std::string_view diskImage, std::size_t index) {
    OpusCatEntry entry = DecodeCatEntry(diskImage, index);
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
        if (!Fits(diskImage.size(), CatalogueEntryOffset(i), OpusGeometry::EntrySize)) break;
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
