/*
 * Serves the driver's four requests over the Linux kernel's raw floppy interface. LinuxFloppyPort
 * maps a driver path to /dev/fdN and opens it through the call table. Each LinuxDevice turns a
 * request code into one FDRAWCMD or FDGETFDCSTAT call. It then translates what comes back, a
 * negative errno or the controller's reply bytes, into a driver error code. The port and every
 * device it opens share one call table through a shared pointer, so a device may outlive its port.
 */
#include "LinuxFloppyPort.h"

#include <linux/fd.h>
#include <linux/fdreg.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace varnex {

namespace {

// The driver's read parameters put the MT, MFM and SK bits where the
// controller's command byte has them; the command itself is READ DATA.
constexpr std::uint8_t kReadDataCommand = 0x06;
// Bits 7, 6 and 5 of the first read parameter; the low five bits come from kReadDataCommand.
constexpr std::uint8_t kCommandModeBits = 0xE0;

floppy_raw_cmd NewCommand(unsigned int lFlags) {
    floppy_raw_cmd cmd;
    // Zeroing leaves every unused command byte, the reply count and the data pointer at 0, so each
    // caller sets only what its command uses.
    std::memset(&cmd, 0, sizeof cmd);
    cmd.flags = lFlags;
    cmd.rate = LinuxFloppy::DataRate;
    return cmd;
}

// Head and unit select, the second byte of every drive command.
std::uint8_t HeadUnit(std::uint8_t byHead, int lUnit) {
    // Head in bit 2, unit in bits 0 and 1: head 1 on unit 2 gives 0x06.
    return static_cast<std::uint8_t>(((byHead & 1) << 2) | (lUnit & 3));
}

class LinuxDevice : public IFloppyDevice {
public:
    LinuxDevice(std::shared_ptr<const LinuxFloppyCalls> calls, int fd, int lDrive)
        : m_calls(std::move(calls)), m_fd(fd), m_lUnit(lDrive & 3) {}
    ~LinuxDevice() override { m_calls->Close(m_fd); }

    std::uint32_t Control(std::uint32_t lCode, std::span<const std::uint8_t> input,
                          std::span<std::uint8_t> output) override {
        switch (lCode) {
        case FDRawCmd::IOCTL_FDRAWCMD_GET_VERSION:
            return Version(output);
        case FDRawCmd::IOCTL_FDCMD_SENSE_DRIVE_STATUS:
            return DriveStatus(input, output);
        case FDRawCmd::IOCTL_FDCMD_SEEK:
            return Seek(input);
        case FDRawCmd::IOCTL_FDCMD_READ_DATA:
            return Read(input, output);
        default:
            return DriveError::BadCommand;
        }
    }

private:
    // The kernel driver's interface version in the upper half (0x0100 for
    // the interface this backend is written against), the controller type
    // it detected in the lower.
    std::uint32_t Version(std::span<std::uint8_t> output) {
        if (output.size() < 4) return DriveError::InsufficientBuffer;
        floppy_fdc_state state;
        std::memset(&state, 0, sizeof state);
        if (const int r = m_calls->FdcState(m_fd, state); r < 0) return DriveErrorFromErrno(-r);
        // Example: driver_version 0x0100 and version 3 give 0x01000003, written to output low byte
        // first as 03 00 00 01.
        const std::uint32_t lVersion = (state.driver_version & 0xFFFFu) << 16 | state.version;
        for (int i = 0; i < 4; ++i)
            output[i] = static_cast<std::uint8_t>(lVersion >> (8 * i));
        return 0;
    }

    std::uint32_t DriveStatus(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
        // input[0] is the head; output[0] receives ST3.
        if (input.size() < 1) return DriveError::InvalidParameter;
        if (output.size() < 1) return DriveError::InsufficientBuffer;
        // The kernel checks the disk-change line first, so an empty drive
        // fails here instead of answering with a status.
        auto cmd = NewCommand(FD_RAW_NEED_DISK);
        cmd.cmd_count = 2;
        cmd.cmd[0] = FD_GETSTATUS;
        cmd.cmd[1] = HeadUnit(input[0], m_lUnit);
        if (const std::uint32_t lError = Send(cmd); lError != 0) return lError;
        // A command that succeeded but returned no reply byte counts as an unready drive.
        if (cmd.reply_count < 1) return DriveError::NotReady;
        output[0] = cmd.reply[0];
        return 0;
    }

