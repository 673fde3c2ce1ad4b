// The disk map's cells from a sector map and the catalogue: the shade of
// each, unused sectors told from damaged ones, the tooltip, a file's cells.

#include "DiskMapCells.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

struct Disk {
    ByteString image;
    DiskCatalogue catalogue;
};

Disk SmallDisk() {
    OpusImageWriter writer("cells", DiskGeometry{2, 1, 18, 256});
    writer.AddFile(3, 32768, 0, "first", ByteString(600, 'a')); // blocks 7-9: sectors 8-10
    Disk d;
    d.image = writer.Build();
    test::RecordingLog log;
    d.catalogue = *ReadDiskCatalogue(d.image, log);
    return d;
}

TEST(DiskMapCells, ShadeEverySectorByStatusAndUse) {
    const Disk d = SmallDisk();
    SectorMap map = SectorMapOfImage(d.catalogue.Geometry.Geometry);
    map.Sectors[9].Status = SectorStatus::Retried;  // inside the file
    map.Sectors[10].Status = SectorStatus::Voted;   // inside the file
    map.Sectors[20].Status = SectorStatus::Missing; // free, but lost all the same
    map.Sectors[3].Status = SectorStatus::Bad;      // the catalogue
    const auto owners = SectorOwners(d.catalogue);
    const std::vector<DiskMapCell> cells = DiskMapCells(map, owners, d.catalogue.Files);
    ASSERT_EQ(cells.size(), 36u);

    const struct {
        std::size_t at;
        DiskMapShade shade;
    } want[] = {{0, DiskMapShade::Good},     {3, DiskMapShade::Bad},    {8, DiskMapShade::Good},
                {9, DiskMapShade::Retried},  {10, DiskMapShade::Voted}, {11, DiskMapShade::Unused},
                {20, DiskMapShade::Missing}, {35, DiskMapShade::Unused}};
    for (const auto& w : want)
        EXPECT_EQ(cells[w.at].Shade, w.shade) << w.at;

    EXPECT_EQ(cells[10].Tooltip,
              "Cylinder 0, side 0, sector 10: recovered by vote, CRC bad\nfile 1 (first)");
    EXPECT_EQ(cells[20].Tooltip, "Cylinder 1, side 0, sector 2: missing\nno file");
    EXPECT_EQ(CellsOfFile(cells, 1), (std::vector<std::size_t>{8, 9, 10}));
    EXPECT_TRUE(CellsOfFile(cells, 2).empty());
}

TEST(DiskMapCells, WithoutACatalogueNothingIsNamedOrUnused) {
    const SectorMap map = SectorMapOfImage(DiskGeometry{1, 1, 18, 256});
    const std::vector<DiskMapCell> cells = DiskMapCells(map, {}, {});
    ASSERT_EQ(cells.size(), 18u);
    for (const DiskMapCell& c : cells)
        EXPECT_EQ(c.Shade, DiskMapShade::Good);
    EXPECT_EQ(cells[17].Tooltip, "Cylinder 0, side 0, sector 17: good");
}

} // namespace
} // namespace varnex
