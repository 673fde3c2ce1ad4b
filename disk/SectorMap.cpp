/*
 * Names, counts and summarises the statuses in a SectorMap, and builds the map of an image file,
 * in which every sector counts as stored. CountByStatus indexes an array by each status's enum
 * value, and SectorMapSummary walks that array in enum order. IsSectorRead decides which sectors
 * have CRC-confirmed bytes, and AllSectorsRead requires that of every sector.
 */
#include "SectorMap.h"

#include "ByteString.h"

namespace varnex {

std::string SectorStatusText(SectorStatus eStatus) {
    switch (eStatus) {
    case SectorStatus::Good:
        return "good";
    case SectorStatus::Retried:
        return "good on a later revolution";
    case SectorStatus::Voted:
        return "recovered by vote, CRC bad";
    case SectorStatus::Bad:
        return "bad (one damaged copy)";
    case SectorStatus::Missing:
        return "missing";
    case SectorStatus::WrongTrack:
        return "wrong track (its track holds another's sectors)";
    }
    // Reached only for a value outside the six enumerators, such as one made by a cast.
    return "unknown";
}

std::string SectorStatusKey(SectorStatus eStatus) {
    switch (eStatus) {
    case SectorStatus::Good:
        return "good";
    case SectorStatus::Retried:
        return "retried";
    case SectorStatus::Voted:
        return "voted";
    case SectorStatus::Bad:
        return "bad";
    case SectorStatus::Missing:
        return "missing";
    case SectorStatus::WrongTrack:
        return "wrong_track";
    }
    return "unknown";
}

std::array<std::size_t, kSectorStatusCount> CountByStatus(const SectorMap& map) {
    std::array<std::size_t, kSectorStatusCount> counts{};
    for (const SectorReport& s : map.Sectors)
        ++counts[static_cast<std::size_t>(s.Status)];
    return counts;
}

bool IsSectorRead(const SectorReport& s) {
    return s.Status == SectorStatus::Good || s.Status == SectorStatus::Retried ||
           (s.Status == SectorStatus::Voted && s.CrcOk);
}

bool AllSectorsRead(const SectorMap& map) {
    // A map with no sectors counts as fully read.
    for (const SectorReport& s : map.Sectors)
        if (!IsSectorRead(s)) return false;
    return true;
}

std::string SectorMapSummary(const SectorMap& map) {
    const auto counts = CountByStatus(map);
    std::string text;
    for (std::size_t k = 0; k < kSectorStatusCount; ++k) {
        // Good is index 0 and is always shown, so the summary is never empty: a map with every
        // sector missing reads "0 good, 1,440 missing" for 1,440 sectors.
        if (k != 0 && counts[k] == 0) continue;
        if (!text.empty()) text += ", ";
        const auto eStatus = static_cast<SectorStatus>(k);
        // Voted and WrongTrack take short forms here, without the detail their SectorStatusText
        // wording adds.
        text += NumberWithCommas(counts[k]) + " " +
                (eStatus == SectorStatus::Voted        ? std::string("recovered by vote")
                 : eStatus == SectorStatus::WrongTrack ? std::string("wrong track")
                                                       : SectorStatusText(eStatus));
    }
    return text;
}

SectorMap SectorMapOfImage(const DiskGeometry& geometry) {
    SectorMap map;
    map.Geometry = geometry;
    map.Sectors.reserve(geometry.Sectors());
    // Cylinder, then head, then sector gives the image file order that SectorMap.Sectors is kept
    // in.
    for (int c = 0; c < geometry.Cylinders; ++c)
        for (int h = 0; h < geometry.Heads; ++h)
            for (int s = 0; s < geometry.SectorsPerTrack; ++s)
                map.Sectors.push_back(StoredSectorReport({c, h, s}));
    return map;
}

SectorReport StoredSectorReport(const SectorPlace& place) {
    SectorReport report;
    report.Place = place;
    // Revolution stays -1 and Copies 0, since the sector was never read from a medium.
    report.Status = SectorStatus::Good;
    report.CrcOk = true;
    return report;
}

} // namespace varnex
