// The simulated drive: the fault language, and a drive that answers the
// driver's requests from an image as a real one would.

#include "AppError.h"
#include "FloppyFakes.h"
#include "RecordingLog.h"
#include "SimulatedFloppyPort.h"
#include "modFDRawCmd.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

// Covers ParseFloppyFaults, which turns a semicolon-separated fault text into a FloppyFaults
// record or throws AppError naming the bad item. It also covers SimulatedFloppyPort, which answers
// ReadSingleTrack, ReadSectors, CheckDiskInDrive and IsDriverPresent from a disk image. SimRig
// builds the port over a marked image with the parsed faults and records each seek delay, so the
// returned data can be compared with the matching 4,608-byte side. The tests show how head, track
// and cylinder settings decide which side a read finds, and how faults count down as reads reach
// them.
TEST(FloppyFaults, TheShortFormReadsEveryItem) {
    // Names ignore case and spaces around items are dropped, and each comma-separated place
    // becomes its own fault. A place without x repeats forever (-1), and one without a sector
    // covers the whole side (-1). crc gives code 23 and missing gives 27; error=0x458 gives 1112,
    // and version is read as hex even without 0x.
    const FloppyFaults f = ParseFloppyFaults(
        " nodisk=2; CRC=0:12:3,0:12:7x2 ;missing=1:39x1; error=0x458@0:4; slow=150; "
        "version=00090001; drive=b; cylinders=40");
    EXPECT_EQ(f.lNoDiskChecks, 2);
    ASSERT_EQ(f.faults.size(), 4u);
    EXPECT_EQ(f.faults[0].lHead, 0);
    EXPECT_EQ(f.faults[0].lTrack, 12);
    EXPECT_EQ(f.faults[0].lSector, 3);
    EXPECT_EQ(f.faults[0].lCode, 23u);
    EXPECT_EQ(f.faults[0].lTimes, -1);
    EXPECT_EQ(f.faults[1].lSector, 7);
    EXPECT_EQ(f.faults[1].lTimes, 2);
    EXPECT_EQ(f.faults[2].lHead, 1);
    EXPECT_EQ(f.faults[2].lTrack, 39);
    EXPECT_EQ(f.faults[2].lSector, -1);
    EXPECT_EQ(f.faults[2].lCode, 27u);
    EXPECT_EQ(f.faults[2].lTimes, 1);
    EXPECT_EQ(f.faults[3].lCode, 1112u);
    EXPECT_EQ(f.lSeekMs, 150);
    EXPECT_EQ(f.lVersion, 0x00090001u);
    EXPECT_EQ(f.byDrive, 1);
    EXPECT_EQ(f.lCylinders, 40);
    EXPECT_FALSE(f.bNoDriver);
    EXPECT_EQ(ParseFloppyFaults("nodisk").lNoDiskChecks, -1);
    EXPECT_TRUE(ParseFloppyFaults("nodriver").bNoDriver);
    EXPECT_EQ(ParseFloppyFaults("").faults.size(), 0u);
}

class BadFaultTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Every refusal is AppError number 5, with a description that contains the row's second text.
TEST_P(BadFaultTest, RefusedNamingTheItem) {
    try {
        ParseFloppyFaults(GetParam().first);
        FAIL() << "accepted " << GetParam().first;
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_NE(e.Description().find(GetParam().second), std::string::npos) << e.Description();
    }
}

// The rows show these ranges: head is 0 or 1, track is below 80, sector is below 18, and a repeat
// count is at least 1. cylinders takes only 40 or 80, nodriver takes no value, and a trailing
// comma leaves an empty place.
INSTANTIATE_TEST_SUITE_P(
    Items, BadFaultTest,
    ::testing::Values(std::pair{"wobble", "\"wobble\": unknown fault"},
                      std::pair{"crc=", "needs a value"}, std::pair{"crc=2:1", "out of range"},
                      std::pair{"crc=0:80", "out of range"},
                      std::pair{"crc=0:1:18", "out of range"}, std::pair{"crc=0", "HEAD:TRACK"},
                      std::pair{"crc=0:1x0", "out of range"},
                      std::pair{"nodisk=many", "not a number"},
                      std::pair{"error=23", "CODE@PLACES"}, std::pair{"drive=AB", "one letter"},
                      std::pair{"cylinders=60", "40 or 80"}, std::pair{"nodriver=1", "no value"},
                      std::pair{"slow=5;crc=0:1:2,", "no place"}));

