#include "DiskMapContents.h"

#include "BootSector.h"
#include "DiskImage.h"
#include "FileDamage.h"
#include "OpusCatalogue.h"
#include "SectorOwners.h"

namespace varnex {

namespace {

std::string WithoutPadding(std::string sName) {
    while (!sName.empty() && sName.back() == ' ')
        sName.pop_back();
    return sName;
}

std::string SourceText(const ImageLoadDetails& details) {
    switch (details.Origin) {
    case DiskOrigin::FluxCapture:
        return FluxContainerName(details.Flux) + " capture";
    case DiskOrigin::ImageFile:
        return "every sector as stored";
    case DiskOrigin::DriveRead:
        return "read from a drive";
    }
    return {};
}

// A drive has no revolutions to tell apart, only tries: its retried
// sectors are called so wherever the flux words would name a revolution.
constexpr std::string_view kLaterTry = "good on a later try";

void SayTriesForRevolutions(std::string& sText) {
    const std::string sRevolution = SectorStatusText(SectorStatus::Retried);
    for (std::size_t at = sText.find(sRevolution); at != std::string::npos;
         at = sText.find(sRevolution, at + kLaterTry.size()))
        sText.replace(at, sRevolution.size(), kLaterTry);
}

} // namespace

std::string DiskMapShadeText(DiskMapShade eShade) {
    switch (eShade) {
    case DiskMapShade::Good:
        return SectorStatusText(SectorStatus::Good);
    case DiskMapShade::Retried:
        return SectorStatusText(SectorStatus::Retried);
    case DiskMapShade::Voted:
        return SectorStatusText(SectorStatus::Voted);
    case DiskMapShade::Bad:
        return SectorStatusText(SectorStatus::Bad);
    case DiskMapShade::Missing:
        return SectorStatusText(SectorStatus::Missing);
    case DiskMapShade::Unused:
        return "good, no file uses it";
    }
    return "?";
}

std::string DiskMapContents::FileName(std::size_t lIndex) const {
    return lIndex < Files.size() ? WithoutPadding(Files[lIndex].Entry.Name) : std::string();
}

std::optional<std::size_t> DiskMapContents::CellAt(int lCylinder, int lHead, int lSector) const {
    if (lCylinder < 0 || lCylinder >= Geometry.Cylinders || lHead < 0 || lHead >= Geometry.Heads ||
        lSector < 0 || lSector >= Geometry.SectorsPerTrack)
        return std::nullopt;
    const std::size_t lCell = ImageOffsetOf(Geometry, {lCylinder, lHead, lSector}) /
                              static_cast<std::size_t>(Geometry.SectorBytes);
    if (lCell >= Cells.size()) return std::nullopt;
    return lCell;
}

DiskMapContents MakeDiskMapContents(std::string_view image, const ImageLoadDetails& details,
                                    ILogSink& log) {
    DiskMapContents contents;
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, log);
    const DiskGeometry geometry = catalogue ? catalogue->Geometry.Geometry : details.Map.Geometry;
    const SectorMap* known = MapOfThisDisk(details, geometry);
    const SectorMap map = known ? *known : SectorMapOfImage(geometry);
    // A catalogue read from sectors that did not come whole names files
    // that are not there: the map then shows the sectors alone.
    const std::optional<SectorReport> unreadCatalogue = UnreadCatalogueSector(map);

    std::vector<SectorOwner> owners;
    if (catalogue && !unreadCatalogue) {
        owners = SectorOwners(*catalogue);
        contents.Files = catalogue->Files;
        contents.DiskName = contents.FileName(0);
    }
    contents.Geometry = geometry;
    contents.Cells = DiskMapCells(map, owners, contents.Files);
    for (const DiskMapShade eShade : kDiskMapShades) {
        DiskMapLegendEntry entry;
        entry.Shade = eShade;
        for (const DiskMapCell& cell : contents.Cells)
            if (cell.Shade == eShade) ++entry.Count;
        entry.Text = DiskMapShadeText(eShade) + " (" + std::to_string(entry.Count) + ")";
        contents.Legend.push_back(std::move(entry));
    }
    // A map left from another disk says nothing of this one, which is then
    // shown as stored.
    const ImageLoadDetails asStored;
    const ImageLoadDetails& source = known ? details : asStored;
    contents.Summary = SourceText(source) + ": " + SectorMapSummary(map);
    if (unreadCatalogue) contents.Summary += "; " + UnreadCatalogueText(*unreadCatalogue, geometry);
    if (source.Origin == DiskOrigin::DriveRead) {
        SayTriesForRevolutions(contents.Summary);
        for (DiskMapLegendEntry& entry : contents.Legend)
            SayTriesForRevolutions(entry.Text);
        for (DiskMapCell& cell : contents.Cells)
            SayTriesForRevolutions(cell.Tooltip);
    }
    // What the disk is to the Opus itself: a boot sector that would leave
    // its DOS with the wrong geometry is said with the sectors.
    if (catalogue && LooksLikeOpusDisk(image))
        if (const BootSectorCheck boot = CheckBootSector(image, geometry); !boot.Works())
            contents.Summary += "; " + BootSectorText(boot) + " (Disk > Repair Boot Sector)";
    return contents;
}

} // namespace varnex
