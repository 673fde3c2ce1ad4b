// The access functions as the driver sees them: device paths, request codes,
// input bytes and output sizes, and what each function makes of the answers.

#include "FloppyFakes.h"
#include "RecordingLog.h"
#include "modFDRawCmd.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

using Answer = RecordingPort::Answer;

// One expected text per code; the number is printed as 0x and eight uppercase hex digits, so 27
// becomes 0x0000001B.
struct ErrorTextCase {
    std::uint32_t lCode;
    const char* sText;
};

class DriveErrorTextTest : public ::testing::TestWithParam<ErrorTextCase> {};

// Codes without a name, including 0, 1111 and 0xDEADBEEF, fall back to the Unknown Error Code text
// with the same hex form.
TEST_P(DriveErrorTextTest, NameAndCodeInEightHexDigits) {
    EXPECT_EQ(DriveErrorText(GetParam().lCode), GetParam().sText);
}

INSTANTIATE_TEST_SUITE_P(Codes, DriveErrorTextTest,
                         ::testing::Values(ErrorTextCase{21, "Not Ready (0x00000015)"},
                                           ErrorTextCase{23, "CRC Error (0x00000017)"},
                                           ErrorTextCase{27, "Sector Not Found (0x0000001B)"},
                                           ErrorTextCase{1112, "No Miedia In Drive (0x00000458)"},
                                           ErrorTextCase{1125, "Floppy Bad Registerd (0x00000465)"},
                                           ErrorTextCase{1128, "Disk Reset Failed (0x00000468)"},
                                           ErrorTextCase{1111, "Unknown Error Code (0x00000457)"},
                                           ErrorTextCase{0, "Unknown Error Code (0x00000000)"},
                                           ErrorTextCase{0xDEADBEEF,
                                                         "Unknown Error Code (0xDEADBEEF)"}));

// lVersion is the 32-bit value the driver reports; bAccepted is whether IsDriverPresent should
// return true for it.
struct VersionCase {
    const char* sName;
    std::uint32_t lVersion;
    bool bAccepted;
};

class DriverVersionTest : public ::testing::TestWithParam<VersionCase> {};

// Only the upper 16 bits decide: 0x0100 there is accepted whatever the low half holds (0x0100FFFF
// passes), while upper halves of 0x0009, 0x0200 and 0 are refused.
TEST_P(DriverVersionTest, OnlyUpperHalf0100IsAccepted) {
    RecordingPort port;
    RecordingLog log;
    const std::uint32_t v = GetParam().lVersion;
    port.answer = [&](const RecordingPort::Request&) {
        // Packs v low byte first, so 0x0100FFFF is answered as FF FF 00 01.
        return Answer{
            0, Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)})};
    };
    std::uint32_t lVersion = 0;
    EXPECT_EQ(IsDriverPresent(port, log, lVersion), GetParam().bAccepted);
    // The reported version is passed back even when it is refused, and a refusal is not logged.
    EXPECT_EQ(lVersion, v);
    ASSERT_EQ(port.requests.size(), 1u);
    EXPECT_EQ(port.requests[0].sPath, "\\\\.\\fdrawcmd");
    EXPECT_EQ(port.requests[0].lCode, 0x0022E220u);
    EXPECT_TRUE(port.requests[0].input.empty());
    EXPECT_EQ(port.requests[0].lOutSize, 4u);
    EXPECT_EQ(port.events.back(), "close");
    EXPECT_TRUE(log.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, DriverVersionTest,
                         ::testing::Values(VersionCase{"v1_0", 0x01000000, true},
                                           VersionCase{"v1_any_low_half", 0x0100FFFF, true},
                                           VersionCase{"v0_9", 0x00090001, false},
                                           VersionCase{"v2", 0x02000000, false},
                                           VersionCase{"zero", 0, false}),
                         [](const auto& info) { return std::string(info.param.sName); });

// A failed open sends no request and logs nothing: a missing driver is an ordinary false.
TEST(IsDriverPresent, NoDriverIsFalseWithoutAnError) {
    RecordingPort port;
    port.bOpenFails = true;
    RecordingLog log;
    std::uint32_t lVersion = 0;
    EXPECT_FALSE(IsDriverPresent(port, log, lVersion));
    EXPECT_TRUE(port.requests.empty());
    EXPECT_TRUE(log.entries.empty());
}

