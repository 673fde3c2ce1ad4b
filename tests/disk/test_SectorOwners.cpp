// What each sector holds, from a catalogue our own image writer makes: on a
// double-sided disk a file that crosses from side 0 to side 1 owns sectors of
// both, placed in the image's file order.

#include "OpusImageWriter.h"
#include "RecordingLog.h"
#include "SectorOwners.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using Kind = SectorOwner::Kind;

TEST(SectorOwners, NameTheBootSectorTheCatalogueAndEachFileInFileOrder) {
    const DiskGeometry g{3, 2, 18, 256}; // 54 sectors a side
    OpusImageWriter writer("owners", g);
    writer.AddFile(3, 32768, 0, "small", ByteString(300, 'a')); // header + 300 bytes: 2 blocks
    // Filler to bring the next file up to the last sectors of side 0.
    writer.AddFile(3, 32768, 0, "pad", ByteString(256 * 42 - 7, 'p'));
    const std::uint16_t crossing = writer.NextBlock();
    writer.AddFile(3, 32768, 0, "crossing", ByteString(256 * 4 - 7, 'c'));
    const ByteString image = writer.Build();
    test::RecordingLog log;
    const auto catalogue = ReadDiskCatalogue(image, log);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->Geometry.Geometry, g);
    const std::vector<SectorOwner> owners = SectorOwners(*catalogue);
    ASSERT_EQ(owners.size(), g.Sectors());

    const auto at = [&](int c, int h, int s) { return owners[ImageOffsetOf(g, {c, h, s}) / 256]; };
    EXPECT_EQ(at(0, 0, 0), (SectorOwner{Kind::Boot, 0}));
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(at(0, 0, s), (SectorOwner{Kind::Catalogue, 0})) << s;
    EXPECT_EQ(at(0, 0, 8), (SectorOwner{Kind::File, 1}));
    EXPECT_EQ(at(0, 0, 9), (SectorOwner{Kind::File, 1}));
    EXPECT_EQ(at(0, 0, 10), (SectorOwner{Kind::File, 2}));
    // The crossing file's four blocks: logical sectors crossing + 1 to + 4,
    // the first of them on side 0's last track and the rest on side 1.
    const std::size_t first = crossing + 1u;
    ASSERT_EQ(first, 52u) << "the filler no longer leads the file to the end of side 0";
    EXPECT_EQ(at(2, 0, 16), (SectorOwner{Kind::File, 3}));
    EXPECT_EQ(at(2, 0, 17), (SectorOwner{Kind::File, 3}));
    EXPECT_EQ(at(0, 1, 0), (SectorOwner{Kind::File, 3}));
    EXPECT_EQ(at(0, 1, 1), (SectorOwner{Kind::File, 3}));
    EXPECT_EQ(at(0, 1, 2), (SectorOwner{Kind::Free, 0}));
    EXPECT_EQ(SectorOwnerText(at(0, 1, 0), catalogue->Files), "file 3 (crossing)");
    EXPECT_EQ(SectorOwnerText(at(0, 0, 3), catalogue->Files), "the catalogue");
    EXPECT_EQ(SectorOwnerText(at(2, 1, 17), catalogue->Files), "no file");
}

TEST(SectorOwners, BlocksClaimedPastTheDiskAreLeftOut) {
    DiskCatalogue catalogue;
    catalogue.Geometry.Geometry = DiskGeometry{2, 1, 4, 256};
    catalogue.Files.resize(2);
    catalogue.Files[0].Entry.Word1 = 0;
    catalogue.Files[0].Entry.Word2 = 0;
    catalogue.Files[1].Entry.Word1 = 5;
    catalogue.Files[1].Entry.Word2 = 0xFFFF;
    const std::vector<SectorOwner> owners = SectorOwners(catalogue);
    ASSERT_EQ(owners.size(), 8u);
    EXPECT_EQ(owners[1], (SectorOwner{Kind::Catalogue, 0}));
    EXPECT_EQ(owners[5], (SectorOwner{Kind::Free, 0}));
    EXPECT_EQ(owners[6], (SectorOwner{Kind::File, 1}));
    EXPECT_EQ(owners[7], (SectorOwner{Kind::File, 1}));
}

} // namespace
} // namespace varnex
