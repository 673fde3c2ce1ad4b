/*
 * Builds one map cell per sector report, in the map's own order, shading it by read status and,
 * when the owners line up with the sectors, naming its holder in the tooltip; CellsOfFile then
 * picks cells by file index.
 */
#include "DiskMapCells.h"

namespace varnex {

namespace {

DiskMapShade ShadeOf(SectorStatus eStatus) {
    switch (eStatus) {
    case SectorStatus::Good:
        return DiskMapShade::Good;
    case SectorStatus::Retried:
        return DiskMapShade::Retried;
    case SectorStatus::Voted:
        return DiskMapShade::Voted;
    case SectorStatus::Bad:
        return DiskMapShade::Bad;
    case SectorStatus::Missing:
        return DiskMapShade::Missing;
    // Filler, as a missing sector's: its own track held none of it.
    case SectorStatus::WrongTrack:
        return DiskMapShade::Missing;
    }
    // Reached only for a status outside the listed values, which is drawn as bad.
    return DiskMapShade::Bad;
}

} // namespace

std::vector<DiskMapCell> DiskMapCells(const SectorMap& map, const std::vector<SectorOwner>& owners,
                                      const std::vector<OpusFileInfo>& files) {
    // Owners count only when there is exactly one per sector; a list of any other length is
    // treated like an empty one.
    const bool bOwnersKnown = owners.size() == map.Sectors.size();
    std::vector<DiskMapCell> cells;
    cells.reserve(map.Sectors.size());
    for (std::size_t i = 0; i < map.Sectors.size(); ++i) {
        const SectorReport& s = map.Sectors[i];
        DiskMapCell cell;
        cell.Place = s.Place;
        cell.Shade = ShadeOf(s.Status);
        if (bOwnersKnown) cell.Owner = owners[i];
        const bool bFree = bOwnersKnown && cell.Owner.What == SectorOwner::Kind::Free;
        // Only a good sector can be Unused: a free sector read with damage keeps its damage shade.
        if (bFree && s.Status == SectorStatus::Good) cell.Shade = DiskMapShade::Unused;
        cell.Tooltip = "Cylinder " + std::to_string(s.Place.Cylinder) + ", side " +
                       std::to_string(s.Place.Head) + ", sector " + std::to_string(s.Place.Sector) +
                       ": " + SectorStatusText(s.Status);
        if (bOwnersKnown) cell.Tooltip += "\n" + SectorOwnerText(cell.Owner, files);
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<std::size_t> CellsOfFile(const std::vector<DiskMapCell>& cells,
                                     std::size_t lFileIndex) {
    std::vector<std::size_t> found;
    // Only cells whose owner is a file are compared, so other kinds never match, whatever their
    // FileIndex.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].Owner.What == SectorOwner::Kind::File &&
            cells[i].Owner.FileIndex == lFileIndex)
            found.push_back(i);
    return found;
}

} // namespace varnex
