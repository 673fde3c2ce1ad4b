// The disk's shape from its boot sector and length, the two sector orders,
// and double-sided disks written and read back through the catalogue.

#include "CatalogueEntry.h"
#include "DiskGeometry.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace varnex {
namespace {

// Builds an image of the given length filled with 0xE5 and writes the given bytes over its start;
// an empty first5 leaves no boot bytes at all, as the "without a boot sector" and "nothing stated"
// cases need.
ByteString Boot(std::string_view first5, std::size_t length) {
    ByteString image(length, '\xE5');
    image.replace(0, first5.size(), first5);
    return image;
}

// Each case pairs an image with the geometry DecideGeometry must pick, where the pick came from,
// whether the length matches it, and the boot sector's own layout when the length overrules it.
// For example, 737,280 bytes is exactly 80 * 2 * 18 * 256, so a boot sector stating kSingleSided40
// loses to the file size, and BootDisagrees carries kSingleSided40.
TEST(DecideGeometry, BootSectorAndLength) {
    // These are the same five bytes BootSectorStart writes for the layouts they are named after,
    // as the checks further down show for ss40 and ds80.
    const std::string ss40("\x18\x05\x28\x12\x40", 5), ds80("\x18\x05\x50\x12\x50", 5),
        ss80("\x18\x05\x50\x12\x40", 5), ds40("\x18\x05\x28\x12\x50", 5);
    const struct {
        const char* sCase;
        ByteString image;
        DiskGeometry expected;
        GeometrySource source;
        bool bExplained;
        // Left empty when the boot sector and the length agree, when the boot sector is unusable,
        // or when the boot sector is kept because no layout fits the length.
        std::optional<DiskGeometry> disagrees;
    } cases[] = {
        {"single-sided, as formatted", Boot(ss40, 184320), kSingleSided40,
         GeometrySource::BootSector, true, {}},
        {"double-sided 80, as formatted", Boot(ds80, 737280), kDoubleSided80,
         GeometrySource::BootSector, true, {}},
        {"368,640 that states 80 on one side", Boot(ss80, 368640), kSingleSided80,
         GeometrySource::BootSector, true, {}},
        {"368,640 that states 40 on two sides", Boot(ds40, 368640), kDoubleSided40,
         GeometrySource::BootSector, true, {}},
        {"368,640 without a boot sector: two sides of 40", Boot("", 368640), kDoubleSided40,
         GeometrySource::FileSize, true, {}},
        {"a one-sided disk read as two sides", Boot(ss40, 368640), kDoubleSided40,
         GeometrySource::FileSize, true, kSingleSided40},
        {"720 KB whose boot sector says one side", Boot(ss40, 737280), kDoubleSided80,
         GeometrySource::FileSize, true, kSingleSided40},
        {"42 cylinders stated and held", Boot("\x18\x05\x2A\x12\x40", 42 * 18 * 256),
         DiskGeometry{42, 1, 18, 256}, GeometrySource::BootSector, true, {}},
        {"no jump", Boot("\x00\x05\x50\x12\x50", 184320), kSingleSided40,
         GeometrySource::FileSize, true, {}},
        {"no cylinders", Boot(std::string("\x18\x05\x00\x12\x50", 5), 184320), kSingleSided40,
         GeometrySource::FileSize, true, {}},
        {"no sectors", Boot(std::string("\x18\x05\x50\x00\x50", 5), 737280), kDoubleSided80,
         GeometrySource::FileSize, true, {}},
        {"200 cylinders", Boot("\x18\x05\xC8\x12\x50", 737280), kDoubleSided80,
         GeometrySource::FileSize, true, {}},
        {"a length nothing explains, boot sector kept", Boot(ds80, 500000), kDoubleSided80,
         GeometrySource::BootSector, false, {}},
        {"a length nothing explains, nothing stated", Boot("", 1000), kSingleSided40,
         GeometrySource::Assumed, false, {}},
        {"four bytes", ByteString("\x18\x05\x50\x12"), kSingleSided40, GeometrySource::Assumed,
         false, {}},
        {"empty", ByteString(), kSingleSided40, GeometrySource::Assumed, false, {}},
    };
    // SCOPED_TRACE puts the case name on every failure inside the loop, so one failing row can be
    // told from the rest.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sCase);
        const GeometryDecision d = DecideGeometry(c.image);
        // GeometryText is streamed so a mismatch prints the chosen layout in words, not as raw
        // struct bytes.
        EXPECT_EQ(d.Geometry, c.expected) << GeometryText(d.Geometry);
        EXPECT_EQ(d.Source, c.source);
        EXPECT_EQ(d.LengthExplained, c.bExplained);
        EXPECT_EQ(d.BootDisagrees, c.disagrees);
    }
}

