#pragma once
// The layout a capture shows, found from the ID fields of its tracks
// whatever disk it holds: sectors per track, their size and numbers, the
// sides and cylinders, how the capture stepped, and where tracks disagree.
// An Opus disk has 18 sectors of 256 bytes numbered 0 to 17; a PC disk 9 or
// 18 of 512 numbered from 1, a CPC disk 9 of 512 numbered 0xC1 to 0xC9, a
// TR-DOS disk 16 of 256 numbered from 1.

#include "DiskGeometry.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace varnex {

struct FluxLayout {
    int Cylinders = 0;
    int Heads = 1;
    int SizeCode = 1;
    std::vector<int> SectorIds; // as the ID fields number them, ascending
    // Drive tracks per cylinder: 2 for a 40-cylinder disk captured in an
    // 80-track drive without double stepping.
    int CylinderStep = 1;
    // Where tracks disagree with the layout, and how; what the boot sector
    // said when the flux overruled it.
    std::vector<std::string> Notes;

    bool Empty() const { return SectorIds.empty(); }
    int SectorBytes() const { return 128 << SizeCode; }
    // 18 sectors of 256 bytes numbered 0 to 17.
    bool IsOpus() const;
    // The image's shape: the sectors of a track in ID order.
    DiskGeometry Geometry() const;
};

// "9 sectors of 512 bytes per track, numbered 1-9, 40 cylinders, 2 sides".
std::string FluxLayoutText(const FluxLayout& layout);
// "this capture holds a disk of 9 sectors ...: not an Opus disk", or, for a
// capture in which no sector could be read at all, says that.
std::string NotAnOpusDiskText(const FluxLayout& layout);

// One ID field as a drive track showed it (good ID CRC).
struct SeenId {
    int Cylinder = 0;
    int Head = 0;
    int Sector = 0;
    int SizeCode = 0;
    auto operator<=>(const SeenId&) const = default;
};
// The drive track (as the capture numbers it) and the IDs its revolutions
// showed.
using TrackKey = std::pair<int, int>; // cylinder, head
using IdsByTrack = std::map<TrackKey, std::set<SeenId>>;

// The cylinder a drive track holds at `step` tracks per cylinder; an odd
// track between two cylinders of a double-stepped capture may hold either.
bool TrackHoldsCylinder(int trackCylinder, int idCylinder, int step);

// The layout the tracks show: the commonest set of sectors on a track whose
// IDs name that track, the highest cylinder, and side 1 when the capture
// read any ID on it. Empty when no track showed an ID.
FluxLayout FindFluxLayout(const IdsByTrack& tracks);

} // namespace varnex