// sleeps is declared before port, so it already exists when port's callback appends seek delays to
// it through this.
struct SimRig {
    explicit SimRig(const std::string& sFaults, int lSides = 40)
        : image(MarkedImage(lSides)),
          port(image, ParseFloppyFaults(sFaults), [this](int ms) { sleeps.push_back(ms); }) {}
    bool Read(int lTrack, int lHead, bool bDoubleStep = true) {
        sData.clear();
        return ReadSingleTrack(port, log, 0, static_cast<std::uint8_t>(lTrack),
                               static_cast<std::uint8_t>(lHead), sData, lError, sText, 1,
                               bDoubleStep);
    }
    // Side n starts at n × 4,608 bytes; in a two-sided image it holds track n / 2, head n % 2.
    ByteString Side(int lSide) const { return image.substr(lSide * 4608u, 4608); }

    ByteString image;
    std::vector<int> sleeps;
    SimulatedFloppyPort port;
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
};

TEST(SimulatedFloppyPort, ReadsEachSideOfAOneOrTwoSidedImage) {
    SimRig one("");
    ASSERT_TRUE(one.Read(0, 0));
    EXPECT_EQ(one.sData, one.Side(0));
    ASSERT_TRUE(one.Read(39, 0));
    EXPECT_EQ(one.sData, one.Side(39));
    // A single-sided image has no head 1, so the read reports ID Mark Not Found, 1122 (0x462).
    EXPECT_FALSE(one.Read(5, 1));
    EXPECT_EQ(one.sText, "ID Mark Not Found (0x00000462)");

    SimRig two("", 80);
    ASSERT_TRUE(two.Read(5, 0));
    EXPECT_EQ(two.sData, two.Side(10));
    ASSERT_TRUE(two.Read(5, 1));
    EXPECT_EQ(two.sData, two.Side(11));
    // Double-stepping puts track 5 at cylinder 10.
    EXPECT_EQ(two.port.Cylinder(), 10);
}

struct StepCase {
    const char* sName;
    const char* sFaults;
    int lTrack;
    bool bDoubleStep;
    std::uint32_t lCode; // 0: read
};

class SimStepTest : public ::testing::TestWithParam<StepCase> {};

// The drive has 80 cylinders unless told otherwise, so a 40-track disk is read double-stepped with
// track n at cylinder 2n; cylinders=40 puts track n at cylinder n.
TEST_P(SimStepTest, AFortyTrackDiskUnderEightyOrFortyCylinders) {
    SimRig rig(GetParam().sFaults);
    const bool bRead = rig.Read(GetParam().lTrack, 0, GetParam().bDoubleStep);
    EXPECT_EQ(bRead, GetParam().lCode == 0);
    if (bRead) {
        EXPECT_EQ(rig.sData, rig.Side(GetParam().lTrack));
    } else {
        EXPECT_EQ(rig.lError, GetParam().lCode);
    }
}

// On 80 cylinders, single-stepping to 7 stops between tracks (1122), and single-stepping to 6
// finds track 3 (1123). On 40 cylinders, double-stepping to 7 finds track 14, and double-stepping
// to 20 asks for cylinder 40, which is past the last one and gives seek error 25.
INSTANTIATE_TEST_SUITE_P(
    Drives, SimStepTest,
    ::testing::Values(StepCase{"Eighty_DoubleStep", "", 7, true, 0},
                      StepCase{"Eighty_SingleStepOddLandsBetweenTracks", "", 7, false, 1122},
                      StepCase{"Eighty_SingleStepEvenFindsAnotherTrack", "", 6, false, 1123},
                      StepCase{"Eighty_SingleStepTrack0", "", 0, false, 0},
                      StepCase{"Forty_SingleStep", "cylinders=40", 7, false, 0},
                      StepCase{"Forty_DoubleStepFindsAnotherTrack", "cylinders=40", 7, true, 1123},
                      StepCase{"Forty_DoubleStepPastTheLastCylinder", "cylinders=40", 20, true,
                               25}),
    [](const auto& info) { return std::string(info.param.sName); });

