/*
 * Works out a disk's layout from the good ID fields that each drive track showed, whatever disk
 * that is. FindFluxLayout first uses DecideStep to choose single or double stepping. It then
 * groups every ID whose cylinder and head fit its drive track into per-cylinder-and-side sector
 * sets, and records tracks that show another place's IDs. The most common set becomes the layout
 * through TakeSectors, which caps the sector count and track size. Each cylinder and side is then
 * compared with that layout, and the differences become Notes, listed up to kMaxNotes and counted
 * past that. The remaining functions turn a layout into text for messages.
 */
#include "FluxLayout.h"

#include "ByteString.h"
#include "FluxTrack.h"

#include <algorithm>

namespace varnex {

namespace {

// A track's sectors as (number, size code).
using SectorSet = std::set<std::pair<int, int>>;

// More sectors than any track of a real disk holds: a hostile capture's
// made-up IDs must not make a huge image.
constexpr std::size_t kMaxSectorsPerTrack = 64;
// Nor more bytes than a track holds (an extra-density track holds 18 KB): a
// made-up size code must not either.
constexpr std::size_t kMaxTrackBytes = 32 * 1024;
// Notes past this many are counted, not listed.
constexpr std::size_t kMaxNotes = 12;

std::string Plural(int n, const char* one, const char* many) {
    return NumberWithCommas(static_cast<std::size_t>(n)) + " " + (n == 1 ? one : many);
}

// IDs from 0x40 up are shown as 0x and two hex digits, so 0xC1 stays 0xC1 while 17 is shown as 17.
std::string SectorNumber(int id) {
    // CPC-style numbers read best as the hex they were chosen in.
    return id >= 0x40 ? "0x" + Hex(static_cast<std::uint32_t>(id), 2) : std::to_string(id);
}

std::string NumberingText(const std::vector<int>& ids) {
    // The IDs must be non-empty, ascending and unique, as SectorIds are; FluxLayoutText calls this
    // only for a non-empty layout. A span equal to the count means there are no gaps: 1 to 9 has
    // span 9 and count 9, giving "1-9", while {0, 2, 3} has span 4 and count 3 and is listed as
    // "0, 2, 3".
    const bool bRun = ids.back() - ids.front() + 1 == static_cast<int>(ids.size());
    if (bRun)
        return ids.size() == 1 ? SectorNumber(ids.front())
                               : SectorNumber(ids.front()) + "-" + SectorNumber(ids.back());
    std::string text;
    for (const int id : ids)
        text += (text.empty() ? "" : ", ") + SectorNumber(id);
    return text;
}

std::string PlaceText(int cylinder, int head) {
    return "cylinder " + std::to_string(cylinder) + " side " + std::to_string(head);
}

std::string NumbersText(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids)
        text += (text.empty() ? "" : ", ") + SectorNumber(id);
    return text;
}

// For each drive track, finds the cylinder that most of its IDs name, with ties going to the
// lowest. It counts the tracks where that cylinder equals the track number and the even tracks
// where it is half the track number. Track 10 whose IDs mostly say cylinder 5 adds to lHalf.
// Tracks 0 and 1 are skipped, and at track 0 both tests would match.
int DecideStep(const IdsByTrack& tracks) {
    int lSame = 0;
    int lHalf = 0;
    for (const auto& [track, ids] : tracks) {
        if (ids.empty() || track.first < 2) continue;
        std::map<int, int> counts;
        for (const SeenId& id : ids)
            ++counts[id.Cylinder];
        const int cylinder =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        if (cylinder == track.first) ++lSame;
        if (track.first % 2 == 0 && cylinder == track.first / 2) ++lHalf;
    }
    // Double stepping needs a strict majority; a tie keeps step 1.
    return lHalf > lSame ? 2 : 1;
}

// The commonest non-empty set; a tie goes to the larger set.
SectorSet CommonestSet(const std::map<TrackKey, SectorSet>& sets) {
    // Identical sets are counted together. Iteration follows the map's set order, so among equal
    // counts and equal sizes the first set in that order stays chosen.
    std::map<SectorSet, int> counts;
    for (const auto& [track, set] : sets)
        if (!set.empty()) ++counts[set];
    SectorSet best;
    int lBest = 0;
    for (const auto& [set, count] : counts)
        if (count > lBest || (count == lBest && set.size() > best.size())) {
            best = set;
            lBest = count;
        }
    return best;
}

void TakeSectors(const SectorSet& set, FluxLayout& layout) {
    std::map<int, int> sizes;
    // The set is ordered by ID and then size code, so one ID seen with two sizes sits in adjacent
    // entries and is pushed only once.
    for (const auto& [id, sizeCode] : set) {
        if (layout.SectorIds.empty() || layout.SectorIds.back() != id)
            layout.SectorIds.push_back(id);
        ++sizes[sizeCode];
    }
    // The size code is the one most entries carry, with a tie going to the smaller code.
    layout.SizeCode =
        std::max_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // Caps the count at what fits in 32 KB and at 64, but keeps at least 1. Size code 1 (256
    // bytes) fits 128, so 18 sectors stay. Size code 7 (16 KB) fits 2. Size code 9 (64 KB) fits 0,
    // so the floor of 1 applies.
    const std::size_t lFits =
        std::max<std::size_t>(1, kMaxTrackBytes / static_cast<std::size_t>(layout.SectorBytes()));
    layout.SectorIds.resize(std::min({layout.SectorIds.size(), kMaxSectorsPerTrack, lFits}));
}

// How a track's sectors differ from the layout, or empty when they agree.
std::string TrackDifference(const SectorSet& set, const FluxLayout& layout) {
    std::vector<int> missing;
    for (const int id : layout.SectorIds)
        if (std::none_of(set.begin(), set.end(), [&](const auto& s) { return s.first == id; }))
            missing.push_back(id);
    // An empty set also lands here. When every layout sector is missing, only "no sector found" is
    // reported, even if the track held other sectors.
    if (missing.size() == layout.SectorIds.size()) return "no sector found";
    std::string text;
    if (!missing.empty()) text = "no sector " + NumbersText(missing);
    for (const auto& [id, sizeCode] : set) {
        // binary_search relies on SectorIds being ascending. As an example, for a layout 0-17 of
        // 256 bytes, a track missing sector 5 and also holding sector 18 gives "no sector 5; also
        // sector 18 of 256 bytes".
        const bool bInLayout =
            std::binary_search(layout.SectorIds.begin(), layout.SectorIds.end(), id);
        if (bInLayout && sizeCode == layout.SizeCode) continue;
        text += (text.empty() ? "" : "; ") + std::string(bInLayout ? "sector " : "also sector ") +
                SectorNumber(id) + " of " + NumberWithCommas(std::size_t{128} << sizeCode) +
                " bytes";
    }
    return text;
}

} // namespace