    std::uint32_t Seek(std::span<const std::uint8_t> input) {
        if (input.size() < 2) return DriveError::InvalidParameter;
        // The seek ends with an interrupt; the kernel senses it and hands
        // back ST0 and the cylinder the controller believes it is on.
        auto cmd = NewCommand(FD_RAW_INTR | FD_RAW_NEED_DISK);
        cmd.cmd_count = 3;
        cmd.cmd[0] = FD_SEEK;
        cmd.cmd[1] = HeadUnit(input[1], m_lUnit);
        // input[0] is the cylinder and input[1] the head; the cylinder asked for is also what the
        // controller must report back.
        cmd.cmd[2] = input[0];
        cmd.track = input[0];
        if (const std::uint32_t lError = Send(cmd); lError != 0) return lError;
        if (cmd.reply_count < 2) return DriveError::Seek;
        const std::uint8_t st0 = cmd.reply[0];
        if (st0 & ST0_NR) return DriveError::NotReady;
        // An abnormal end, a missing seek-end bit or a report of another cylinder all count as a
        // failed seek. Not-ready is tested first, so an empty drive reads as NotReady instead.
        if ((st0 & ST0_INTR) != 0 || (st0 & ST0_SE) == 0 || cmd.reply[1] != input[0])
            return DriveError::Seek;
        return 0;
    }

    std::uint32_t Read(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
        if (input.size() < FDRawCmd::ReadParamSize) return DriveError::InvalidParameter;
        if (output.empty()) return DriveError::InsufficientBuffer;
        // The transfer length ends the command (terminal count) after the
        // last sector asked for.
        auto cmd = NewCommand(FD_RAW_READ | FD_RAW_INTR | FD_RAW_SPIN);
        cmd.cmd_count = 9;
        // Example: a first parameter of 0x40 (FlagMFM) gives command byte 0x46; that parameter's
        // low five bits are dropped.
        cmd.cmd[0] = static_cast<std::uint8_t>(kReadDataCommand | (input[0] & kCommandModeBits));
        cmd.cmd[1] = HeadUnit(input[1], m_lUnit);
        for (int i = 2; i < 9; ++i)
            cmd.cmd[i] = input[i];
        cmd.data = output.data();
        cmd.length = static_cast<long>(output.size());
        if (const std::uint32_t lError = Send(cmd); lError != 0) return lError;
        // Fewer than three reply bytes leaves no ST0, ST1 and ST2 to decode; the kernel's
        // hard-failure flag tells an unready drive from anything else.
        if (cmd.reply_count < 3)
            return (cmd.flags & FD_RAW_HARDFAILURE) ? DriveError::NotReady
                                                    : DriveError::FloppyUnknownError;
        // Status is decoded before the length, so a CRC or missing-sector failure is reported as
        // such and not as a short transfer.
        if (const std::uint32_t lError =
                DriveErrorFromStatus(cmd.reply[0], cmd.reply[1], cmd.reply[2]);
            lError != 0)
            return lError;
        // What the kernel leaves in length is what was not transferred.
        if (cmd.length != 0) return DriveError::BadLength;
        return 0;
    }

    std::uint32_t Send(floppy_raw_cmd& cmd) {
        // The table's calls return -errno on failure, so negating gives back the errno.
        if (const int r = m_calls->RawCommand(m_fd, cmd); r < 0) return DriveErrorFromErrno(-r);
        return 0;
    }

    std::shared_ptr<const LinuxFloppyCalls> m_calls;
    int m_fd;
    int m_lUnit;
};

class LinuxFloppyPort : public IFloppyPort {
public:
    explicit LinuxFloppyPort(LinuxFloppyCalls calls)
        : m_calls(std::make_shared<const LinuxFloppyCalls>(std::move(calls))) {}

    std::unique_ptr<IFloppyDevice> Open(const std::string& sPath, std::uint32_t& lError) override {
        const std::string sDevice = LinuxDevicePath(sPath);
        if (sDevice.empty()) {
            lError = DriveError::FileNotFound;
            return nullptr;
        }
        // Without O_NONBLOCK an empty drive could not be opened at all, and
        // raw commands need the device open for writing.
        const int fd = m_calls->Open(sDevice, O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            lError = DriveErrorFromErrno(-fd);
            return nullptr;
        }
        // The drive number follows the seven characters of "/dev/fd", so "/dev/fd2" gives 2 and
        // the driver's own path gives drive 0.
        return std::make_unique<LinuxDevice>(m_calls, fd, std::stoi(sDevice.substr(7)));
    }

