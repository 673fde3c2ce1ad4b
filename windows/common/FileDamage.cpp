/*
 * Turns a load's sector map into one damage line per catalogue entry. Catalogue notes add a
 * header-length warning first. Then, when the map fits the disk's geometry, each sector owned by a
 * file is counted by damaged status, and the counts are written out missing first, then bad, then
 * voted. The string_view overload decodes the catalogue itself through a log that records nothing.
 */
#include "FileDamage.h"

#include "SectorOwners.h"

#include <array>

namespace varnex {

namespace {

// The catalogue's own notes were logged as the disk opened.
class SilentLog : public ILogSink {
public:
    bool LogThis(const std::string&, int, bool) override { return true; }
};

bool IsDamaged(SectorStatus eStatus) {
    return eStatus == SectorStatus::Voted || eStatus == SectorStatus::Bad ||
           eStatus == SectorStatus::Missing;
}

} // namespace

const SectorMap* MapOfThisDisk(const ImageLoadDetails& details, const DiskGeometry& geometry) {
    const SectorMap& map = details.Map;
    // A map counts only when it has reports, the same geometry and exactly one report per sector;
    // otherwise the caller gets just the catalogue's notes.
    if (map.Sectors.empty() || !(map.Geometry == geometry) ||
        map.Sectors.size() != geometry.Sectors())
        return nullptr;
    return &map;
}

std::vector<std::string> FileDamageTexts(const DiskCatalogue& catalogue,
                                         const ImageLoadDetails& details) {
    std::vector<std::string> texts(catalogue.Files.size());
    for (const DecodeNote& note : catalogue.Notes)
        if (note.Kind == DecodeNoteKind::FileLongerThanBlocks && note.Position < texts.size())
            texts[note.Position] = "its header states more bytes than its blocks hold";
    const SectorMap* map = MapOfThisDisk(details, catalogue.Geometry.Geometry);
    if (!map) return texts;
    const std::vector<SectorOwner> owners = SectorOwners(catalogue);
    std::vector<std::array<std::size_t, kSectorStatusCount>> counts(catalogue.Files.size());
    // Both bounds are checked, so an owner list and a map of different lengths, or an owner index
    // past the file list, are skipped rather than read past.
    for (std::size_t i = 0; i < owners.size() && i < map->Sectors.size(); ++i)
        if (owners[i].What == SectorOwner::Kind::File && owners[i].FileIndex < counts.size() &&
            IsDamaged(map->Sectors[i].Status))
            ++counts[owners[i].FileIndex][static_cast<std::size_t>(map->Sectors[i].Status)];
    for (std::size_t f = 0; f < counts.size(); ++f) {
        std::string sSectors;
        for (const SectorStatus eStatus :
             {SectorStatus::Missing, SectorStatus::Bad, SectorStatus::Voted}) {
            const std::size_t lCount = counts[f][static_cast<std::size_t>(eStatus)];
            if (lCount == 0) continue;
            // Example: 1 missing and 2 voted sectors give "damaged sectors: 1 " plus the missing
            // text, then "; 2 " plus the voted text.
            sSectors += (sSectors.empty() ? "damaged sectors: " : "; ") + std::to_string(lCount) +
                        " " + SectorStatusText(eStatus);
        }
        // Joined to any header note with "; ", so both reasons show.
        if (!sSectors.empty()) texts[f] += (texts[f].empty() ? "" : "; ") + sSectors;
    }
    return texts;
}

std::vector<std::string> FileDamageTexts(std::string_view image, const ImageLoadDetails& details) {
    SilentLog silent;
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, silent);
    return catalogue ? FileDamageTexts(*catalogue, details) : std::vector<std::string>{};
}

} // namespace varnex