// The result is dereferenced without a check, so each of these inputs must give a geometry. The
// first input uses an explicit length because its last byte is NUL, which would end a plain C
// string early.
TEST(DecideGeometry, SectorSizeCodeAndTheBootBytesItIsWrittenWith) {
    EXPECT_EQ(GeometryFromBootSector(std::string("\x18\x05\x28\x12\x00", 5))->SectorBytes, 128);
    EXPECT_EQ(GeometryFromBootSector("\x18\x05\x28\x12\x80")->SectorBytes, 512);
    EXPECT_EQ(GeometryFromBootSector("\x18\x05\x28\x12\xD0")->SectorBytes, 1024);
    EXPECT_EQ(BootSectorStart(kSingleSided40), ByteString("\x18\x05\x28\x12\x40"));
    EXPECT_EQ(BootSectorStart(kDoubleSided80), ByteString("\x18\x05\x50\x12\x50"));
    EXPECT_EQ(GeometryText(kDoubleSided80), "80 cylinders, 2 sides, 18 sectors of 256 bytes");
}

// Logical sector 1,445 lies past side 0's 1,440 sectors, so it is cylinder 0, side 1, sector 5.
// The file interleaves the sides per cylinder, so its offset is ((0 * 2 + 1) * 18 + 5) * 256 =
// 5,888.
TEST(SectorMap, LogicalSectorsRunDownSideZeroThenSideOne) {
    // Side 1 begins after all 80 cylinders of side 0, and lies in the file
    // right after cylinder 0 of side 0.
    const SectorPlace place = PlaceOfLogicalSector(kDoubleSided80, 18 * 80 + 5);
    EXPECT_EQ(place, (SectorPlace{0, 1, 5}));
    EXPECT_EQ(ImageOffsetOf(kDoubleSided80, place), ((0 * 2 + 1) * 18 + 5) * 256u);
    // Logical sector 1,439 is the last one on side 0, at cylinder 79, sector 17.
    EXPECT_EQ(PlaceOfLogicalSector(kDoubleSided80, 18 * 80 - 1), (SectorPlace{79, 0, 17}));
    // This logical byte is byte 7 of logical sector 1,445, which the check above places at file
    // sector 23.
    EXPECT_EQ(ImageOffsetOfLogicalByte(kDoubleSided80, 18 * 80 * 256 + 5 * 256 + 7),
              (18 + 5) * 256u + 7);
    // With one side, the logical and file orders coincide, so any byte keeps its offset.
    EXPECT_EQ(ImageOffsetOfLogicalByte(kSingleSided40, 12345), 12345u);

    // For each geometry, the round trip through LogicalSectorAt must give back s. As many distinct
    // offsets as sectors shows no two sectors share a place, and a top offset of ImageBytes() -
    // 256 shows the map ends exactly at the file's end.
    for (const DiskGeometry& g : {kSingleSided40, kDoubleSided40, kDoubleSided80}) {
        std::set<std::size_t> offsets;
        for (std::size_t s = 0; s < g.Sectors(); ++s) {
            const SectorPlace p = PlaceOfLogicalSector(g, s);
            ASSERT_EQ(LogicalSectorAt(g, p), s);
            offsets.insert(ImageOffsetOf(g, p));
        }
        EXPECT_EQ(offsets.size(), g.Sectors());
        EXPECT_EQ(*offsets.rbegin(), g.ImageBytes() - 256);
    }
}

