/*
 * Talks to the raw-command floppy driver through an IFloppyPort, so the same code runs against the
 * Windows backend or the simulated drive. Each operation opens its device, sends one or two
 * control requests with parameter blocks laid out here, and drops the device before returning.
 * IsDriverPresent and ReadSectors run their phases as numbered StepRunner steps. Each step checks
 * the flag or pointer left by the step before and does nothing if that is unset, so a failure
 * anywhere falls through to the reporting step. Error codes become readable texts through
 * DriveErrorText.
 */
#include "modFDRawCmd.h"

#include "StepRunner.h"

#include <array>
#include <cstring>

namespace varnex {

namespace {

// A code missing here still yields text: "Unknown Error Code" followed by the number in hex.
const char* DriveErrorName(std::uint32_t lErrorCode) {
    switch (lErrorCode) {
    case 19:
        return "Write Protect";
    case 20:
        return "Bad Unit";
    case 21:
        return "Not Ready";
    case 22:
        return "Bad Command";
    case 23:
        return "CRC Error";
    case 24:
        return "Bad Length";
    case 25:
        return "Seek Error";
    case 26:
        return "Not DOS Disk";
    case 27:
        return "Sector Not Found";
    case 122:
        return "Insufficient Buffer";
    case 170:
        return "Unit Is Busy";
    case 1106:
        return "Invalid Block Length";
    case 1107:
        return "Device Not Partitioned";
    case 1108:
        return "Unable To Lock Media";
    case 1109:
        return "Unable To Unload Media";
    case 1110:
        return "Media Changed";
    case 1112:
        return "No Miedia In Drive";
    case 1122:
        return "ID Mark Not Found";
    case 1123:
        return "Wrong Cylinder";
    case 1124:
        return "Floppy Unknown Error";
    case 1125:
        return "Floppy Bad Registerd";
    case 1126:
        return "Disk Recalibrate Failed";
    case 1127:
        return "Disk Operation Failed";
    case 1128:
        return "Disk Reset Failed";
    default:
        return "Unknown Error Code";
    }
}

// The controller's largest sector is 128 << 7 bytes; anything above cannot
// be asked for and would overflow the transfer size.
constexpr std::uint32_t kMaxSizeCode = 7;

} // namespace

std::string DriveErrorText(std::uint32_t lErrorCode) {
    // 23 gives "CRC Error (0x00000017)".
    return std::string(DriveErrorName(lErrorCode)) + " (0x" + Hex(lErrorCode, 8) + ")";
}

bool IsDriverPresent(IFloppyPort& port, ILogSink& log, std::uint32_t& lVersion) {
    StepRunner steps(log, "IsDriverPresent", ErrorEnding::SpaceParenIn);
    std::unique_ptr<IFloppyDevice> device;
    bool bAnswered = false;
    steps.Run(1, [&] {
        std::uint32_t lError = 0;
        // The open's error code is not kept; a driver that cannot be opened simply makes the probe
        // return false.
        device = port.Open(FDRawCmd::DriverDevicePath(), lError);
    });
    if (!device) return false;
    steps.Run(2, [&] {
        std::array<std::uint8_t, 4> out{};
        // The version request takes no input and fills four output bytes.
        bAnswered = device->Control(FDRawCmd::IOCTL_FDRAWCMD_GET_VERSION, {}, out) == 0;
        if (bAnswered)
            lVersion =
                static_cast<std::uint32_t>(out[0]) | static_cast<std::uint32_t>(out[1]) << 8 |
                static_cast<std::uint32_t>(out[2]) << 16 | static_cast<std::uint32_t>(out[3]) << 24;
    });
    // The device is closed before the version is judged.
    device.reset();
    // A driver that refused the query has told us no version at all.
    return bAnswered && IsAcceptedDriverVersion(lVersion);
}

bool CheckDiskInDrive(IFloppyPort& port, std::uint8_t byDrive, std::string& sErrorText) {
    try {
        std::uint32_t lError = 0;
        auto device = port.Open(FDRawCmd::DriveDevicePath(byDrive), lError);
        if (!device) return false;
        // The input is head 0. The output byte, status register 3, is not examined; only whether
        // the request succeeded matters.
        const std::array<std::uint8_t, 1> head{0};
        std::array<std::uint8_t, 1> st3{};
        lError = device->Control(FDRawCmd::IOCTL_FDCMD_SENSE_DRIVE_STATUS, head, st3);
        // On success sErrorText is left untouched.
        if (lError != 0) sErrorText = DriveErrorText(lError);
        return lError == 0;
    } catch (...) {
        // A drive we cannot even ask is as good as no drive.
        return false;
    }
}

bool ReadSingleTrack(IFloppyPort& port, ILogSink& log, std::uint8_t byDrive, std::uint8_t byTrack,
                     std::uint8_t byHead, ByteString& sData, std::uint32_t& lErrorCode,
                     std::string& sErrorText, std::uint32_t lSizeCode, bool bDoubleStep) {
    // Always sectors 0 up to, but not including, 18: the full side.
    return ReadSectors(port, log, byDrive, byTrack, byHead, 0, OpusTrack::SectorsPerSide, sData,
                       lErrorCode, sErrorText, lSizeCode, bDoubleStep);
}

bool ReadSectors(IFloppyPort& port, ILogSink& log, std::uint8_t byDrive, std::uint8_t byTrack,
                 std::uint8_t byHead, std::uint8_t byFirstSector, std::uint8_t byEndSector,
                 ByteString& sData, std::uint32_t& lErrorCode, std::string& sErrorText,
                 std::uint32_t lSizeCode, bool bDoubleStep) {
    StepRunner steps(log, "ReadSingleTrack", ErrorEnding::SpaceParenIn);
    std::size_t lSize = 0;
    std::unique_ptr<ITransferBuffer> buffer;
    std::unique_ptr<IFloppyDevice> device;
    std::uint32_t lFailure = 0;
    bool bSought = false;
    bool bRead = false;
    bool bCopied = false;

    steps.Run(1, [&] {
        // A size code above 7, or an end at or below the first sector, fails before anything is
        // allocated or opened.
        if (lSizeCode > kMaxSizeCode || byEndSector <= byFirstSector) {
            lFailure = DriveError::InvalidParameter;
            throw InvalidArgumentError();
        }
        // Size code 1 with sectors 0 to 18 gives 256 × 18 = 4,608 bytes; a single sector gives
        // 256.
        lSize = (std::size_t{128} << lSizeCode) * (byEndSector - byFirstSector);
        buffer = port.AllocateTransfer(lSize);
    });
    // A failed open writes its error into lFailure, which step 6 then reports.
    steps.Run(2, [&] { device = port.Open(FDRawCmd::DriveDevicePath(byDrive), lFailure); });
    steps.Run(3, [&] {
        // Skipped when step 1 or 2 left nothing to work with.
        if (!device || !buffer) return;
        const unsigned lCylinder = bDoubleStep ? byTrack * 2u : byTrack;
        // With double stepping, track 128 would need cylinder 256, which the one-byte seek cannot
        // carry.
        if (lCylinder > 0xFF) {
            lFailure = DriveError::Seek;
            throw AppError(ErrorNumber::Overflow, "Overflow");
        }
        // The seek takes the physical cylinder and the head.
        const std::array<std::uint8_t, 2> seek{static_cast<std::uint8_t>(lCylinder), byHead};
        lFailure = device->Control(FDRawCmd::IOCTL_FDCMD_SEEK, seek, {});
        bSought = lFailure == 0;
    });
    steps.Run(4, [&] {
        if (!bSought) return;
        // The IDs name byTrack, the logical track, while the head stands on the doubled cylinder.
        // The head appears twice: once to select the head, once as the head in the sector IDs.
        const std::array<std::uint8_t, FDRawCmd::ReadParamSize> params{
            FDRawCmd::FlagMFM,
            byHead,
            byTrack,
            byHead,
            byFirstSector,
            static_cast<std::uint8_t>(lSizeCode),
            byEndSector,
            OpusTrack::GapLength,
            OpusTrack::DataLength};
        lFailure =
            device->Control(FDRawCmd::IOCTL_FDCMD_READ_DATA, params, buffer->Bytes().first(lSize));
        bRead = lFailure == 0;
    });
    steps.Run(5, [&] {
        if (!bRead) return;
        const auto bytes = buffer->Bytes();
        // sData is replaced only here, so a failed read leaves it as it was.
        sData.assign(reinterpret_cast<const char*>(bytes.data()), lSize);
        bCopied = true;
    });
    steps.Run(6, [&] {
        if (bCopied) return;
        // A step that broke without the driver saying why still fails the read.
        lErrorCode = lFailure != 0 ? lFailure : DriveError::GenFailure;
        sErrorText = DriveErrorText(lErrorCode);
    });
    steps.Run(7, [&] {
        // The handle is closed and the transfer memory freed before the function returns, whatever
        // happened in the earlier steps.
        device.reset();
        buffer.reset();
    });
    return bCopied;
}

} // namespace varnex
