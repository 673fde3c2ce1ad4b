// What the disk map shows, decided without a window: the summary by where
// the map came from, the legend's words and counts, a map from another disk
// never laid over this one, a disk without a catalogue, and the cell of a
// place on the disk.

#include "DiskMapContents.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

constexpr DiskGeometry kSmall{4, 2, 18, 256}; // 144 sectors, two sides

ByteString SmallDisk() {
    OpusImageWriter writer("small", kSmall);
    writer.AddFile(3, 32768, 0, "code", ByteString(600, 'c')); // sectors 8 to 10
    return writer.Build();
}

// A map of kSmall as a medium gave it: every sector read once, sector 9
// (in the file) on a later attempt, sector 40 (free) not at all.
SectorMap ReadMap() {
    SectorMap map = SectorMapOfImage(kSmall);
    for (SectorReport& s : map.Sectors)
        s.Copies = 1;
    map.Sectors[9].Status = SectorStatus::Retried;
    map.Sectors[40].Status = SectorStatus::Missing;
    return map;
}

std::vector<std::string> LegendTexts(const DiskMapContents& c) {
    std::vector<std::string> texts;
    for (const DiskMapLegendEntry& e : c.Legend)
        texts.push_back(e.Text);
    return texts;
}

TEST(DiskMapContents, TheSummaryAndLegendSayWhereTheMapCameFrom) {
    const ByteString image = SmallDisk();
    test::RecordingLog log;
    const ImageLoadDetails stored{};
    const ImageLoadDetails capture{DiskOrigin::FluxCapture, FluxContainer::Scp, ReadMap()};
    const ImageLoadDetails drive{DiskOrigin::DriveRead, FluxContainer::None, ReadMap()};
    const struct {
        const char* sFrom;
        const ImageLoadDetails& details;
        std::string sSummary, sRetriedLegend, sTooltip9;
    } cases[] = {
        {"image file", stored, "every sector as stored: 144 good", "good on a later revolution (0)",
         "Cylinder 0, side 0, sector 9: good\nfile 1 (code)"},
        {"capture", capture, "SCP capture: 142 good, 1 good on a later revolution, 1 missing",
         "good on a later revolution (1)",
         "Cylinder 0, side 0, sector 9: good on a later revolution\nfile 1 (code)"},
        // A drive has tries where a capture has revolutions.
        {"drive", drive, "read from a drive: 142 good, 1 good on a later try, 1 missing",
         "good on a later try (1)",
         "Cylinder 0, side 0, sector 9: good on a later try\nfile 1 (code)"},
    };
    for (const auto& c : cases) {
        const DiskMapContents contents = MakeDiskMapContents(image, c.details, log);
        EXPECT_EQ(contents.Summary, c.sSummary) << c.sFrom;
        ASSERT_EQ(contents.Legend.size(), kDiskMapShadeCount) << c.sFrom;
        EXPECT_EQ(contents.Legend[1].Text, c.sRetriedLegend) << c.sFrom;
        EXPECT_EQ(contents.Cells.at(9).Tooltip, c.sTooltip9) << c.sFrom;
        std::size_t lCounted = 0;
        for (const DiskMapLegendEntry& e : contents.Legend)
            lCounted += e.Count;
        EXPECT_EQ(lCounted, kSmall.Sectors()) << c.sFrom;
    }
    // The boot sector, the catalogue and the file's three sectors are used.
    EXPECT_EQ(LegendTexts(MakeDiskMapContents(image, capture, log)),
              (std::vector<std::string>{
                  "good (10)", "good on a later revolution (1)", "recovered by vote, CRC bad (0)",
                  "bad (one damaged copy) (0)", "missing (1)", "good, no file uses it (132)"}));
}

TEST(DiskMapContents, AMapOfAnotherShapeIsNeverLaidOverTheDisk) {
    const ByteString image = SmallDisk();
    test::RecordingLog log;
    SectorMap other = SectorMapOfImage(kSingleSided40);
    other.Sectors[9].Status = SectorStatus::Missing;
    SectorMap cut = ReadMap();
    cut.Sectors.pop_back();
    for (const SectorMap& stale : {other, cut}) {
        const DiskMapContents c = MakeDiskMapContents(
            image, ImageLoadDetails{DiskOrigin::FluxCapture, FluxContainer::Scp, stale}, log);
        EXPECT_EQ(c.Geometry, kSmall);
        ASSERT_EQ(c.Cells.size(), kSmall.Sectors());
        EXPECT_EQ(c.Summary, "every sector as stored: 144 good");
        EXPECT_EQ(c.Cells[9].Shade, DiskMapShade::Good);
    }
}

TEST(DiskMapContents, ADiskWithoutACatalogueNamesNothing) {
    // A cut image holds no catalogue: the map's own geometry is drawn, and
    // no good sector is called unused, as nothing says what is used.
    const ByteString image(100, '\0');
    test::RecordingLog log;
    const DiskMapContents c = MakeDiskMapContents(
        image, ImageLoadDetails{DiskOrigin::FluxCapture, FluxContainer::Hfe, ReadMap()}, log);
    EXPECT_EQ(c.Geometry, kSmall);
    EXPECT_TRUE(c.DiskName.empty());
    EXPECT_TRUE(c.Files.empty());
    EXPECT_EQ(c.FileName(1), "");
    ASSERT_EQ(c.Cells.size(), kSmall.Sectors());
    EXPECT_EQ(c.Legend.back().Count, 0u);
    EXPECT_EQ(c.Cells[40].Shade, DiskMapShade::Missing);
}

TEST(DiskMapContents, NamesAndCellsByPlace) {
    test::RecordingLog log;
    const DiskMapContents c = MakeDiskMapContents(SmallDisk(), {}, log);
    EXPECT_EQ(c.DiskName, "small");
    EXPECT_EQ(c.FileName(1), "code");
    EXPECT_EQ(c.FileName(2), "");

    // Side 1 of a cylinder follows side 0 of it in the image.
    const struct {
        int c, h, s;
        std::optional<std::size_t> cell;
    } places[] = {
        {0, 0, 0, 0},
        {0, 0, 17, 17},
        {0, 1, 0, 18},
        {3, 1, 17, 143},
        {-1, 0, 0, std::nullopt},
        {4, 0, 0, std::nullopt},
        {0, 2, 0, std::nullopt},
        {0, 0, 18, std::nullopt},
        {0, -1, 3, std::nullopt},
    };
    for (const auto& p : places)
        EXPECT_EQ(c.CellAt(p.c, p.h, p.s), p.cell) << p.c << "," << p.h << "," << p.s;
}

} // namespace
} // namespace varnex
