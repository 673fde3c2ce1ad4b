/*
 * Sectors are gathered from decoded revolutions and then chosen one by one for the image.
 * AddRevolution files the IDs each drive track showed under that track, and files each data field
 * under the cylinder, head and sector its own ID names. Choose then picks, for one image place,
 * the earliest copy with a good CRC, else a lone bad copy, else a byte-wise vote over several bad
 * copies. Chosen and Finish both go through Choose, so a single sector and the whole image always
 * agree. Every AddRevolution call must come before any of these calls.
 */
#include "SectorRecovery.h"

#include "Crc16.h"

#include <algorithm>
#include <array>
#include <set>

namespace varnex {

namespace {

// The bytes a majority of copies hold at each position; a tie goes to the
// earliest revolution's byte.
// Copies kept of one sector: more than any capture's revolutions give it.
constexpr std::size_t kMaxCopies = 2 * FluxLimits::MaxRevolutions;

// Counts are zeroed after each position, so one 256-entry table serves the whole sector. For
// example, copies holding 0x41, 0x42 and 0x42 at a position give 0x41 one vote and 0x42 two, so
// 0x42 is written.
ByteString VoteBytes(const std::vector<const ByteString*>& copies, std::size_t lBytes) {
    ByteString voted(lBytes, '\0');
    std::array<int, 256> counts{};
    for (std::size_t i = 0; i < lBytes; ++i) {
        for (const ByteString* c : copies)
            ++counts[static_cast<std::uint8_t>((*c)[i])];
        std::uint8_t best = static_cast<std::uint8_t>((*copies.front())[i]);
        for (const ByteString* c : copies) {
            const std::uint8_t b = static_cast<std::uint8_t>((*c)[i]);
            if (counts[b] > counts[best]) best = b;
        }
        voted[i] = static_cast<char>(best);
        // Only the entries this position raised are cleared, rather than the whole table.
        for (const ByteString* c : copies)
            counts[static_cast<std::uint8_t>((*c)[i])] = 0;
    }
    return voted;
}

std::uint16_t DataFieldCrc(std::string_view data, bool bDeleted) {
    const char head[] = {'\xA1', '\xA1', '\xA1',
                         static_cast<char>(bDeleted ? kDeletedDataMark : kDataMark)};
    // The CRC of the three sync bytes and the mark becomes the starting value for the data's CRC,
    // so the result covers the whole field as it lay on disk.
    return Crc16Ccitt(data, Crc16Ccitt(std::string_view(head, 4)));
}

} // namespace

void SectorRecovery::AddRevolution(int cylinder, int head, int revolution,
                                   const std::vector<MfmSector>& sectors) {
    // IDs are filed under the drive track as the capture numbers it, even when they name another
    // track.
    std::set<SeenId>& ids = m_ids[{cylinder, head}];
    for (const MfmSector& s : sectors) {
        if (!s.IdCrcOk) continue;
        ids.insert({s.Cylinder, s.Head, s.Sector, s.SizeCode});
        // Side 0's flux read on side 1 is never side 0's copy.
        if (!s.HasData || s.Head != head) continue;
        Copies& sector = m_copies[Key{s.Cylinder, s.Head, s.Sector}];
        // Every data field is counted here, including those the checks below then drop.
        ++sector.DataFieldsRead;
        std::vector<Copy>& copies = sector.Kept;
        // Once a good copy from this track is kept, later ones add nothing;
        // and a sector of many copies is a hostile file's, not a disk's.
        const auto goodHere = [&](const Copy& c) { return c.CrcOk && c.TrackCylinder == cylinder; };
        if (std::any_of(copies.begin(), copies.end(), goodHere) || copies.size() >= kMaxCopies)
            continue;
        // A good copy replaces this track's bad ones, so a track keeps either bad copies or
        // exactly one good copy. Copies read from other drive tracks stay.
        if (s.DataCrcOk)
            std::erase_if(copies, [&](const Copy& c) { return c.TrackCylinder == cylinder; });
        copies.push_back({revolution, cylinder, s.DataCrcOk, s.Deleted, s.DataCrc, s.Data});
    }
}

bool SectorRecovery::ShowsAnotherTrack(const FluxLayout& layout, const SectorPlace& place) const {
    // The drive track that should hold this cylinder and side showed IDs
    // of another.
    const int step = layout.CylinderStep;
    // With a CylinderStep of 2, cylinder 5 is looked up on drive track 10.
    const auto found = m_ids.find({place.Cylinder * step, place.Head});
    if (found == m_ids.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const SeenId& id) {
        return id.Head != place.Head || id.Cylinder != place.Cylinder;
    });
}

