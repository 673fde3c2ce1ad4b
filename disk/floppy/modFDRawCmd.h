#pragma once
// Reading physical Opus disks through the raw-command floppy driver (or a
// backend that answers in its place): the driver probe, the disk-in-drive
// check, the read of one track side and the texts of the driver's errors.
// Every operation opens its device, sends its requests and closes it again;
// a failed request is a false result with an error text, never an exception.

#include "ByteString.h"
#include "FloppyPort.h"
#include "seams/ILogSink.h"

#include <cstdint>
#include <string>

namespace varnex {

namespace OpusTrack {
constexpr std::uint8_t SectorsPerSide = 18;
constexpr std::uint32_t SizeCode = 1; // 256-byte sectors
constexpr std::uint8_t GapLength = 10;
constexpr std::uint8_t DataLength = 0xFF;
constexpr std::size_t SideBytes = 18 * 256; // 4,608
} // namespace OpusTrack

// Versions of the driver interface this layer is written against.
inline bool IsAcceptedDriverVersion(std::uint32_t lVersion) {
    return (lVersion & 0xFFFF0000u) == 0x01000000u;
}

// True when the driver answers and its version is one we accept; lVersion
// then holds it (it is also set when the version is refused).
bool IsDriverPresent(IFloppyPort& port, ILogSink& log, std::uint32_t& lVersion);

// True when drive byDrive (0 is A:) answered the drive status request. On a
// refused request sErrorText holds the driver's error text; when the drive's
// device cannot even be opened it is left as it was.
bool CheckDiskInDrive(IFloppyPort& port, std::uint8_t byDrive, std::string& sErrorText);

// Reads all 18 sectors of one side of one track. With bDoubleStep the head
// is stepped to cylinder byTrack * 2 (a 40-track disk in an 80-track drive)
// while the sector IDs are still asked for with cylinder byTrack. On success
// sData is exactly the transferred bytes; on failure it is left as it was
// and lErrorCode / sErrorText say why.
bool ReadSingleTrack(IFloppyPort& port, ILogSink& log, std::uint8_t byDrive, std::uint8_t byTrack,
                     std::uint8_t byHead, ByteString& sData, std::uint32_t& lErrorCode,
                     std::string& sErrorText, std::uint32_t lSizeCode, bool bDoubleStep);

// The same read for the sectors byFirstSector up to (not including)
// byEndSector of the side; a sector-by-sector rescue reads them one at a time.
bool ReadSectors(IFloppyPort& port, ILogSink& log, std::uint8_t byDrive, std::uint8_t byTrack,
                 std::uint8_t byHead, std::uint8_t byFirstSector, std::uint8_t byEndSector,
                 ByteString& sData, std::uint32_t& lErrorCode, std::string& sErrorText,
                 std::uint32_t lSizeCode, bool bDoubleStep);

// "Not Ready (0x00000015)": the driver error's name and its code in hex.
std::string DriveErrorText(std::uint32_t lErrorCode);

} // namespace varnex