TEST(SectorMap, TheTwoOrdersAreEachOthersInverse) {
    ByteString image(kDoubleSided80.ImageBytes(), '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>((i / 256) * 7 + i % 251);
    const ByteString logical = LogicalView(image, kDoubleSided80);
    // Logical sector 1,440, the first on side 1, comes from file sector 18, right after cylinder 0
    // of side 0.
    EXPECT_EQ(logical.substr(18 * 80 * 256, 256), image.substr(18 * 256, 256));
    // This shows ImageFromLogical undoes LogicalView. In the cut-off case next, logical sectors 0
    // to 35 (cylinders 0 and 1 of side 0) lie within the first 54 file sectors. Logical sector 36
    // sits at file sector 72, past the cut, so 36 sectors come back.
    EXPECT_EQ(ImageFromLogical(logical, kDoubleSided80), image);
    // A cut-off image gives what lies before the first missing sector.
    EXPECT_EQ(LogicalView(image.substr(0, 3 * 18 * 256 + 300), kDoubleSided80).size(),
              2 * 18 * 256u);
    // A single-sided image shorter than one sector comes back unchanged.
    EXPECT_EQ(LogicalView("abc", kSingleSided40), "abc");
}

// A double-sided disk with a file on the last cylinder of side 0 that runs
// onto side 1, a hidden file and a catalogue of nine blocks.
struct DoubleSidedDisk {
    // Constructed with nine catalogue blocks, so the first file begins at block 9.
    DoubleSidedDisk() : writer("two sides", kDoubleSided80, 9) {
        // Fill side 0 up to its last cylinder: blocks 9 to 1,428, in files
        // of 240 blocks and one of 220.
        for (int i = 0; i < 5; ++i)
            writer.AddFile(3, 0x8000, 0, "big" + std::to_string(i), Pattern(240 * 256 - 7, i));
        // 5 * 240 + 220 = 1,420 blocks after block 9, so the next file starts at block 1,429.
        writer.AddFile(3, 0x8000, 0, "fill", Pattern(220 * 256 - 7, 1));
        writer.AddFile(0, 10, 5, "crossing", Pattern(20 * 256, 2));
        // The name starts with a NUL byte and needs an explicit length of 7. That first byte makes
        // the file hidden and shows as "{chr 0}" in the name.
        writer.AddFile(3, 0x4000, 0x8000, std::string("\0hidden", 7), Pattern(6912, 3));
        image = writer.Build();
    }
    // Deterministic bytes that differ by seed and change every 256 bytes, so the files, and the
    // blocks within one file, do not match each other.
    static ByteString Pattern(std::size_t n, int seed) {
        ByteString s(n, '\0');
        for (std::size_t i = 0; i < n; ++i)
            s[i] = static_cast<char>(i * 31 + seed * 17 + i / 256);
        return s;
    }
    OpusImageWriter writer;
    ByteString image;
};

TEST(DoubleSidedDisk, FilesOnBothSidesReadBackWhole) {
    const DoubleSidedDisk disk;
    // 737,280 is 80 * 2 * 18 * 256.
    ASSERT_EQ(disk.image.size(), 737280u);
    EXPECT_EQ(disk.image.substr(0, 5), ByteString("\x18\x05\x50\x12\x50"));
    test::RecordingLog log;
    const auto catalogue = ReadDiskCatalogue(disk.image, log);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->Geometry.Geometry, kDoubleSided80);
    EXPECT_TRUE(catalogue->Notes.empty());
    const auto& files = catalogue->Files;
    // Nine files means one entry ahead of the eight added files, which follow from index 1 in the
    // order they were added.
    ASSERT_EQ(files.size(), 9u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(files[1 + i].Data, DoubleSidedDisk::Pattern(240 * 256 - 7, i)) << i;
    EXPECT_EQ(files[6].Data, DoubleSidedDisk::Pattern(220 * 256 - 7, 1));
    EXPECT_EQ(files[7].Data, DoubleSidedDisk::Pattern(20 * 256, 2));
    EXPECT_EQ(files[8].Data, DoubleSidedDisk::Pattern(6912, 3));
    EXPECT_FALSE(IsHiddenFile(files[7]));
    EXPECT_TRUE(IsHiddenFile(files[8]));
    EXPECT_EQ(files[8].Entry.Name.substr(0, 7), "{chr 0}");

    // "crossing" starts at block 1,429, logical sector 1,430: cylinder 79,
    // sector 8 of side 0, the last track of side 0 in the file; its last
    // blocks lie on cylinder 0 of side 1, right after cylinder 0 of side 0.
    EXPECT_EQ(files[7].Entry.Word1, 1429);
    // Cylinder 79, side 0, sector 8 is file sector 2,852, on the next-to-last track of the file,
    // since side 1's cylinder 79 follows it.
    const std::size_t header = ((79 * 2 + 0) * 18 + 8) * 256;
    EXPECT_EQ(disk.image[header], '\0'); // BASIC
    const std::size_t firstOnSideOne = (1 * 18 + 0) * 256;
    // Logical sectors 1,430 to 1,439 are the ten sectors left on side 0, minus the 7 header bytes
    // ahead of the data.
    const std::size_t bytesOnSideZero = 10 * 256 - 7;
    EXPECT_EQ(disk.image.substr(firstOnSideOne, 256),
              files[7].Data.substr(bytesOnSideZero, 256));
}

TEST(DoubleSidedDisk, ACatalogueOfMoreThanSevenSectorsIsReadToItsEnd) {
    // Ten catalogue blocks hold the 150 entries, more than the seven sectors a damaged entry falls
    // back to, so every file must still be found.
    OpusImageWriter writer("many", kDoubleSided80, 10);
    for (int i = 0; i < 150; ++i)
        writer.AddFile(3, static_cast<std::uint16_t>(i), 0, "f" + std::to_string(i),
                       ByteString(1, static_cast<char>(i)));
    test::RecordingLog log;
    const auto catalogue = ReadDiskCatalogue(writer.Build(), log);
    ASSERT_TRUE(catalogue);
    // The 150 added files plus the leading entry; the last one's single data byte is 149.
    ASSERT_EQ(catalogue->Files.size(), 151u);
    EXPECT_EQ(catalogue->Files[150].Data, ByteString(1, static_cast<char>(149)));
}

TEST(DoubleSidedDisk, AWildCatalogueSizeIsANoteAndSevenSectors) {
    ByteString image = OpusImageWriter("wild").Build();
    image[CatalogueEntryOffset(0) + 4] = '\x00';
    // Bytes 4 and 5 of entry 0, read low byte first, now give 0x4000, a catalogue end the disk
    // cannot hold. That should yield exactly one CatalogueSizeDamaged note, with seven sectors
    // read.
    image[CatalogueEntryOffset(0) + 5] = '\x40'; // block 16,384
    test::RecordingLog log;
    const auto catalogue = ReadDiskCatalogue(image, log);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->Notes.size(), 1u);
    EXPECT_EQ(catalogue->Notes[0].Kind, DecodeNoteKind::CatalogueSizeDamaged);
    EXPECT_EQ(DecodeNoteText(catalogue->Notes[0]),
              "the disk's entry states a catalogue ending at block 16384, which cannot be; "
              "seven sectors are read");
}