// A nonzero error code in the answer makes the result false even though lVersion already holds an
// accepted value, so the result never rests on what lVersion held before the call.
TEST(IsDriverPresent, ARefusedQueryIsNoDriverWhateverTheVersionHeld) {
    RecordingPort port;
    port.answer = [](const RecordingPort::Request&) { return Answer{1}; };
    RecordingLog log;
    std::uint32_t lVersion = 0x01000000;
    EXPECT_FALSE(IsDriverPresent(port, log, lVersion));
}

TEST(IsDriverPresent, AnErrorInTheQueryIsLoggedAndTheDeviceStillClosed) {
    RecordingPort port;
    // With its third field set, the answer ends in an error that IsDriverPresent logs as error 5
    // at severity 1, and the device is still closed afterwards.
    port.answer = [](const RecordingPort::Request&) { return Answer{0, {}, true}; };
    RecordingLog log;
    std::uint32_t lVersion = 0;
    EXPECT_FALSE(IsDriverPresent(port, log, lVersion));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sWhat, "Error 5 (boom ) in IsDriverPresent at line 2");
    EXPECT_EQ(log.entries[0].eSeverity, 1);
    EXPECT_EQ(port.events.back(), "close");
}

// Drive 1 opens fdraw1 and sends the single byte 0 with a one-byte output; success leaves sText
// exactly as the caller passed it.
TEST(CheckDiskInDrive, AsksTheDriveOfItsNumberForItsStatusOnHeadZero) {
    RecordingPort port;
    std::string sText = "before";
    EXPECT_TRUE(CheckDiskInDrive(port, 1, sText));
    EXPECT_EQ(sText, "before");
    ASSERT_EQ(port.requests.size(), 1u);
    EXPECT_EQ(port.requests[0].sPath, "\\\\.\\fdraw1");
    EXPECT_EQ(port.requests[0].lCode, 0x0022E010u);
    EXPECT_EQ(port.requests[0].input, Bytes({0}));
    EXPECT_EQ(port.requests[0].lOutSize, 1u);
    EXPECT_EQ(port.events, (std::vector<std::string>{"open \\\\.\\fdraw1", "control", "close"}));
}

TEST(CheckDiskInDrive, NoDiskGivesTheDriversErrorText) {
    RecordingPort port;
    // Error code 21 from the status request becomes its text in sText; the device is closed either
    // way.
    port.answer = [](const RecordingPort::Request&) { return Answer{21}; };
    std::string sText;
    EXPECT_FALSE(CheckDiskInDrive(port, 0, sText));
    EXPECT_EQ(sText, "Not Ready (0x00000015)");
    EXPECT_EQ(port.events.back(), "close");
}

// A drive that cannot be opened returns false and keeps the caller's sText, unlike a status
// request that fails.
TEST(CheckDiskInDrive, ADriveThatCannotBeOpenedLeavesTheTextAlone) {
    RecordingPort port;
    port.bOpenFails = true;
    std::string sText = "Not Ready (0x00000015)";
    EXPECT_FALSE(CheckDiskInDrive(port, 3, sText));
    EXPECT_EQ(sText, "Not Ready (0x00000015)");
}

TEST(CheckDiskInDrive, AnErrorIsSwallowedSilently) {
    RecordingPort port;
    // An error here makes CheckDiskInDrive return false with an empty text; the function takes no
    // log to report it to.
    port.answer = [](const RecordingPort::Request&) { return Answer{0, {}, true}; };
    std::string sText;
    EXPECT_FALSE(CheckDiskInDrive(port, 0, sText));
    EXPECT_EQ(sText, "");
}

// bySeekCylinder is the cylinder the seek must name: twice byTrack when bDoubleStep, byTrack
// otherwise, so track 7 is cylinder 14 double-stepped and 7 single-stepped.
struct ReadCase {
    const char* sName;
    std::uint8_t byTrack;
    std::uint8_t byHead;
    bool bDoubleStep;
    std::uint8_t bySeekCylinder;
};

class ReadRequestTest : public ::testing::TestWithParam<ReadCase> {};