bool FluxLayout::IsOpus() const {
    // Size code 1 is 256 bytes, and the IDs must be exactly 0 to 17 in order.
    if (SizeCode != 1 || SectorIds.size() != 18) return false;
    for (std::size_t i = 0; i < SectorIds.size(); ++i)
        if (SectorIds[i] != static_cast<int>(i)) return false;
    return true;
}

DiskGeometry FluxLayout::Geometry() const {
    return {Cylinders, Heads, static_cast<int>(SectorIds.size()), SectorBytes()};
}

std::string FluxLayoutText(const FluxLayout& layout) {
    if (layout.Empty()) return "no readable sector";
    return Plural(static_cast<int>(layout.SectorIds.size()), "sector", "sectors") + " of " +
           NumberWithCommas(static_cast<std::size_t>(layout.SectorBytes())) +
           " bytes per track, numbered " + NumberingText(layout.SectorIds) + ", " +
           Plural(layout.Cylinders, "cylinder", "cylinders") + ", " +
           Plural(layout.Heads, "side", "sides");
}

std::string NotAnOpusDiskText(const FluxLayout& layout) {
    if (layout.Empty())
        return "no sector of this capture could be read: it holds no disk this program can open";
    return "this capture holds a disk of " + FluxLayoutText(layout) + ": not an Opus disk";
}

