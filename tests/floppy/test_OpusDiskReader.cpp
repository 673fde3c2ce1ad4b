// Reading a whole disk side by side: the drive box's letters, the order of
// the sides, the three tries, filler bytes and the sector-by-sector rescue.

#include "FloppyFakes.h"
#include "FloppyFaults.h"
#include "OpusDiskReader.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"
#include "SimulatedFloppyPort.h"

#include <gtest/gtest.h>

#include <optional>

namespace varnex::test {
namespace {

// Exercises OpusDiskReader, which reads a disk one side per ReadNextSide call until Finished and
// builds Image() from the sides in order. It also tests DriveNumberFromText and FDReadText, which
// turn the drive box's text and the driver's errors into numbers and messages. Reads run against a
// SimulatedFloppyPort over a marked image, with faults injected through the fault language, so
// every returned line and every byte of the image can be compared with the source. The tests cover
// side order for one and two heads, geometry taken from the boot sector, three tries per side,
// filling unreadable sides, the sector-by-sector rescue and the per-sector read map.
TEST(DriveNumberFromText, LettersAndTheirSpaces) {
    // A letter may only be followed by spaces. Leading spaces, two letters, digits, empty or blank
    // text, and a byte above ASCII are all refused. So are '@' and '[', the ASCII neighbours of A
    // and Z.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"A", 0},
        {"a", 0},
        {"b", 1},
        {"Z", 25},
        {"a ", 0},
        {"A   ", 0},
        {" a", std::nullopt},
        {"ab", std::nullopt},
        {"1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"@", std::nullopt},
        {"[", std::nullopt},
        {"\xC4", std::nullopt},
        // "Z " sorts after "Z": the text-order rule refuses it.
        {"z ", std::nullopt}};
    for (const auto& [sText, expected] : cases) {
        const auto got = DriveNumberFromText(sText);
        EXPECT_EQ(got.has_value(), expected.has_value()) << "\"" << sText << "\"";
        if (got && expected) {
            EXPECT_EQ(*got, *expected) << "\"" << sText << "\"";
        }
    }
}

TEST(FDReadText, TheInsertQuestionCarriesTheErrorOnItsOwnLine) {
    // The error text goes on its own line after CR LF, inside parentheses.
    EXPECT_EQ(FDReadText::InsertFloppy("Not Ready (0x00000015)"),
              "Please insert a floppy in the drive and try again.\r\n(Not Ready (0x00000015))");
}

// image is declared before port, so it is built first and port is constructed from it; the sleep
// callback does nothing, so seeks take no time.
struct ReaderRig {
    explicit ReaderRig(const std::string& sFaults, int lSides = 40)
        : image(MarkedImage(lSides)), port(image, ParseFloppyFaults(sFaults), [](int) {}) {}
    // Finished is checked before every call, so this collects exactly one status line per side.
    std::vector<std::string> ReadAll(OpusDiskReader& reader) {
        std::vector<std::string> lines;
        while (!reader.Finished())
            lines.push_back(reader.ReadNextSide());
        return lines;
    }
    ByteString image;
    SimulatedFloppyPort port;
    RecordingLog log;
};

TEST(OpusDiskReader, AGoodSingleSidedDiskComesBackByteForByte) {
    ReaderRig rig("");
    OpusDiskReader reader(rig.port, rig.log, 0, {});
    EXPECT_EQ(reader.TotalSides(), 40);
    const auto lines = rig.ReadAll(reader);
    // A single-sided disk gives 40 lines, each named head:track, and a clean read fills no side.
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines.front(), "0:0 Read OK");
    EXPECT_EQ(lines[12], "0:12 Read OK");
    EXPECT_EQ(reader.Image(), rig.image);
    EXPECT_EQ(reader.SidesFilled(), 0);
}

TEST(OpusDiskReader, ADoubleSidedDiskPutsTheSidesOfATrackTogether) {
    ReaderRig rig("", 80);
    DiskReadOptions options;
    options.bDoubleSided = true;
    OpusDiskReader reader(rig.port, rig.log, 0, options);
    const auto lines = rig.ReadAll(reader);
    ASSERT_EQ(lines.size(), 80u);
    EXPECT_EQ(lines[0], "0:0 Read OK");
    // Double-sided reads take head 0, then head 1, of each track. The line index is therefore
    // track × 2 + head, and the image is 80 × 4,608 = 368,640 bytes.
    EXPECT_EQ(lines[1], "1:0 Read OK");
    EXPECT_EQ(lines[79], "1:39 Read OK");
    EXPECT_EQ(reader.Image().size(), 368640u);
    EXPECT_EQ(reader.Image(), rig.image);
}

TEST(OpusDiskReader, TheBootSectorOfTrackZeroDecidesCylindersAndSides) {
    // Neither option asks for it: the boot sector states 80 cylinders on
    // two sides, so both sides of every cylinder are read, single-stepped.
    OpusImageWriter writer("two sides", kDoubleSided80);
    writer.AddFile(3, 0x8000, 0, "code", ByteString(60000, '\x5A'));
    const ByteString disk = writer.Build();
    SimulatedFloppyPort port(disk, ParseFloppyFaults(""), [](int) {});
    RecordingLog log;
    OpusDiskReader reader(port, log, 0, {});
    std::vector<std::string> lines;
    while (!reader.Finished())
        lines.push_back(reader.ReadNextSide());
    EXPECT_TRUE(reader.GeometryFromBoot());
    // A boot sector stating 80 cylinders on two sides gives 160 lines, and the image matches the
    // whole built disk.
    ASSERT_EQ(lines.size(), 160u);
    EXPECT_EQ(lines[1], "1:0 Read OK");
    EXPECT_EQ(lines[159], "1:79 Read OK");
    EXPECT_EQ(reader.SidesFilled(), 0);
    EXPECT_EQ(reader.Image(), disk);
}

class FillerTest : public ::testing::TestWithParam<int> {};

TEST_P(FillerTest, AnUnreadableSideIsFilledAndLaterSidesKeepTheirPlace) {
    ReaderRig rig("missing=1:39; crc=0:12");
    DiskReadOptions options;
    options.bDoubleSided = true;
    options.byFiller = static_cast<std::uint8_t>(GetParam());
    ReaderRig two("missing=1:39; crc=0:12", 80);
    OpusDiskReader reader(two.port, two.log, 0, options);
    const auto lines = two.ReadAll(reader);
    // lines[24] is track 12, head 0 (12 × 2 + 0), and lines[79] is track 39, head 1. Each failed
    // side is filled with the chosen byte at its own offset, so sides 25 to 78, 54 of them, still
    // match the source.
    EXPECT_EQ(lines[24], "0:12 CRC Error (0x00000017)");
    EXPECT_EQ(lines[79], "1:39 Sector Not Found (0x0000001B)");
    const ByteString& image = reader.Image();
    ASSERT_EQ(image.size(), 368640u);
    EXPECT_EQ(image.substr(24 * 4608, 4608), ByteString(4608, static_cast<char>(GetParam())));
    EXPECT_EQ(image.substr(0, 24 * 4608), two.image.substr(0, 24 * 4608));
    EXPECT_EQ(image.substr(25 * 4608, 54 * 4608), two.image.substr(25 * 4608, 54 * 4608));
    EXPECT_EQ(image.substr(79 * 4608), ByteString(4608, static_cast<char>(GetParam())));
    EXPECT_EQ(reader.SidesFilled(), 2);
}

INSTANTIATE_TEST_SUITE_P(Fillers, FillerTest, ::testing::Values(0xE5, 0x00));

TEST(OpusDiskReader, ThreeTriesPerSide) {
    // A fault of x2 fails the first two tries and the third succeeds; x3 uses up all three tries,
    // and the side is reported with the CRC error.
    ReaderRig twice("crc=0:3x2");
    OpusDiskReader good(twice.port, twice.log, 0, {});
    EXPECT_EQ(twice.ReadAll(good)[3], "0:3 Read OK");
    EXPECT_EQ(good.Image(), twice.image);

    ReaderRig thrice("crc=0:3x3");
    OpusDiskReader bad(thrice.port, thrice.log, 0, {});
    EXPECT_EQ(thrice.ReadAll(bad)[3], "0:3 CRC Error (0x00000017)");
}

TEST(OpusDiskReader, SectorBySectorFillsOnlyTheBadSectors) {
    // Sectors 3 and 7 of track 12 always fail; sector 5 of track 20 fails four times.
    ReaderRig rig("crc=0:12:3,0:12:7; crc=0:20:5x4");
    DiskReadOptions options;
    options.bSectorBySector = true;
    OpusDiskReader reader(rig.port, rig.log, 0, options);
    std::vector<int> asked;
    std::vector<std::string> lines;
    while (!reader.Finished()) {
        const int lTrack = reader.Track();
        lines.push_back(reader.ReadNextSide([&](int lSector) {
            if (lTrack == 12) asked.push_back(lSector);
            return true;
        }));
    }
    EXPECT_EQ(lines[12], "0:12 Sectors 3, 7 unreadable: CRC Error (0x00000017)");
    // three side tries use up three of the four failures; sector 5 alone
    // then fails once more and reads on its second try
    EXPECT_EQ(lines[20], "0:20 Read OK (sector by sector)");
    // The rescue callback runs once for each of the 18 sectors of track 12, good or bad.
    EXPECT_EQ(asked.size(), 18u);

    ByteString expected = rig.image;
    // Only the two bad sectors, at 12 × 4,608 + sector × 256, take the default filler 0xE5, and
    // SidesFilled counts track 12 once.
    expected.replace(12 * 4608 + 3 * 256, 256, 256, static_cast<char>(0xE5));
    expected.replace(12 * 4608 + 7 * 256, 256, 256, static_cast<char>(0xE5));
    EXPECT_EQ(reader.Image(), expected);
    EXPECT_EQ(reader.SidesFilled(), 1);
}

TEST(OpusDiskReader, TheReadMapTellsFirstTriesRetriesAndFilledSectors) {
    ReaderRig rig("crc=1:3x2; crc=0:12:3", 80);
    DiskReadOptions options;
    options.bDoubleSided = true;
    options.bSectorBySector = true;
    OpusDiskReader reader(rig.port, rig.log, 0, options);
    rig.ReadAll(reader);
    const SectorMap map = reader.ReadMap();
    EXPECT_EQ(map.Geometry, kDoubleSided40);
    // 80 sides of 18 sectors give 1,440 entries, indexed as (track × 2 + head) × 18 + sector.
    // Track 3, head 1, sector 0 is 7 × 18 = 126, and track 12, head 0, sector 2 is 24 × 18 + 2 =
    // 434.
    ASSERT_EQ(map.Sectors.size(), 1440u);
    const struct {
        std::size_t at;
        SectorPlace place;
        SectorStatus status;
    } want[] = {
        {0, {0, 0, 0}, SectorStatus::Good},
        {125, {3, 0, 17}, SectorStatus::Good},
        {126, {3, 1, 0}, SectorStatus::Retried}, // the whole side on its third try
        {143, {3, 1, 17}, SectorStatus::Retried},
        {434, {12, 0, 2}, SectorStatus::Retried}, // read alone by the rescue
        {435, {12, 0, 3}, SectorStatus::Missing},
        {1439, {39, 1, 17}, SectorStatus::Good},
    };
    for (const auto& w : want) {
        EXPECT_EQ(map.Sectors[w.at].Place, w.place) << w.at;
        EXPECT_EQ(map.Sectors[w.at].Status, w.status) << w.at;
    }
    // The 35 retried sectors are all 18 of side 1:3 plus the 17 readable sectors of side 0:12;
    // 1,440 − 35 − 1 leaves 1,404 good.
    EXPECT_EQ(SectorMapSummary(map), "1,404 good, 35 good on a later revolution, 1 missing");
}

TEST(OpusDiskReader, ASideWithNoReadableSectorSaysSoPlainly) {
    ReaderRig rig("missing=0:2");
    DiskReadOptions options;
    options.bSectorBySector = true;
    OpusDiskReader reader(rig.port, rig.log, 0, options);
    // When the rescue finds no readable sector, the line gives only the error, with no sector
    // list, and the whole side is filled.
    EXPECT_EQ(rig.ReadAll(reader)[2], "0:2 Sector Not Found (0x0000001B)");
    EXPECT_EQ(reader.Image().substr(2 * 4608, 4608), ByteString(4608, static_cast<char>(0xE5)));
}

TEST(OpusDiskReader, AnAbandonedRescueFillsTheRestOfTheSide) {
    ReaderRig rig("crc=0:0:2");
    DiskReadOptions options;
    options.bSectorBySector = true;
    OpusDiskReader reader(rig.port, rig.log, 0, options);
    // The callback returns false at sector 1, which stops the rescue. Sector 0 keeps its data, the
    // other 17 sectors take the filler, and the image holds only this one side's 4,608 bytes.
    const std::string sLine = reader.ReadNextSide([](int lSector) { return lSector < 1; });
    EXPECT_EQ(sLine, "0:0 CRC Error (0x00000017)");
    const ByteString& image = reader.Image();
    ASSERT_EQ(image.size(), 4608u);
    EXPECT_EQ(image.substr(0, 256), rig.image.substr(0, 256));
    EXPECT_EQ(image.substr(256), ByteString(17 * 256, static_cast<char>(0xE5)));
}

} // namespace
} // namespace varnex::test
