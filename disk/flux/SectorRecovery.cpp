#include "SectorRecovery.h"

#include "Crc16.h"

#include <algorithm>
#include <array>

namespace varnex {

namespace {

// The bytes a majority of copies hold at each position; a tie goes to the
// earliest revolution's byte.
ByteString VoteBytes(const std::vector<const ByteString*>& copies, std::size_t lBytes) {
    ByteString voted(lBytes, '\0');
    std::array<int, 256> counts{};
    for (std::size_t i = 0; i < lBytes; ++i) {
        for (const ByteString* c : copies) ++counts[static_cast<std::uint8_t>((*c)[i])];
        std::uint8_t best = static_cast<std::uint8_t>((*copies.front())[i]);
        for (const ByteString* c : copies) {
            const std::uint8_t b = static_cast<std::uint8_t>((*c)[i]);
            if (counts[b] > counts[best]) best = b;
        }
        voted[i] = static_cast<char>(best);
        for (const ByteString* c : copies) counts[static_cast<std::uint8_t>((*c)[i])] = 0;
    }
    return voted;
}

std::uint16_t DataFieldCrc(std::string_view data, bool bDeleted) {
    const char head[] = {'\xA1', '\xA1', '\xA1',
                         static_cast<char>(bDeleted ? kDeletedDataMark : kDataMark)};
    return Crc16Ccitt(data, Crc16Ccitt(std::string_view(head, 4)));
}

} // namespace

void SectorRecovery::AddRevolution(int head, int revolution, const std::vector<MfmSector>& sectors) {
    for (const MfmSector& s : sectors) {
        if (!s.IdCrcOk) continue;
        m_maxCylinder = std::max(m_maxCylinder, s.Cylinder);
        m_maxSector = std::max(m_maxSector, s.Sector);
        if (head == 1) m_bSide1 = true;
        if (s.Cylinder == 0 && head == 0 && s.Sector == 0) m_sizeCode = s.SizeCode;
        if (!s.HasData) continue;
        Copies& sector = m_copies[Key{s.Cylinder, head, s.Sector}];
        ++sector.DataFieldsRead;
        std::vector<Copy>& copies = sector.Kept;
        // Once a good copy is kept, later ones add nothing.
        if (!copies.empty() && copies.front().CrcOk) continue;
        Copy copy{revolution, s.DataCrcOk, s.Deleted, s.DataCrc, s.Data};
        if (copy.CrcOk) copies.clear();
        copies.push_back(std::move(copy));
    }
}

SectorRecovery::Choice SectorRecovery::Choose(const SectorPlace& place, std::size_t lBytes) const {
    Choice choice;
    choice.Report.Place = place;
    const auto found = m_copies.find(Key{place.Cylinder, place.Head, place.Sector});
    if (found == m_copies.end()) return choice;
    std::vector<const Copy*> usable;
    for (const Copy& c : found->second.Kept)
        if (c.Data.size() == lBytes) usable.push_back(&c);
    if (usable.empty()) return choice;
    choice.Report.Copies = found->second.DataFieldsRead;
    const auto earliest = std::min_element(usable.begin(), usable.end(), [](const Copy* a, const Copy* b) {
        return a->Revolution < b->Revolution;
    });
    const Copy& first = **earliest;
    if (first.CrcOk || usable.size() == 1) {
        choice.Report.Status = first.CrcOk ? (first.Revolution == 0 ? SectorStatus::Good
                                                                    : SectorStatus::Retried)
                                           : SectorStatus::Bad;
        choice.Report.Revolution = first.Revolution;
        choice.Report.Crc = first.Crc;
        choice.Report.CrcOk = first.CrcOk;
        choice.Data = first.Data;
        return choice;
    }
    std::sort(usable.begin(), usable.end(),
              [](const Copy* a, const Copy* b) { return a->Revolution < b->Revolution; });
    std::vector<const ByteString*> data;
    for (const Copy* c : usable) data.push_back(&c->Data);
    choice.Data = VoteBytes(data, lBytes);
    choice.Report.Status = SectorStatus::Voted;
    choice.Report.Crc = first.Crc;
    const std::uint16_t crc = DataFieldCrc(choice.Data, first.Deleted);
    choice.Report.CrcOk = std::any_of(usable.begin(), usable.end(),
                                      [&](const Copy* c) { return c->Crc == crc; });
    return choice;
}

std::optional<ByteString> SectorRecovery::Chosen(const SectorPlace& place, std::size_t lBytes) const {
    Choice choice = Choose(place, lBytes);
    if (choice.Report.Status == SectorStatus::Missing) return std::nullopt;
    return std::move(choice.Data);
}

ByteString SectorRecovery::Finish(const DiskGeometry& geometry, SectorMap& map, char byFill) const {
    const std::size_t lBytes = static_cast<std::size_t>(geometry.SectorBytes);
    map.Geometry = geometry;
    map.Sectors.clear();
    map.Sectors.reserve(geometry.Sectors());
    ByteString image;
    image.reserve(geometry.ImageBytes());
    for (int c = 0; c < geometry.Cylinders; ++c)
        for (int h = 0; h < geometry.Heads; ++h)
            for (int s = 0; s < geometry.SectorsPerTrack; ++s) {
                Choice choice = Choose({c, h, s}, lBytes);
                if (choice.Report.Status == SectorStatus::Missing)
                    image.append(lBytes, byFill);
                else
                    image += choice.Data;
                map.Sectors.push_back(choice.Report);
            }
    return image;
}

} // namespace varnex