bool TrackHoldsCylinder(int trackCylinder, int idCylinder, int step) {
    // At step 2, even track 10 holds cylinder 5, and odd track 11 may hold cylinder 5 or 6. At
    // step 1 a track holds only its own number.
    if (step == 2 && trackCylinder % 2 == 1)
        return idCylinder == trackCylinder / 2 || idCylinder == trackCylinder / 2 + 1;
    return idCylinder == trackCylinder / step;
}

FluxLayout FindFluxLayout(const IdsByTrack& tracks) {
    FluxLayout layout;
    // The step is decided before grouping because it decides which cylinder each drive track
    // should hold.
    layout.CylinderStep = DecideStep(tracks);
    const int step = layout.CylinderStep;
    // The sectors each cylinder and side showed on the tracks that hold it,
    // and the tracks that showed another's.
    std::map<TrackKey, SectorSet> sets;
    std::map<TrackKey, SeenId> wrong;
    int highest = -1;
    for (const auto& [track, ids] : tracks) {
        if (ids.empty()) continue;
        // Side 1 counts as soon as any ID was read there, even if it belongs to another track.
        if (track.second == 1) layout.Heads = 2;
        const bool bBetween = step == 2 && track.first % 2 == 1;
        for (const SeenId& id : ids) {
            if (id.Head == track.second && TrackHoldsCylinder(track.first, id.Cylinder, step)) {
                sets[{id.Cylinder, id.Head}].insert({id.Sector, id.SizeCode});
                highest = std::max(highest, id.Cylinder);
            } else if (!bBetween) {
                const TrackKey place{track.first / step, track.second};
                // emplace keeps the first stray ID for a place. The set's ordering makes that the
                // smallest SeenId.
                wrong.emplace(place, id);
                highest = std::max(highest, place.first);
            }
        }
    }
    // highest stays at -1 when no ID was placed, giving 0 cylinders; otherwise the count is capped
    // at the cylinder limit.
    layout.Cylinders = std::min(highest + 1, FluxLimits::MaxCylinders);
    const SectorSet common = CommonestSet(sets);
    if (common.empty()) {
        // With no matching set, SectorIds stays empty, so the layout is Empty(), and every wrong
        // place is noted without the note cap.
        layout.Cylinders = 0;
        for (const auto& [place, id] : wrong)
            layout.Notes.push_back(PlaceText(place.first, place.second) + " holds the sectors of " +
                                   PlaceText(id.Cylinder, id.Head));
        return layout;
    }
    TakeSectors(common, layout);

    std::size_t lUnlisted = 0;
    const auto note = [&](std::string text) {
        if (layout.Notes.size() < kMaxNotes)
            layout.Notes.push_back(std::move(text));
        else
            ++lUnlisted;
    };
    // Every place up to Cylinders and Heads is checked, so a place that showed no ID at all is
    // noted as "no sector found".
    for (int c = 0; c < layout.Cylinders; ++c)
        for (int h = 0; h < layout.Heads; ++h) {
            const TrackKey place{c, h};
            const auto w = wrong.find(place);
            if (w != wrong.end())
                note(PlaceText(c, h) + " holds the sectors of " +
                     PlaceText(w->second.Cylinder, w->second.Head) + " (wrong track)");
            const auto found = sets.find(place);
            // A wrong track's own sectors missing goes without saying.
            if (w != wrong.end() && found == sets.end()) continue;
            const std::string difference =
                TrackDifference(found == sets.end() ? SectorSet{} : found->second, layout);
            if (!difference.empty()) note(PlaceText(c, h) + ": " + difference);
        }
    if (lUnlisted != 0)
        layout.Notes.push_back(
            "and " + Plural(static_cast<int>(lUnlisted), "more difference", "more differences"));
    return layout;
}

} // namespace varnex
