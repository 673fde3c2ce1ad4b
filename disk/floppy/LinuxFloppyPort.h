#pragma once
// The Linux backend: the kernel floppy driver's raw command interface
// (FDRAWCMD on /dev/fdN), issuing the controller commands the Windows
// driver would issue for the same requests and answering in its terms:
// its device paths are mapped to /dev/fd0 (the driver) and /dev/fdN (drive
// N), and kernel errors and controller status bytes become the Windows
// error codes the driver reports. The system calls go through a table so
// the command blocks this backend builds can be checked byte by byte.

#include "FloppyPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct floppy_raw_cmd;
struct floppy_fdc_state;

namespace varnex {

struct LinuxFloppyCalls {
    // Each returns a file descriptor or 0 on success, or -errno.
    std::function<int(const std::string& sPath, int lFlags)> Open;
    std::function<int(int fd, floppy_raw_cmd& cmd)> RawCommand;   // ioctl FDRAWCMD
    std::function<int(int fd, floppy_fdc_state& state)> FdcState; // ioctl FDGETFDCSTAT
    std::function<void(int fd)> Close;
};

namespace LinuxFloppy {
// Double-density media: 250 kbit/s, what a 3.5" drive (and a 5.25" 360 KB
// drive) reads Opus disks at.
constexpr std::uint8_t DataRate = 2;
} // namespace LinuxFloppy

std::unique_ptr<IFloppyPort> MakeLinuxFloppyPort(LinuxFloppyCalls calls);
LinuxFloppyCalls SystemLinuxFloppyCalls();

// "\\.\fdrawcmd" -> "/dev/fd0", "\\.\fdraw2" -> "/dev/fd2"; empty for any
// other path.
std::string LinuxDevicePath(const std::string& sDriverPath);

// The driver's error code for a failed system call (errno) and for the
// controller's status registers after an abnormal end (0 when ST0 says the
// command ended normally).
std::uint32_t DriveErrorFromErrno(int lErrno);
std::uint32_t DriveErrorFromStatus(std::uint8_t st0, std::uint8_t st1, std::uint8_t st2);

} // namespace varnex
