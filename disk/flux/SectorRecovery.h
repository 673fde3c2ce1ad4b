#pragma once
// Gathering every copy of every sector over all revolutions of a capture,
// and choosing, per sector, the bytes the image gets: a copy whose CRCs are
// good (the earliest revolution's), else the bytes most damaged copies agree
// on, else filler. A copy counts only for the sector its ID names, and only
// when read from the track that holds that cylinder and side: a track read
// on side 1 whose IDs say side 0 holds another track's flux ("wrong track").

#include "ByteString.h"
#include "FluxLayout.h"
#include "MfmDecoder.h"
#include "SectorMap.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace varnex {

class SectorRecovery {
public:
    // The sectors one revolution of a drive track showed; cylinder and head
    // are the track's as the capture numbers it. Fields whose ID CRC is bad
    // are not placed.
    void AddRevolution(int cylinder, int head, int revolution,
                       const std::vector<MfmSector>& sectors);

    // The layout the IDs seen show.
    FluxLayout Layout() const { return FindFluxLayout(m_ids); }

    // The bytes of one sector (its place in the image, numbered by
    // layout.SectorIds) as Finish would choose them, or nothing when no
    // revolution held its data.
    std::optional<ByteString> Chosen(const FluxLayout& layout, const SectorPlace& place) const;

    // The image in file order for `geometry` (the layout's, or one a boot
    // sector states that holds it), with the map of what became of each
    // sector; sectors without a good copy of their own hold byFill.
    ByteString Finish(const FluxLayout& layout, const DiskGeometry& geometry, SectorMap& map,
                      char byFill = '\xE5') const;

private:
    struct Copy {
        int Revolution;
        int TrackCylinder; // the drive track it was read from
        bool CrcOk;
        bool Deleted;
        std::uint16_t Crc;
        ByteString Data;
    };
    struct Choice {
        SectorReport Report;
        ByteString Data;
    };
    Choice Choose(const FluxLayout& layout, const SectorPlace& place, std::size_t lBytes) const;
    bool ShowsAnotherTrack(const FluxLayout& layout, const SectorPlace& place) const;

    struct Copies {
        int DataFieldsRead = 0; // also those dropped once a good copy was kept
        std::vector<Copy> Kept;
    };
    using Key = std::tuple<int, int, int>; // cylinder, head, sector ID
    std::map<Key, Copies> m_copies;
    IdsByTrack m_ids;
};

} // namespace varnex