TEST(SimulatedFloppyPort, NoDiskForTheFirstChecksThenReady) {
    SimRig rig("nodisk=2");
    std::string sText;
    EXPECT_FALSE(rig.Read(0, 0));
    // The read fails Not Ready but does not use up a check: the two checks after it still fail.
    EXPECT_EQ(rig.sText, "Not Ready (0x00000015)");
    EXPECT_FALSE(CheckDiskInDrive(rig.port, 0, sText));
    EXPECT_EQ(sText, "Not Ready (0x00000015)");
    EXPECT_FALSE(CheckDiskInDrive(rig.port, 0, sText));
    EXPECT_TRUE(CheckDiskInDrive(rig.port, 0, sText));
    EXPECT_TRUE(rig.Read(0, 0));
}

TEST(SimulatedFloppyPort, FaultsCountTheReadsThatReachThem) {
    SimRig rig("crc=0:4:3x1,0:4:9x1; missing=0:6x2; crc=0:8:17");
    // A whole-side read stops at the first bad sector: sector 3 fails the
    // first try, sector 9 the second, the third reads clean.
    EXPECT_FALSE(rig.Read(4, 0));
    EXPECT_EQ(rig.sText, "CRC Error (0x00000017)");
    EXPECT_FALSE(rig.Read(4, 0));
    EXPECT_TRUE(rig.Read(4, 0));
    // missing x2 fails the first two whole-side reads of track 6.
    EXPECT_FALSE(rig.Read(6, 0));
    EXPECT_EQ(rig.sText, "Sector Not Found (0x0000001B)");
    EXPECT_FALSE(rig.Read(6, 0));
    EXPECT_TRUE(rig.Read(6, 0));
    // A fault with no x never wears off.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(rig.Read(8, 0));
    // the sectors around a bad one read on their own
    ByteString sData;
    // ReadSectors takes a start sector and an end one past the last, so 16, 17 reads sector 16
    // alone, while 17, 18 reaches the bad sector 17.
    EXPECT_TRUE(
        ReadSectors(rig.port, rig.log, 0, 8, 0, 16, 17, sData, rig.lError, rig.sText, 1, true));
    EXPECT_EQ(sData, rig.Side(8).substr(16 * 256, 256));
    EXPECT_FALSE(
        ReadSectors(rig.port, rig.log, 0, 8, 0, 17, 18, sData, rig.lError, rig.sText, 1, true));
}

TEST(SimulatedFloppyPort, DriverVersionDriveLetterAndSlowSeeks) {
    SimRig rig("version=0x00090001; drive=B; slow=120");
    std::uint32_t lVersion = 0;
    // With version 0x00090001 the presence check fails, yet it still reports the version.
    EXPECT_FALSE(IsDriverPresent(rig.port, rig.log, lVersion));
    EXPECT_EQ(lVersion, 0x00090001u);
    std::string sText;
    EXPECT_FALSE(CheckDiskInDrive(rig.port, 0, sText));
    EXPECT_TRUE(CheckDiskInDrive(rig.port, 1, sText));
    ByteString sData;
    EXPECT_TRUE(ReadSingleTrack(rig.port, rig.log, 1, 2, 0, sData, rig.lError, rig.sText, 1, true));
    // Reading track 2 on drive B records one seek delay of 120.
    EXPECT_EQ(rig.sleeps, std::vector<int>{120});

    SimRig none("nodriver");
    EXPECT_FALSE(IsDriverPresent(none.port, none.log, lVersion));
    EXPECT_FALSE(CheckDiskInDrive(none.port, 0, sText));
}

TEST(SimulatedFloppyPort, OnlyWholeDiskImagesCanBeInserted) {
    for (const std::size_t n :
         {std::size_t{0}, std::size_t{184319}, std::size_t{184321}, std::size_t{250000}}) {
        // A size of 0, one byte either side of 184,320, or 250,000 is refused with AppError.
        EXPECT_THROW(SimulatedFloppyPort(ByteString(n, 'x'), FloppyFaults{}), AppError) << n;
    }
}

} // namespace
} // namespace varnex::test