    std::unique_ptr<ITransferBuffer> AllocateTransfer(std::size_t lSize) override {
        return HeapTransfer(lSize);
    }

private:
    std::shared_ptr<const LinuxFloppyCalls> m_calls;
};

} // namespace

std::unique_ptr<IFloppyPort> MakeLinuxFloppyPort(LinuxFloppyCalls calls) {
    return std::make_unique<LinuxFloppyPort>(std::move(calls));
}

std::string LinuxDevicePath(const std::string& sDriverPath) {
    if (sDriverPath == FDRawCmd::DriverDevicePath()) return "/dev/fd0";
    const std::string sPrefix = "\\\\.\\fdraw";
    // At most three characters follow the prefix, and each is checked to be a digit before stoi,
    // so stoi cannot throw and the number fits an int.
    if (sDriverPath.size() <= sPrefix.size() || sDriverPath.size() > sPrefix.size() + 3 ||
        sDriverPath.compare(0, sPrefix.size(), sPrefix) != 0)
        return {};
    const std::string sNumber = sDriverPath.substr(sPrefix.size());
    for (const char c : sNumber)
        if (c < '0' || c > '9') return {};
    // Leading zeros go: "\\.\fdraw007" maps to "/dev/fd7".
    return "/dev/fd" + std::to_string(std::stoi(sNumber));
}

std::uint32_t DriveErrorFromErrno(int lErrno) {
    switch (lErrno) {
    case 0:
        // errno 0 means a call failed without saying why; it still maps to a non-zero code,
        // because 0 would read as success.
        return DriveError::GenFailure;
    case EIO:
    case ETIMEDOUT:
        return DriveError::NotReady;
    case ENXIO:
        return DriveError::NoMediaInDrive;
    case ENODEV:
        return DriveError::BadUnit;
    case ENOENT:
        return DriveError::FileNotFound;
    case EACCES:
    case EPERM:
        return DriveError::AccessDenied;
    case EBUSY:
        return DriveError::Busy;
    case EINVAL:
        return DriveError::BadCommand;
    case EROFS:
        return DriveError::WriteProtect;
    case EINTR:
        return DriveError::OperationFailed;
    default:
        return DriveError::FloppyUnknownError;
    }
}

std::uint32_t DriveErrorFromStatus(std::uint8_t st0, std::uint8_t st1, std::uint8_t st2) {
    // The interrupt-code field of ST0 decides first; only the remaining value, 0x40, an abnormal
    // end, goes on to the detailed bits.
    switch (st0 & ST0_INTR) {
    case 0x00:
        return 0;
    case 0x80:
        return DriveError::BadCommand; // invalid command
    case 0xC0:
        return DriveError::NotReady; // the ready line changed
    default:
        break; // abnormal termination: ask ST1/ST2
    }
    // The first match wins, so the order sets priority: a sector flagged with both a CRC error and
    // no data reports CRC.
    if (st0 & ST0_NR) return DriveError::NotReady;
    if (st1 & ST1_WP) return DriveError::WriteProtect;
    if ((st1 & ST1_CRC) || (st2 & ST2_CRC)) return DriveError::CRC;
    if (st2 & (ST2_WC | ST2_BC)) return DriveError::WrongCylinder;
    if (st1 & ST1_ND) return DriveError::SectorNotFound;
    if ((st1 & ST1_MAM) || (st2 & ST2_MAM)) return DriveError::IdMarkNotFound;
    if (st1 & ST1_OR) return DriveError::OperationFailed;
    if (st1 & ST1_EOC) return DriveError::SectorNotFound;
    if (st0 & ST0_ECE) return DriveError::RecalibrateFailed;
    return DriveError::FloppyUnknownError;
}

LinuxFloppyCalls SystemLinuxFloppyCalls() {
    LinuxFloppyCalls calls;
    calls.Open = [](const std::string& sPath, int lFlags) {
        // O_CLOEXEC is added to every open so the descriptor is not passed to programs this
        // process runs.
        const int fd = ::open(sPath.c_str(), lFlags | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    };
    calls.RawCommand = [](int fd, floppy_raw_cmd& cmd) {
        return ::ioctl(fd, FDRAWCMD, &cmd) < 0 ? -errno : 0;
    };
    calls.FdcState = [](int fd, floppy_fdc_state& state) {
        return ::ioctl(fd, FDGETFDCSTAT, &state) < 0 ? -errno : 0;
    };
    calls.Close = [](int fd) { ::close(fd); };
    return calls;
}

} // namespace varnex