TEST(DoubleSidedDisk, ADiskWrittenByAnotherToolStatesTwoSidesOf80) {
    const auto path = std::filesystem::path(VARNEX_CORPUS_DIR) / "blank_80t_double_sided.opd";
    // The test is skipped rather than failed when the corpus file is absent.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus disk not found: " << path;
    std::ifstream in(path, std::ios::binary);
    const ByteString image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const GeometryDecision d = DecideGeometry(image);
    EXPECT_EQ(d.Geometry, kDoubleSided80);
    EXPECT_EQ(d.Source, GeometrySource::BootSector);
    test::RecordingLog log;
    const auto catalogue = ReadDiskCatalogue(image, log);
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->Notes.empty());
    // Our blank disk of the same shape has the same boot bytes, catalogue
    // (end entry naming block 2,879) and length.
    const ByteString ours = OpusImageWriter("SpeccyPL", kDoubleSided80).Build();
    EXPECT_EQ(ours.size(), image.size());
    EXPECT_EQ(ours.substr(0, 5), image.substr(0, 5));
    // Bytes 256 to 2,047 are sectors 1 to 7, compared whole. Of sector 0, only the first five boot
    // bytes are compared.
    EXPECT_EQ(ours.substr(256, 2048 - 256), image.substr(256, 2048 - 256));
}

