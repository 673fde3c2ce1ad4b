#pragma once
// Reading a whole Opus disk side by side, as the disk read window (and
// anything else that reads disks) does it: every cylinder, one or both
// heads, three tries per side, filler bytes for what stays unreadable, and
// optionally a second pass over a bad side one sector at a time so only the
// bad sectors are filled. The caller drives it one side at a time, so it can
// keep a window responsive and stop between sides.

#include "ByteString.h"
#include "FloppyPort.h"
#include "SectorMap.h"
#include "seams/ILogSink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

namespace FDReadText {
inline const char* const InvalidDrive = "The drive selected seems not to be valid.";
// The question asked while the drive reports no disk.
std::string InsertFloppy(const std::string& sErrorText);
} // namespace FDReadText

// The drive number (A: 0, B: 1, ...) for the text of a drive box: the text
// without surrounding spaces must be one character, and the upper-cased
// text, spaces included, must lie between "A" and "Z" in text order (so
// "a " is drive A: while " a" is refused).
std::optional<std::uint8_t> DriveNumberFromText(const std::string& sText);

// How many cylinders and sides are read: 40 cylinders and the sides the
// options ask for, until track 0 has been read; then the geometry its boot
// sector states (a disk of more than 40 cylinders is read without double
// stepping, and Double-Sided still adds side 1 to a disk that states one).
struct DiskReadOptions {
    bool bDoubleStep = true;
    bool bDoubleSided = false;
    bool bSectorBySector = false;
    std::uint8_t byFiller = 0xE5;
};

class OpusDiskReader {
public:
    static constexpr int kStandardTracks = 40;
    static constexpr int kTries = 3;

    OpusDiskReader(IFloppyPort& port, ILogSink& log, std::uint8_t byDrive, DiskReadOptions options);

    bool Finished() const { return m_lSide >= TotalSides(); }
    int TotalSides() const { return m_lCylinders * m_lHeads; }
    int SidesDone() const { return m_lSide; }
    // The side ReadNextSide reads.
    int Track() const { return m_lSide / m_lHeads; }
    int Head() const { return m_lSide % m_lHeads; }
    // Cylinders and heads read, and whether the boot sector told them.
    int Cylinders() const { return m_lCylinders; }
    int Heads() const { return m_lHeads; }
    bool GeometryFromBoot() const { return m_bFromBoot; }

    // Asked before each single-sector read of a rescue with the sector's
    // number; false abandons the rescue and fills the rest of the side.
    using SectorHook = std::function<bool(int lSector)>;

    // Reads the next side, appends its 4,608 bytes to the image and returns
    // its status line: "0:12 Read OK", "1:39 Sector Not Found (0x0000001B)",
    // or after a rescue "0:12 Sectors 3, 7 unreadable: CRC Error (0x00000017)".
    std::string ReadNextSide(const SectorHook& onSector = {});

    const ByteString& Image() const { return m_sImage; }
    // Sides that ended with filler bytes in them.
    int SidesFilled() const { return m_lSidesFilled; }
    // What became of each sector of the sides read so far, in image order:
    // good (read with the whole side at the first try), good on a later
    // try (the side read again, or the sector alone), missing (filled).
    SectorMap ReadMap() const;

private:
    void TakeGeometryFrom(std::string_view sTrackZero);
    std::string Rescue(std::uint8_t byTrack, std::uint8_t byHead, std::string sSideError,
                       const SectorHook& onSector);

    IFloppyPort& m_port;
    ILogSink& m_log;
    std::uint8_t m_byDrive;
    DiskReadOptions m_options;
    int m_lCylinders = kStandardTracks;
    int m_lHeads = 1;
    bool m_bFromBoot = false;
    int m_lSide = 0;
    int m_lSidesFilled = 0;
    ByteString m_sImage;
    std::vector<SectorStatus> m_statuses; // one a sector of m_sImage
};

} // namespace varnex