SectorRecovery::Choice SectorRecovery::Choose(const FluxLayout& layout, const SectorPlace& place,
                                              std::size_t lBytes) const {
    Choice choice;
    choice.Report.Place = place;
    const std::size_t index = static_cast<std::size_t>(place.Sector);
    // A place past the end of SectorIds uses its own sector number as the ID.
    const int id = index < layout.SectorIds.size() ? layout.SectorIds[index] : place.Sector;
    std::vector<const Copy*> usable;
    const auto found = m_copies.find(Key{place.Cylinder, place.Head, id});
    if (found != m_copies.end())
        for (const Copy& c : found->second.Kept)
            if (c.Data.size() == lBytes &&
                TrackHoldsCylinder(c.TrackCylinder, place.Cylinder, layout.CylinderStep))
                usable.push_back(&c);
    if (usable.empty()) {
        if (ShowsAnotherTrack(layout, place)) choice.Report.Status = SectorStatus::WrongTrack;
        return choice;
    }
    // This reports every data field read, not just the usable copies.
    choice.Report.Copies = found->second.DataFieldsRead;
    // Earliest revolution first, so the first good copy is the earliest one, and the front copy
    // wins vote ties.
    std::stable_sort(usable.begin(), usable.end(),
                     [](const Copy* a, const Copy* b) { return a->Revolution < b->Revolution; });
    const auto good =
        std::find_if(usable.begin(), usable.end(), [](const Copy* c) { return c->CrcOk; });
    // A lone bad copy is used as it is and reported Bad. A good copy is reported Good from
    // revolution 0, or Retried from a later one.
    if (good != usable.end() || usable.size() == 1) {
        const Copy& first = good != usable.end() ? **good : *usable.front();
        choice.Report.Status =
            first.CrcOk ? (first.Revolution == 0 ? SectorStatus::Good : SectorStatus::Retried)
                        : SectorStatus::Bad;
        choice.Report.Revolution = first.Revolution;
        choice.Report.Crc = first.Crc;
        choice.Report.CrcOk = first.CrcOk;
        choice.Data = first.Data;
        return choice;
    }
    const Copy& first = *usable.front();
    std::vector<const ByteString*> data;
    for (const Copy* c : usable)
        data.push_back(&c->Data);
    choice.Data = VoteBytes(data, lBytes);
    choice.Report.Status = SectorStatus::Voted;
    choice.Report.Crc = first.Crc;
    // The earliest copy's deleted flag picks the mark the vote's CRC is computed with. CrcOk holds
    // only when the voted bytes match a CRC some copy recorded.
    const std::uint16_t crc = DataFieldCrc(choice.Data, first.Deleted);
    choice.Report.CrcOk =
        std::any_of(usable.begin(), usable.end(), [&](const Copy* c) { return c->Crc == crc; });
    return choice;
}

std::optional<ByteString> SectorRecovery::Chosen(const FluxLayout& layout,
                                                 const SectorPlace& place) const {
    // Chosen uses the layout's sector size, while Finish uses the geometry's.
    Choice choice = Choose(layout, place, static_cast<std::size_t>(layout.SectorBytes()));
    // No usable copy leaves Copies unset, so there is nothing to return.
    if (!choice.Report.Copies) return std::nullopt;
    return std::move(choice.Data);
}

ByteString SectorRecovery::Finish(const FluxLayout& layout, const DiskGeometry& geometry,
                                  SectorMap& map, char byFill) const {
    const std::size_t lBytes = static_cast<std::size_t>(geometry.SectorBytes);
    map.Geometry = geometry;
    map.Sectors.clear();
    map.Sectors.reserve(geometry.Sectors());
    ByteString image;
    image.reserve(geometry.ImageBytes());
    for (int c = 0; c < geometry.Cylinders; ++c)
        for (int h = 0; h < geometry.Heads; ++h)
            for (int s = 0; s < geometry.SectorsPerTrack; ++s) {
                // Images are built cylinder by cylinder, each cylinder head by head, with each
                // sector taking exactly lBytes. For example, 80 cylinders, 2 heads, 9 sectors and
                // 512 bytes give 737,280 bytes. The map's entries follow the same order.
                Choice choice = Choose(layout, {c, h, s}, lBytes);
                if (choice.Report.Copies == 0)
                    image.append(lBytes, byFill);
                else
                    image += choice.Data;
                map.Sectors.push_back(choice.Report);
            }
    return image;
}

} // namespace varnex
