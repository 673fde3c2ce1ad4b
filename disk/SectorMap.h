#pragma once
// What became of each sector of a disk, however it was brought in: every
// sector of an image file as stored; of a flux capture, whether a
// revolution read it whole, whether its bytes were voted from damaged
// copies, or whether no revolution held it at all (the only sectors whose
// bytes in the image are filler); of a drive, which tries read it.

#include "DiskGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnex {

enum class SectorStatus {
    Good,       // ID and data CRCs good on the first revolution that held it
    Retried,    // good, but only on a later revolution
    Voted,      // every copy damaged: the bytes most copies agree on
    Bad,        // a single damaged copy, its bytes as read
    Missing,    // no revolution held its data: filler bytes
    WrongTrack, // the track that holds it showed another track's IDs: filler
};
inline constexpr std::size_t kSectorStatusCount = 6;

// "good", "good on a later revolution", "recovered by vote, CRC bad", ...
std::string SectorStatusText(SectorStatus eStatus);
// One word for tables and JSON: "good", "retried", "voted", "bad", "missing",
// "wrong_track".
std::string SectorStatusKey(SectorStatus eStatus);

struct SectorReport {
    SectorPlace Place;
    SectorStatus Status = SectorStatus::Missing;
    int Revolution = -1;   // the revolution whose copy was used; -1 for a vote or none
    int Copies = 0;        // data fields read of it, over all revolutions
    std::uint16_t Crc = 0; // the data CRC as stored with the copy used
    bool CrcOk = false;    // the bytes in the image match a stored CRC
};

struct SectorMap {
    DiskGeometry Geometry;
    std::vector<SectorReport> Sectors; // in image file order
};

// How many sectors have each status, indexed by the status.
std::array<std::size_t, kSectorStatusCount> CountByStatus(const SectorMap& map);
// True for a sector whose bytes a CRC confirms: Good, Retried, or a vote
// whose bytes match the stored CRC.
bool IsSectorRead(const SectorReport& sector);
bool AllSectorsRead(const SectorMap& map);
// "1,438 good, 2 good on a later revolution, 1 recovered by vote, 1 missing"
// (statuses with no sector left out, but for "good").
std::string SectorMapSummary(const SectorMap& map);

// Every sector of an image file read as stored: all good, none from flux.
SectorMap SectorMapOfImage(const DiskGeometry& geometry);
// One sector as an image file stores it: good, never read from a medium.
SectorReport StoredSectorReport(const SectorPlace& place);

} // namespace varnex
