// The Linux backend's raw command blocks, byte by byte, and how the
// kernel's answers become the Windows driver's error codes.

#include "FloppyFakes.h"
#include "LinuxFloppyPort.h"
#include "RecordingLog.h"
#include "modFDRawCmd.h"

#include <gtest/gtest.h>

#include <linux/fd.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace varnex::test {
namespace {

// Tests the Linux floppy backend against FakeKernel, whose callbacks take the place of the
// kernel's open, raw-command, controller-state and close calls. Calls() hands MakeLinuxFloppyPort
// callbacks that record every open, every raw command block and the order of events, then let a
// replaceable reply function fill in the controller's answer. The tests check the command bytes
// and flags that are sent and the device paths that are opened. They also check how controller
// status bytes, errno values and short transfers become the driver's numeric error codes, which
// IsDriverPresent, CheckDiskInDrive and ReadSingleTrack pass on to their callers.
struct FakeKernel {
    // A copy of one raw command taken before reply runs, so length is the size requested rather
    // than what is left after the transfer.
    struct Sent {
        int fd;
        unsigned int flags;
        std::vector<std::uint8_t> cmd;
        bool bHasData;
        long length;
        unsigned char rate;
        int track;
    };
    std::vector<std::pair<std::string, int>> opens;
    std::vector<Sent> sent;
    std::vector<std::string> events;
    // Every open returns this; tests check that commands go to descriptor 7, and setting it to a
    // negative errno makes opening fail.
    int lOpenResult = 7;
    // FdcState copies this out whole; the version test sets its driver and controller versions.
    floppy_fdc_state fdc{};
    // Fills the reply of each command (and may return -errno).
    std::function<int(floppy_raw_cmd&)> reply = [](floppy_raw_cmd& c) {
        // Command 0x04 gets one reply byte. Command 0x0F gets two, the second echoing the cylinder
        // asked for in cmd[2], so the seek looks complete. Any other command, a read, gets seven
        // reply bytes, a buffer filled with 0x6B and a length of 0, meaning nothing is left
        // untransferred.
        switch (c.cmd[0]) {
        case 0x04:
            c.reply_count = 1;
            c.reply[0] = 0x28;
            break;
        case 0x0F:
            c.reply_count = 2;
            c.reply[0] = 0x20;
            c.reply[1] = c.cmd[2];
            break;
        default:
            c.reply_count = 7;
            std::memset(c.data, 0x6B, static_cast<std::size_t>(c.length));
            c.length = 0;
        }
        return 0;
    };