// IsLoggedAsError is false for the three layout and catalogue-size kinds and true for every other
// kind listed.
TEST(DecodeNoteText, EveryKindInItsOwnWords) {
    const struct {
        DecodeNote note;
        const char* sWords;
        bool bLogged;
    } cases[] = {
        {{DecodeNoteKind::GeometryFromFileSize, 0, "40 cylinders"},
         "the boot sector states 40 cylinders, but the file's length fits another layout, "
         "which is used",
         false},
        {{DecodeNoteKind::LengthUnexplained, 1000, "40 cylinders"},
         "the file's length fits no known layout; it is read as 40 cylinders",
         false},
        {{DecodeNoteKind::CatalogueSizeDamaged, 7, {}},
         "the disk's entry states a catalogue ending at block 7, which cannot be; seven sectors "
         "are read",
         false},
        {{DecodeNoteKind::CatalogueEntryUndecodable, 3, {}},
         "a catalogue entry could not be decoded; it is left out",
         true},
        {{DecodeNoteKind::DuplicateLineNumber, 20, {}},
         "a line number appears more than once; only its first line is listed",
         true},
        {{DecodeNoteKind::LineHeaderCut, 7, {}},
         "the program ends inside a line's number or length; that line is not listed",
         true},
        {{DecodeNoteKind::NotAVariable, 6, {}},
         "the variables area holds bytes that are no variable; the rest of it is not listed",
         true},
        {{DecodeNoteKind::ProgramUnreadable, 0, {}},
         "the program lines could not be read to their end",
         true},
        {{DecodeNoteKind::VariablesUnreadable, 9, {}},
         "the variables could not be read to their end",
         true},
        {{DecodeNoteKind::VariableDamaged, 6, {}},
         "a saved variable is damaged or cut short; it is not listed",
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeNoteText(c.note), c.sWords);
        EXPECT_EQ(IsLoggedAsError(c.note.Kind), c.bLogged) << c.sWords;
    }
}

TEST(DecodeNotesSummary, EachKindOnceWithItsCountAndRepeatedLinesByNumber) {
    // Only the kind and position matter here, so the third field is left empty.
    const auto note = [](DecodeNoteKind kind, std::size_t lPosition) {
        return DecodeNote{kind, lPosition, {}};
    };
    // No notes give no lines.
    EXPECT_EQ(DecodeNotesSummary({}), std::vector<std::string>{});
    EXPECT_EQ(DecodeNotesSummary({note(DecodeNoteKind::VariableDamaged, 0),
                                  note(DecodeNoteKind::DuplicateLineNumber, 20),
                                  note(DecodeNoteKind::DuplicateLineNumber, 10),
                                  note(DecodeNoteKind::DuplicateLineNumber, 10),
                                  note(DecodeNoteKind::CatalogueEntryUndecodable, 4),
                                  note(DecodeNoteKind::CatalogueEntryUndecodable, 9),
                                  note(DecodeNoteKind::CatalogueEntryUndecodable, 12)}),
              (std::vector<std::string>{
                  "a saved variable is damaged or cut short; it is not listed",
                  "line 20 appears twice; the second copy is not listed",
                  "line 10 appears 3 times; only the first copy is listed",
                  "a catalogue entry could not be decoded; it is left out (3 times)"}));
}

} // namespace
} // namespace varnex
