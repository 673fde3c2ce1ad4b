#pragma once
// The one seam between the floppy access functions and whatever stands in
// for the Windows raw-command floppy driver: the driver itself, the Linux
// kernel's raw command interface, or a drive simulated over an image file.
// Every backend speaks the driver's language (its device paths, request
// codes, input and output layouts and Windows error codes), so the access
// functions, the read window and their tests are the same on every platform.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace varnex {

// The driver's published requests, as sent with DeviceIoControl.
namespace FDRawCmd {
constexpr std::uint32_t IOCTL_FDRAWCMD_GET_VERSION = 0x0022E220;     // out: 4 bytes, version
constexpr std::uint32_t IOCTL_FDCMD_SENSE_DRIVE_STATUS = 0x0022E010; // in: head; out: ST3
constexpr std::uint32_t IOCTL_FDCMD_SEEK = 0x0022E03C;               // in: cylinder, head
constexpr std::uint32_t IOCTL_FDCMD_READ_DATA = 0x0022E01A; // in: 9 bytes; out: sector data

// Layout of the read parameters (the controller's READ DATA command).
constexpr std::size_t ReadParamSize = 9;
constexpr std::uint8_t FlagMFM = 0x40;

// The driver's own device and the device of drive n (0 is A:).
inline std::string DriverDevicePath() {
    return "\\\\.\\fdrawcmd";
}
inline std::string DriveDevicePath(unsigned drive) {
    return "\\\\.\\fdraw" + std::to_string(drive);
}
} // namespace FDRawCmd

// The Windows system error codes the driver reports (and the other backends
// report in its place).
namespace DriveError {
constexpr std::uint32_t FileNotFound = 2;
constexpr std::uint32_t AccessDenied = 5;
constexpr std::uint32_t GenFailure = 31;
constexpr std::uint32_t WriteProtect = 19;
constexpr std::uint32_t BadUnit = 20;
constexpr std::uint32_t NotReady = 21;
constexpr std::uint32_t BadCommand = 22;
constexpr std::uint32_t CRC = 23;
constexpr std::uint32_t BadLength = 24;
constexpr std::uint32_t Seek = 25;
constexpr std::uint32_t SectorNotFound = 27;
constexpr std::uint32_t InvalidParameter = 87;
constexpr std::uint32_t InsufficientBuffer = 122;
constexpr std::uint32_t Busy = 170;
constexpr std::uint32_t MediaChanged = 1110;
constexpr std::uint32_t NoMediaInDrive = 1112;
constexpr std::uint32_t IdMarkNotFound = 1122;
constexpr std::uint32_t WrongCylinder = 1123;
constexpr std::uint32_t FloppyUnknownError = 1124;
constexpr std::uint32_t RecalibrateFailed = 1126;
constexpr std::uint32_t OperationFailed = 1127;
} // namespace DriveError

// Memory a read transfers into. The Windows driver transfers straight into
// the caller's pages, so its backend hands out committed page-aligned memory;
// the others plain heap memory.
class ITransferBuffer {
public:
    virtual ~ITransferBuffer() = default;
    virtual std::span<std::uint8_t> Bytes() = 0;
};

// One open device; closed when the object goes.
class IFloppyDevice {
public:
    virtual ~IFloppyDevice() = default;
    // Sends one request. Returns 0 when it succeeded, else the Windows error
    // code it failed with (never 0). `output` is filled only on success.
    virtual std::uint32_t Control(std::uint32_t lCode, std::span<const std::uint8_t> input,
                                  std::span<std::uint8_t> output) = 0;
};

class IFloppyPort {
public:
    virtual ~IFloppyPort() = default;
    // Opens one of the driver's device paths for reading and writing, no
    // sharing. Null (with lError set) when it cannot be opened.
    virtual std::unique_ptr<IFloppyDevice> Open(const std::string& sPath,
                                                std::uint32_t& lError) = 0;
    virtual std::unique_ptr<ITransferBuffer> AllocateTransfer(std::size_t lSize) = 0;
};

// Plain heap memory, for the backends that copy out of the kernel or a file.
std::unique_ptr<ITransferBuffer> HeapTransfer(std::size_t lSize);

} // namespace varnex