    LinuxFloppyCalls Calls() {
        LinuxFloppyCalls calls;
        calls.Open = [this](const std::string& sPath, int lFlags) {
            opens.emplace_back(sPath, lFlags);
            events.push_back("open");
            return lOpenResult;
        };
        calls.RawCommand = [this](int fd, floppy_raw_cmd& c) {
            sent.push_back({fd,
                            c.flags,
                            {c.cmd, c.cmd + c.cmd_count},
                            c.data != nullptr,
                            c.length,
                            c.rate,
                            c.track});
            events.push_back("raw");
            return reply(c);
        };
        calls.FdcState = [this](int, floppy_fdc_state& s) {
            events.push_back("fdcstate");
            s = fdc;
            return 0;
        };
        calls.Close = [this](int) { events.push_back("close"); };
        return calls;
    }
};

TEST(LinuxFloppyPort, DriverVersionIsTheKernelInterfaceAndTheController) {
    FakeKernel kernel;
    kernel.fdc.driver_version = FD_DRIVER_VERSION;
    kernel.fdc.version = 0x52; // an 82077
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    RecordingLog log;
    std::uint32_t lVersion = 0;
    EXPECT_TRUE(IsDriverPresent(*port, log, lVersion));
    // FD_DRIVER_VERSION in linux/fd.h is 0x100 and goes to the top 16 bits, while the controller's
    // 0x52 goes to the low byte: 0x100 << 16 | 0x52 = 0x01000052.
    EXPECT_EQ(lVersion, 0x01000052u);
    ASSERT_EQ(kernel.opens.size(), 1u);
    EXPECT_EQ(kernel.opens[0].first, "/dev/fd0");
    EXPECT_EQ(kernel.opens[0].second, O_RDWR | O_NONBLOCK);
    // The check opens the first drive read-write without blocking, makes one controller-state
    // query and closes the descriptor again.
    EXPECT_EQ(kernel.events, (std::vector<std::string>{"open", "fdcstate", "close"}));
}

TEST(LinuxFloppyPort, NoFloppyDriverIsNoDriver) {
    FakeKernel kernel;
    kernel.lOpenResult = -ENXIO;
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    RecordingLog log;
    std::uint32_t lVersion = 0;
    EXPECT_FALSE(IsDriverPresent(*port, log, lVersion));
    // A failed open ends the check, with no state query and no close of a descriptor that was
    // never returned.
    EXPECT_EQ(kernel.events, (std::vector<std::string>{"open"}));
}

TEST(LinuxFloppyPort, DriveStatusIsSenseDriveStatusNeedingADisk) {
    FakeKernel kernel;
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    std::string sText;
    EXPECT_TRUE(CheckDiskInDrive(*port, 1, sText));
    // Drive 1 opens /dev/fd1 and sends a two-byte sense command whose second byte is the unit,
    // flagged as needing a disk.
    EXPECT_EQ(kernel.opens[0].first, "/dev/fd1");
    ASSERT_EQ(kernel.sent.size(), 1u);
    EXPECT_EQ(kernel.sent[0].fd, 7);
    EXPECT_EQ(kernel.sent[0].cmd, Bytes({0x04, 0x01}));
    EXPECT_EQ(kernel.sent[0].flags, unsigned(FD_RAW_NEED_DISK));
    EXPECT_EQ(kernel.sent[0].rate, 2);
}

TEST(LinuxFloppyPort, AnEmptyDriveIsNotReady) {
    FakeKernel kernel;
    kernel.reply = [](floppy_raw_cmd& c) {
        // The failure flags together with -EIO become Not Ready, code 21, shown in hex as 0x15.
        c.flags |= FD_RAW_FAILURE | FD_RAW_HARDFAILURE;
        return -EIO;
    };
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    std::string sText;
    EXPECT_FALSE(CheckDiskInDrive(*port, 0, sText));
    EXPECT_EQ(sText, "Not Ready (0x00000015)");
}

struct StepCase {
    const char* sName;
    std::uint8_t byDrive, byTrack, byHead;
    bool bDoubleStep;
    std::vector<std::uint8_t> seek, read;
};

class LinuxReadTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(LinuxReadTest, SeekThenMfmReadDataWithTheSameParameters) {
    const StepCase& c = GetParam();
    FakeKernel kernel;
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    ASSERT_TRUE(ReadSingleTrack(*port, log, c.byDrive, c.byTrack, c.byHead, sData, lError, sText, 1,
                                c.bDoubleStep));
    // Each row expects exactly two commands. First comes a seek whose third byte, also copied into
    // the track field, is the cylinder, doubled when double-stepping (track 5 becomes 10). Then
    // comes a read whose cylinder byte stays the disk's own track number and which asks for 4,608
    // bytes, 18 sectors of 256.
    ASSERT_EQ(kernel.sent.size(), 2u);
    EXPECT_EQ(kernel.sent[0].cmd, c.seek);
    EXPECT_EQ(kernel.sent[0].flags, unsigned(FD_RAW_INTR | FD_RAW_NEED_DISK));
    EXPECT_EQ(kernel.sent[0].track, c.seek[2]);
    EXPECT_EQ(kernel.sent[1].cmd, c.read);
    EXPECT_EQ(kernel.sent[1].flags, unsigned(FD_RAW_READ | FD_RAW_INTR | FD_RAW_SPIN));
    EXPECT_TRUE(kernel.sent[1].bHasData);
    EXPECT_EQ(kernel.sent[1].length, 4608);
    EXPECT_EQ(kernel.sent[1].rate, 2);
    EXPECT_EQ(sData, ByteString(4608, 0x6B));
    EXPECT_EQ(kernel.events.back(), "close");
}

// The second byte of both commands is head × 4 plus the drive's unit: drive 1, head 1 gives 0x05,
// and drive 4, head 1 gives 0x04.
INSTANTIATE_TEST_SUITE_P(Sides, LinuxReadTest,
                         ::testing::Values(
                             // READ DATA 0x46: MFM without multi-track or skip, like the driver.
                             StepCase{"DoubleStepTrack5", 0, 5, 0, true, Bytes({0x0F, 0x00, 10}),
                                      Bytes({0x46, 0x00, 5, 0, 0, 1, 18, 10, 0xFF})},
                             StepCase{"DoubleStepTrack7Head1DriveB", 1, 7, 1, true,
                                      Bytes({0x0F, 0x05, 14}),
                                      Bytes({0x46, 0x05, 7, 1, 0, 1, 18, 10, 0xFF})},
                             StepCase{"SingleStepTrack7", 0, 7, 0, false, Bytes({0x0F, 0x00, 7}),
                                      Bytes({0x46, 0x00, 7, 0, 0, 1, 18, 10, 0xFF})},
                             // The fifth drive is unit 0 of the second controller.
                             StepCase{"DriveE", 4, 1, 1, true, Bytes({0x0F, 0x04, 2}),
                                      Bytes({0x46, 0x04, 1, 1, 0, 1, 18, 10, 0xFF})}),
                         [](const auto& info) { return std::string(info.param.sName); });

struct ResultCase {
    const char* sName;
    std::uint8_t st0, st1, st2;
    std::uint32_t lCode;
};

class LinuxStatusTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(LinuxStatusTest, ControllerStatusBecomesTheDriversError) {
    const ResultCase& c = GetParam();
    // Each row is checked twice: once through DriveErrorFromStatus directly, and once through a
    // full read whose reply carries the same three status bytes.
    EXPECT_EQ(DriveErrorFromStatus(c.st0, c.st1, c.st2), c.lCode);
    // and reaches the caller of a read unchanged
    FakeKernel kernel;
    kernel.reply = [&](floppy_raw_cmd& cmd) {
        if (cmd.cmd[0] == 0x0F) {
            cmd.reply_count = 2;
            cmd.reply[0] = 0x20;
            cmd.reply[1] = cmd.cmd[2];
        } else {
            cmd.reply_count = 7;
            cmd.reply[0] = c.st0;
            cmd.reply[1] = c.st1;
            cmd.reply[2] = c.st2;
            // A failing row leaves the requested length untouched, yet the read must still report
            // the row's code, so the status bytes are judged before the transfer length.
            cmd.length = c.lCode == 0 ? 0 : cmd.length;
        }
        return 0;
    };
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_EQ(ReadSingleTrack(*port, log, 0, 1, 0, sData, lError, sText, 1, true), c.lCode == 0);
    if (c.lCode != 0) {
        EXPECT_EQ(lError, c.lCode);
    }
}

// DataCrc and IdCrc give 23 whatever st2 holds. WrongCylinder shows its st2 bit outranking the st1
// bit that alone gives 27. Unexplained gives 1124 for an st0 of 0x40 with no st1 or st2 bit set.
INSTANTIATE_TEST_SUITE_P(Registers, LinuxStatusTest,
                         ::testing::Values(ResultCase{"Normal", 0x00, 0x00, 0x00, 0},
                                           ResultCase{"DataCrc", 0x40, 0x20, 0x20, 23},
                                           ResultCase{"IdCrc", 0x40, 0x20, 0x00, 23},
                                           ResultCase{"NoData", 0x40, 0x04, 0x00, 27},
                                           ResultCase{"WrongCylinder", 0x40, 0x04, 0x10, 1123},
                                           ResultCase{"MissingAddressMark", 0x40, 0x01, 0x00, 1122},
                                           ResultCase{"MissingDataMark", 0x40, 0x00, 0x01, 1122},
                                           ResultCase{"WriteProtect", 0x40, 0x02, 0x00, 19},
                                           ResultCase{"NotReady", 0x48, 0x00, 0x00, 21},
                                           ResultCase{"Overrun", 0x40, 0x10, 0x00, 1127},
                                           ResultCase{"EndOfCylinder", 0x40, 0x80, 0x00, 27},
                                           ResultCase{"InvalidCommand", 0x80, 0x00, 0x00, 22},
                                           ResultCase{"ReadyChanged", 0xC0, 0x00, 0x00, 21},
                                           ResultCase{"Unexplained", 0x40, 0x00, 0x00, 1124}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST(LinuxFloppyPort, ErrnoBecomesTheDriversError) {
    const std::pair<int, std::uint32_t> cases[] = {
        {EIO, 21},    {ETIMEDOUT, 21}, {ENXIO, 1112}, {ENODEV, 20},   {EBUSY, 170},
        {EINVAL, 22}, {EROFS, 19},     {EINTR, 1127}, {ENOMEM, 1124}, {EACCES, 5}};
    // EIO and ETIMEDOUT share 21, the same code an empty drive gives.
    for (const auto& [lErrno, lCode] : cases)
        EXPECT_EQ(DriveErrorFromErrno(lErrno), lCode) << "errno " << lErrno;
}

TEST(LinuxFloppyPort, ASeekThatEndsElsewhereIsASeekError) {
    FakeKernel kernel;
    // The seek ends one cylinder short of the one asked for, so the port must compare the two,
    // fail with seek error 25 and never send the read.
    kernel.reply = [](floppy_raw_cmd& c) {
        c.reply_count = 2;
        c.reply[0] = 0x20;
        c.reply[1] = static_cast<unsigned char>(c.cmd[2] - 1);
        return 0;
    };
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_FALSE(ReadSingleTrack(*port, log, 0, 3, 0, sData, lError, sText, 1, true));
    EXPECT_EQ(lError, 25u);
    EXPECT_EQ(kernel.sent.size(), 1u);
}

TEST(LinuxFloppyPort, AShortTransferIsABadLength) {
    FakeKernel kernel;
    // The read's status bytes are clear but 256 bytes are left untransferred, which must fail as
    // bad length, 24.
    kernel.reply = [](floppy_raw_cmd& c) {
        c.reply_count = c.cmd[0] == 0x0F ? 2 : 7;
        c.reply[0] = c.cmd[0] == 0x0F ? 0x20 : 0x00;
        c.reply[1] = c.cmd[0] == 0x0F ? c.cmd[2] : 0;
        if (c.cmd[0] != 0x0F) c.length = 256;
        return 0;
    };
    auto port = MakeLinuxFloppyPort(kernel.Calls());
    RecordingLog log;
    ByteString sData;
    std::uint32_t lError = 0;
    std::string sText;
    EXPECT_FALSE(ReadSingleTrack(*port, log, 0, 3, 0, sData, lError, sText, 1, true));
    EXPECT_EQ(lError, 24u);
}

TEST(LinuxFloppyPort, DevicePathsOfTheDriver) {
    // Both the generic fdrawcmd name and fdraw0 reach the first drive, and the number after fdraw
    // is carried into the Linux name. A missing or non-numeric suffix, or a path that is already a
    // Linux one, gives an empty string.
    EXPECT_EQ(LinuxDevicePath("\\\\.\\fdrawcmd"), "/dev/fd0");
    EXPECT_EQ(LinuxDevicePath("\\\\.\\fdraw0"), "/dev/fd0");
    EXPECT_EQ(LinuxDevicePath("\\\\.\\fdraw25"), "/dev/fd25");
    EXPECT_EQ(LinuxDevicePath("\\\\.\\fdraw"), "");
    EXPECT_EQ(LinuxDevicePath("\\\\.\\fdraw1x"), "");
    EXPECT_EQ(LinuxDevicePath("/dev/fd0"), "");
}

} // namespace
} // namespace varnex::test
