/*
 * Maps each sector of a catalogued disk to what holds it, and names an owner for messages.
 * SectorOwners makes claims by logical sector but stores them by image file index, through
 * PlaceOfLogicalSector and ImageOffsetOf. A sector keeps its first claim, made in the order boot,
 * then catalogue entries in turn.
 */
#include "SectorOwners.h"

#include <algorithm>

namespace varnex {

std::vector<SectorOwner> SectorOwners(const DiskCatalogue& catalogue) {
    const DiskGeometry& g = catalogue.Geometry.Geometry;
    std::vector<SectorOwner> owners(g.Sectors());
    const auto claim = [&](std::size_t lLogical, SectorOwner owner) {
        // Claims at or past the disk's sector count are dropped.
        if (lLogical >= owners.size()) return;
        SectorOwner& at = owners[ImageOffsetOf(g, PlaceOfLogicalSector(g, lLogical)) /
                                 static_cast<std::size_t>(g.SectorBytes)];
        // Only a free sector is taken, so the boot sector and earlier entries win wherever claims
        // overlap.
        if (at.What == SectorOwner::Kind::Free) at = owner;
    };
    claim(0, {SectorOwner::Kind::Boot, 0});
    for (std::size_t i = 0; i < catalogue.Files.size(); ++i) {
        const OpusCatEntry& e = catalogue.Files[i].Entry;
        // An entry with a negative first block, or a last block before its first, claims nothing.
        if (e.Word1 < 0 || e.Word2 < e.Word1) continue;
        // Entry 0 is the disk's own entry, whose blocks are the catalogue: Word1 0 and Word2 6
        // claim logical sectors 1 to 7.
        const SectorOwner owner = i == 0 ? SectorOwner{SectorOwner::Kind::Catalogue, 0}
                                         : SectorOwner{SectorOwner::Kind::File, i};
        // Block n is logical sector n + 1; nothing past the disk's end.
        const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(e.Word2) + 1,
                                                       owners.size());
        for (std::size_t l = static_cast<std::size_t>(e.Word1) + 1; l <= last; ++l)
            claim(l, owner);
    }
    return owners;
}

std::string SectorOwnerText(const SectorOwner& owner, const std::vector<OpusFileInfo>& files) {
    switch (owner.What) {
    case SectorOwner::Kind::Boot: return "the boot sector";
    case SectorOwner::Kind::Catalogue: return "the catalogue";
    case SectorOwner::Kind::File: {
        std::string sText = "file " + std::to_string(owner.FileIndex);
        // An index past the list gives the number alone, with no name.
        if (owner.FileIndex >= files.size()) return sText;
        std::string sName = files[owner.FileIndex].Entry.Name;
        // Names are padded to ten characters with spaces.
        sName.erase(sName.find_last_not_of(' ') + 1);
        return sText + " (" + sName + ")";
    }
    case SectorOwner::Kind::Free: break;
    }
    return "no file";
}

} // namespace varnex
