#pragma once
// Gathering every copy of every sector over all revolutions of a capture,
// and choosing, per sector, the bytes the image gets: a copy whose CRCs are
// good (the earliest revolution's), else the bytes most damaged copies agree
// on, else filler.

#include "ByteString.h"
#include "MfmDecoder.h"
#include "SectorMap.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace varnex {

class SectorRecovery {
public:
    // The sectors one revolution of a track showed. The side is the head
    // that read the track; the cylinder and sector are those the ID field
    // states, so a capture stepped twice per cylinder still lands each
    // sector in its place. Fields whose ID CRC is bad are not placed.
    void AddRevolution(int head, int revolution, const std::vector<MfmSector>& sectors);

    // What the capture shows of the disk's shape: the highest cylinder and
    // sector numbers seen with a good ID, and whether side 1 held any.
    int CylindersSeen() const { return m_maxCylinder + 1; }
    int HeadsSeen() const { return m_bSide1 ? 2 : 1; }
    int SectorsPerTrackSeen() const { return m_maxSector + 1; }
    int SizeCodeSeen() const { return m_sizeCode; }

    // The bytes of one sector as Finish would choose them, or nothing when
    // no revolution held its data.
    std::optional<ByteString> Chosen(const SectorPlace& place, std::size_t lBytes) const;

    // The image in file order for `geometry`, with the map of what became of
    // each sector; missing sectors hold byFill.
    ByteString Finish(const DiskGeometry& geometry, SectorMap& map, char byFill = '\xE5') const;

private:
    struct Copy {
        int Revolution;
        bool CrcOk;
        bool Deleted;
        std::uint16_t Crc;
        ByteString Data;
    };
    struct Choice {
        SectorReport Report;
        ByteString Data;
    };
    Choice Choose(const SectorPlace& place, std::size_t lBytes) const;

    struct Copies {
        int DataFieldsRead = 0; // also those dropped once a good copy was kept
        std::vector<Copy> Kept;
    };
    using Key = std::tuple<int, int, int>; // cylinder, head, sector
    std::map<Key, Copies> m_copies;
    int m_maxCylinder = -1;
    int m_maxSector = -1;
    int m_sizeCode = 1;
    bool m_bSide1 = false;
};

} // namespace varnex