// Each read is a seek with no output followed by one read of the whole side; the data returned is
// whatever the port put in the transfer buffer, 4608 bytes of 0x5A here.
TEST_P(ReadRequestTest, SeeksThenReadsTheWholeSideIntoOneTransfer) {
    const ReadCase& c = GetParam();
    RecordingPort port;
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    ASSERT_TRUE(
        ReadSingleTrack(port, log, 2, c.byTrack, c.byHead, sData, lError, sText, 1, c.bDoubleStep));
    ASSERT_EQ(port.requests.size(), 2u);
    EXPECT_EQ(port.requests[0].sPath, "\\\\.\\fdraw2");
    EXPECT_EQ(port.requests[0].lCode, 0x0022E03Cu);
    EXPECT_EQ(port.requests[0].input, Bytes({c.bySeekCylinder, c.byHead}));
    EXPECT_EQ(port.requests[0].lOutSize, 0u);
    EXPECT_EQ(port.requests[1].lCode, 0x0022E01Au);
    // MFM, physical head, cylinder as written in the IDs, head, first sector
    // 0, 256-byte sectors, end of track 18, gap 10, data length 0xFF.
    EXPECT_EQ(port.requests[1].input,
              Bytes({0x40, c.byHead, c.byTrack, c.byHead, 0, 1, 18, 10, 0xFF}));
    EXPECT_EQ(port.requests[1].lOutSize, 4608u);
    EXPECT_EQ(sData, ByteString(4608, 0x5A));
    // Memory is allocated before the drive is opened and freed after it is closed.
    EXPECT_EQ(port.events, (std::vector<std::string>{"alloc 4608", "open \\\\.\\fdraw2", "control",
                                                     "control", "close", "free"}));
    EXPECT_TRUE(log.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, ReadRequestTest,
                         ::testing::Values(ReadCase{"DoubleStepTrack5", 5, 0, true, 10},
                                           ReadCase{"DoubleStepTrack7Head1", 7, 1, true, 14},
                                           ReadCase{"SingleStepTrack7", 7, 0, false, 7},
                                           ReadCase{"DoubleStepTrack39", 39, 1, true, 78},
                                           ReadCase{"Track0", 0, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.sName); });

// Size code 2 goes into byte 5 of the read and doubles each sector to 512 bytes, so 18 sectors
// make 9216.
TEST(ReadSingleTrack, TheSizeCodeSetsTheTransfer) {
    RecordingPort port;
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    ASSERT_TRUE(ReadSingleTrack(port, log, 0, 3, 0, sData, lError, sText, 2, false));
    EXPECT_EQ(port.requests[1].input[5], 2);
    EXPECT_EQ(port.requests[1].lOutSize, 9216u);
    EXPECT_EQ(sData.size(), 9216u);
}

TEST(ReadSectors, OneSectorAsksForItAloneWithItsOwnEnd) {
    RecordingPort port;
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    // ReadSectors sends the first sector, 7, and the end byte, 8, in place of 1 and 18, and
    // transfers just one 256-byte sector.
    ASSERT_TRUE(ReadSectors(port, log, 0, 12, 1, 7, 8, sData, lError, sText, 1, true));
    EXPECT_EQ(port.requests[1].input, Bytes({0x40, 1, 12, 1, 7, 1, 8, 10, 0xFF}));
    EXPECT_EQ(port.requests[1].lOutSize, 256u);
    EXPECT_EQ(sData.size(), 256u);
}

// lRequests counts the requests actually sent; lCode and sText are what the failing request's
// error code must turn into.
struct FailureCase {
    const char* sName;
    std::uint32_t lSeekError;
    std::uint32_t lReadError;
    std::size_t lRequests;
    std::uint32_t lCode;
    const char* sText;
};

class ReadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailureTest, FalseWithTheFailedRequestsErrorAndNoData) {
    const FailureCase& c = GetParam();
    RecordingPort port;
    // The seek is answered with lSeekError and the read with lReadError, where 0 lets that request
    // succeed.
    port.answer = [&](const RecordingPort::Request& r) {
        return Answer{r.lCode == FDRawCmd::IOCTL_FDCMD_SEEK ? c.lSeekError : c.lReadError};
    };
    RecordingLog log;
    ByteString sData = "old";
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_FALSE(ReadSingleTrack(port, log, 0, 4, 0, sData, lError, sText, 1, true));
    // On a drive error the previous contents of sData are kept, the memory is still freed last,
    // and nothing is logged.
    EXPECT_EQ(sData, "old");
    EXPECT_EQ(lError, c.lCode);
    EXPECT_EQ(sText, c.sText);
    // A failed seek keeps the read from being sent, so that case makes one request instead of two.
    EXPECT_EQ(port.requests.size(), c.lRequests);
    EXPECT_EQ(port.events.back(), "free");
    EXPECT_TRUE(log.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ReadFailureTest,
    ::testing::Values(FailureCase{"Crc", 0, 23, 2, 23, "CRC Error (0x00000017)"},
                      FailureCase{"SectorNotFound", 0, 27, 2, 27, "Sector Not Found (0x0000001B)"},
                      FailureCase{"SeekFailsNoReadSent", 25, 0, 1, 25, "Seek Error (0x00000019)"}),
    [](const auto& info) { return std::string(info.param.sName); });

// An open failure reports the open's own error code, 2 here, and its text, and sends no request; 2
// has no name, so its text is the Unknown form.
TEST(ReadSingleTrack, ADriveThatCannotBeOpenedFailsWithTheOpensError) {
    RecordingPort port;
    port.bOpenFails = true;
    port.lOpenError = 2;
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_FALSE(ReadSingleTrack(port, log, 0, 0, 0, sData, lError, sText, 1, true));
    EXPECT_EQ(lError, 2u);
    EXPECT_EQ(sText, "Unknown Error Code (0x00000002)");
    EXPECT_TRUE(port.requests.empty());
}

// arrange sets up the port before the call; sLogLine is the one log entry expected, lCode the
// error reported for it, and lRequests how many requests reach the port before it.
struct TrappedCase {
    const char* sName;
    std::function<void(RecordingPort&)> arrange;
    std::uint32_t lSizeCode;
    std::uint8_t byTrack;
    const char* sLogLine;
    std::uint32_t lCode;
    std::size_t lRequests;
};

// Errors raised during the read or the allocation are reported as 31, a bad size code as 87 and a
// cylinder overflow as 25; the last three stop the call before any request is sent.
class ReadTrappedErrorTest : public ::testing::TestWithParam<TrappedCase> {};

// Each raised error is logged once at severity 1, its code is turned into text with
// DriveErrorText, and sData keeps its old value.
TEST_P(ReadTrappedErrorTest, LoggedWithItsStepAndTheReadFails) {
    const TrappedCase& c = GetParam();
    RecordingPort port;
    c.arrange(port);
    RecordingLog log;
    ByteString sData = "old";
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_FALSE(
        ReadSingleTrack(port, log, 0, c.byTrack, 0, sData, lError, sText, c.lSizeCode, true));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sWhat, c.sLogLine);
    EXPECT_EQ(log.entries[0].eSeverity, 1);
    EXPECT_EQ(lError, c.lCode);
    EXPECT_EQ(sText, DriveErrorText(c.lCode));
    EXPECT_EQ(sData, "old");
    EXPECT_EQ(port.requests.size(), c.lRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReadTrappedErrorTest,
    ::testing::Values(
        TrappedCase{"ReadThrows",
                    [](RecordingPort& p) {
                        // Only the read raises; the seek succeeds, so two requests are sent before
                        // the failure.
                        p.answer = [](const RecordingPort::Request& r) {
                            return Answer{0, {}, r.lCode == FDRawCmd::IOCTL_FDCMD_READ_DATA};
                        };
                    },
                    1, 3, "Error 5 (boom ) in ReadSingleTrack at line 4", 31, 2},
        TrappedCase{"NoMemory", [](RecordingPort& p) { p.bAllocThrows = true; }, 1, 3,
                    "Error 7 (Out of memory ) in ReadSingleTrack at line 1", 31, 0},
        // A size code the controller does not have would overflow the size.
        TrappedCase{"SizeCodeTooLarge", [](RecordingPort&) {}, 40, 3,
                    "Error 5 (Invalid procedure call or argument ) in ReadSingleTrack at line 1",
                    87, 0},
        // Double stepping track 128 would need cylinder 256.
        TrappedCase{"CylinderPastAByte", [](RecordingPort&) {}, 1, 128,
                    "Error 6 (Overflow ) in ReadSingleTrack at line 3", 25, 0}),
    [](const auto& info) { return std::string(info.param.sName); });

} // namespace
} // namespace varnex::test
