#pragma once
// Captures of small test disks in every container, with a fixed plan of
// damage and the sector map the decoder must give back for it.

#include "FluxContainerWriters.h"
#include "KryoFluxReader.h"
#include "SectorMap.h"
#include "TempFolder.h"

#include <string>

namespace varnex::test {

enum class Container { Scp, KryoFluxFolder, KryoFluxFile, HfeV1, HfeV3 };

inline const char* ContainerName(Container c) {
    switch (c) {
    case Container::Scp: return "Scp";
    case Container::KryoFluxFolder: return "KryoFluxFolder";
    case Container::KryoFluxFile: return "KryoFluxFile";
    case Container::HfeV1: return "HfeV1";
    case Container::HfeV3: return "HfeV3";
    }
    return "?";
}

// Damage on some revolutions of three sectors, on every revolution of two:
//   cylinder 1 side 0 sector 4: a bad byte on revolution 0 only
//   cylinder 4 side 0 sector 2: a bad byte on revolution 1 only
//   cylinder 2, last side, sector 7: a different bad byte on every revolution
//   cylinder 3 side 0 sector 11: no data field on any revolution
inline SectorDamage PlannedDamage(int c, int h, int s, int r, int lastHead) {
    if (c == 1 && h == 0 && s == 4 && r == 0) return SectorDamage::DataByte;
    if (c == 4 && h == 0 && s == 2 && r == 1) return SectorDamage::DataByte;
    if (c == 2 && h == lastHead && s == 7) return SectorDamage::DataByte;
    if (c == 3 && h == 0 && s == 11) return SectorDamage::NoDataField;
    return SectorDamage::None;
}

// Writes the capture of `image` into `dir`, with the planned damage unless
// bClean, its sectors numbered from firstSectorId, and returns the path to
// open.
inline std::string WriteCapture(const TempFolder& dir, Container c, std::string_view image,
                                const DiskGeometry& g, int revolutions, const FluxShape& shape,
                                bool bClean = false, int firstSectorId = 0) {
    const int lastHead = g.Heads - 1;
    DamagePlan damage;
    if (!bClean)
        damage = [lastHead](int cy, int h, int s, int r) {
            return PlannedDamage(cy, h, s, r, lastHead);
        };
    if (c == Container::HfeV1 || c == Container::HfeV3)
        return dir.Write("disk.hfe", WriteHfe(ImageToHfeTracks(image, g, damage, firstSectorId), g.Heads,
                                              c == Container::HfeV3));
    const std::vector<FluxTrack> tracks = ImageToFlux(image, g, revolutions, shape, damage, firstSectorId);
    if (c == Container::Scp) return dir.Write("disk.scp", WriteScp(tracks, g.Heads));
    std::filesystem::create_directories(FsPath(dir / "stream"));
    for (const FluxTrack& t : tracks)
        WriteFile(KryoFluxTrackPath(dir / "stream/track", t.Cylinder, t.Head),
                  WriteKryoFluxStream(t));
    return c == Container::KryoFluxFolder ? dir / "stream" : dir / "stream/track01.0.raw";
}

} // namespace varnex::test
