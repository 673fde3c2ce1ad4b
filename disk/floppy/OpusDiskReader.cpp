/*
 * Reads an Opus disk side by side into one growing image. Each ReadNextSide call reads the side at
 * m_lSide with whole-track reads, falls back to a per-sector Rescue when asked, and pads failures
 * with filler bytes. For every sector it appends one SectorStatus, so m_statuses and m_sImage stay
 * in step: 18 statuses per 4,608 bytes. ReadMap turns that list into a sector map. Reading the
 * first side may replace the default 40-cylinder geometry with the boot sector's, which changes
 * TotalSides and so where Finished stops.
 */
#include "OpusDiskReader.h"

#include "AsciiText.h"
#include "DiskGeometry.h"
#include "modFDRawCmd.h"

#include <algorithm>

namespace varnex {

namespace {
constexpr std::size_t kSectorBytes = 256;

// Status-line prefix "head:track"; head 1, track 39 gives "1:39".
std::string SideName(int lHead, int lTrack) {
    return std::to_string(lHead) + ":" + std::to_string(lTrack);
}

// "3", "3, 7", "0, 1, 2".
std::string SectorList(const std::vector<int>& sectors) {
    std::string s;
    for (const int n : sectors) {
        if (!s.empty()) s += ", ";
        s += std::to_string(n);
    }
    return s;
}
} // namespace

std::string FDReadText::InsertFloppy(const std::string& sErrorText) {
    return "Please insert a floppy in the drive and try again.\r\n(" + sErrorText + ")";
}

std::optional<std::uint8_t> DriveNumberFromText(const std::string& sText) {
    const auto first = sText.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = sText.find_last_not_of(' ');
    // Only one non-space character may remain: for "ab", first and last differ and the text is
    // refused.
    if (first != last) return std::nullopt;
    const std::string sUpper = UpperAscii(sText);
    // Byte order, as the text comparison of the drive box has always been.
    if (sUpper < "A" || sUpper > "Z") return std::nullopt;
    // The range check compares the whole upper-cased text, so "z " becomes "Z ", sorts above "Z"
    // and is refused. Otherwise the single letter at index first gives the number, "c" giving 2.
    return static_cast<std::uint8_t>(sUpper[first] - 'A');
}

OpusDiskReader::OpusDiskReader(IFloppyPort& port, ILogSink& log, std::uint8_t byDrive,
                               DiskReadOptions options)
    : m_port(port), m_log(log), m_byDrive(byDrive), m_options(options),
      m_lHeads(options.bDoubleSided ? 2 : 1) {
    // With the defaults this reserves 40 × 4,608 = 184,320 bytes, or 368,640 when double-sided; if
    // a boot sector states more cylinders, the image simply grows past the reservation.
    m_sImage.reserve(static_cast<std::size_t>(TotalSides()) * OpusTrack::SideBytes);
}

void OpusDiskReader::TakeGeometryFrom(std::string_view sTrackZero) {
    // A missing boot geometry, or one with another sector count or size, is ignored, and the
    // defaults from the options stay in force.
    const std::optional<DiskGeometry> boot = GeometryFromBootSector(sTrackZero);
    // Only a layout this reader can read: 18 sectors of 256 bytes a track.
    if (!boot || boot->SectorsPerTrack != OpusTrack::SectorsPerSide ||
        boot->SectorBytes != static_cast<int>(kSectorBytes))
        return;
    m_bFromBoot = true;
    m_lCylinders = boot->Cylinders;
    // The max keeps a Double-Sided request when the boot sector states one head. Since this runs
    // only after side 0, the next side (m_lSide 1) maps to track 0 head 1 if heads became 2, or to
    // track 1 head 0 if they stayed 1.
    m_lHeads = std::max(boot->Heads, m_lHeads);
    // An 80-track disk has a track under every cylinder.
    if (m_lCylinders > kStandardTracks) m_options.bDoubleStep = false;
}

std::string OpusDiskReader::ReadNextSide(const SectorHook& onSector) {
    // Once Finished, further calls read nothing and return an empty status line.
    if (Finished()) return {};
    const auto byTrack = static_cast<std::uint8_t>(Track());
    const auto byHead = static_cast<std::uint8_t>(Head());
    // Advancing before the read makes m_lSide equal 1 exactly when this is track 0 head 0, which
    // is how the boot side is recognised; a side that fails still counts as done.
    ++m_lSide;

    ByteString sData;
    std::uint32_t lError = 0;
    std::string sError;
    for (int lTry = 0; lTry < kTries; ++lTry) {
        if (ReadSingleTrack(m_port, m_log, m_byDrive, byTrack, byHead, sData, lError, sError,
                            OpusTrack::SizeCode, m_options.bDoubleStep)) {
            if (m_lSide == 1) TakeGeometryFrom(sData);
            m_sImage += sData;
            // Good only when the first whole-side try worked; Retried when the second or third try
            // did.
            m_statuses.insert(m_statuses.end(), OpusTrack::SectorsPerSide,
                              lTry == 0 ? SectorStatus::Good : SectorStatus::Retried);
            return SideName(byHead, byTrack) + " Read OK";
        }
    }
    // Rescue reads, pads and records this side itself, so nothing more is appended here on that
    // path.
    if (m_options.bSectorBySector) return Rescue(byTrack, byHead, sError, onSector);
    // Without a rescue the whole side is filler and all 18 sectors are Missing; the status line
    // carries the text of the last failed try.
    m_sImage.append(OpusTrack::SideBytes, static_cast<char>(m_options.byFiller));
    m_statuses.insert(m_statuses.end(), OpusTrack::SectorsPerSide, SectorStatus::Missing);
    ++m_lSidesFilled;
    return SideName(byHead, byTrack) + " " + sError;
}

std::string OpusDiskReader::Rescue(std::uint8_t byTrack, std::uint8_t byHead,
                                   std::string sSideError, const SectorHook& onSector) {
    ByteString sSide;
    std::vector<int> bad;
    // sError starts as the whole-side failure and is replaced by each failed sector read, so the
    // status line names the most recent failure.
    std::string sError = std::move(sSideError);
    bool bAbandoned = false;
    for (std::uint8_t bySector = 0; bySector < OpusTrack::SectorsPerSide; ++bySector) {
        // The hook is asked only until it first returns false; after that no sector is read, and
        // every remaining sector takes the filler branch.
        if (!bAbandoned && onSector && !onSector(bySector)) bAbandoned = true;
        bool bRead = false;
        ByteString sData;
        std::uint32_t lError = 0;
        // Up to kTries single-sector reads, stopping at the first success; sector n is requested
        // as the range n to n + 1.
        for (int lTry = 0; !bAbandoned && lTry < kTries && !bRead; ++lTry)
            bRead = ReadSectors(m_port, m_log, m_byDrive, byTrack, byHead, bySector,
                                static_cast<std::uint8_t>(bySector + 1), sData, lError, sError,
                                OpusTrack::SizeCode, m_options.bDoubleStep);
        if (bRead) {
            sSide += sData;
            // A rescued sector counts as Retried even on its first single read, because the
            // whole-side read had already failed.
            m_statuses.push_back(SectorStatus::Retried);
        } else {
            sSide.append(kSectorBytes, static_cast<char>(m_options.byFiller));
            m_statuses.push_back(SectorStatus::Missing);
            bad.push_back(bySector);
        }
    }
    // Geometry is taken from a rescued track 0 only when sector 0, the first 256 bytes of sSide,
    // was read rather than filled.
    if (m_lSide == 1 && (bad.empty() || bad.front() != 0)) TakeGeometryFrom(sSide);
    m_sImage += sSide;
    const std::string sName = SideName(byHead, byTrack);
    if (bad.empty()) return sName + " Read OK (sector by sector)";
    ++m_lSidesFilled;
    // An abandoned or wholly unreadable side reports only the error. Otherwise the bad sectors are
    // listed: bad {3, 7} gives "0:12 Sectors 3, 7 unreadable: " followed by the error text.
    if (bAbandoned || bad.size() == OpusTrack::SectorsPerSide) return sName + " " + sError;
    return sName + (bad.size() == 1 ? " Sector " : " Sectors ") + SectorList(bad) +
           " unreadable: " + sError;
}

SectorMap OpusDiskReader::ReadMap() const {
    SectorMap map;
    // Uses the current cylinder and head counts, which describe the whole disk even when only some
    // sides have been read.
    map.Geometry = DiskGeometry{m_lCylinders, m_lHeads, OpusTrack::SectorsPerSide,
                                static_cast<int>(kSectorBytes)};
    map.Sectors.reserve(m_statuses.size());
    for (std::size_t i = 0; i < m_statuses.size(); ++i) {
        // Each run of 18 statuses is one side in read order. With two heads, status 40 is side 2
        // sector 4, which is cylinder 1 head 0.
        const int lSide = static_cast<int>(i / OpusTrack::SectorsPerSide);
        SectorReport report;
        report.Place = {lSide / m_lHeads, lSide % m_lHeads,
                        static_cast<int>(i % OpusTrack::SectorsPerSide)};
        report.Status = m_statuses[i];
        report.CrcOk = m_statuses[i] != SectorStatus::Missing;
        // One copy for any sector read, none for a filled one.
        report.Copies = report.CrcOk ? 1 : 0;
        map.Sectors.push_back(report);
    }
    return map;
}

} // namespace varnex
