#pragma once
// Flux intervals of one revolution to the sectors an IBM-style MFM track
// holds. A clock-recovery loop turns intervals into cells, following a
// drive's speed as it drifts by a few per cent and ignoring jitter; each
// ID and data field is found after its three A1 sync bytes with the missing
// clock bit (the cell pattern 0x4489) and checked against its CRC-16.

#include "ByteString.h"
#include "FluxTrack.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnex {

// The cell of a 250 kbit/s MFM disk (the Opus's double density): 2 us, so
// that flux intervals lie near 4, 6 and 8 us.
inline constexpr double kMfmCellNs = 2000.0;

inline constexpr std::uint8_t kIdMark = 0xFE;
inline constexpr std::uint8_t kDataMark = 0xFB;
inline constexpr std::uint8_t kDeletedDataMark = 0xF8;

// The bytes a sector's data field holds for its ID's size code N: 128 << N.
constexpr std::size_t SectorBytesOfSizeCode(int sizeCode) {
    return std::size_t{128} << sizeCode;
}

// One sector as one revolution shows it.
struct MfmSector {
    int Cylinder = 0; // as the ID field states them
    int Head = 0;
    int Sector = 0;
    int SizeCode = 0; // 0 to 7
    bool IdCrcOk = false;
    bool HasData = false; // a data field followed the ID
    bool DataCrcOk = false;
    bool Deleted = false;      // the data mark was 0xF8
    std::uint16_t DataCrc = 0; // as stored after the data
    ByteString Data;           // SectorBytesOfSizeCode(SizeCode) bytes when HasData
};

class MfmDecoder {
public:
    explicit MfmDecoder(double nominalCellNs = kMfmCellNs) : m_nominalNs(nominalCellNs) {}

    // Every ID field of the revolution, in track order, each with the data
    // field that follows it. A data field is read whole, good or bad: marks
    // inside it are not new fields.
    std::vector<MfmSector> DecodeRevolution(const FluxRevolution& revolution);
    // The same for every revolution of a track, in order; two at a time,
    // which is faster than one after the other.
    std::vector<std::vector<MfmSector>>
    DecodeRevolutions(const std::vector<FluxRevolution>& revolutions);

private:
    void RecoverCells(const FluxRevolution& first, const FluxRevolution* second);
    std::vector<MfmSector> FindSectors(int buffer) const;
    double m_nominalNs;
    // One byte a cell, 0 or 1, for two revolutions: the first m_cellCount
    // of each are its; kept between revolutions to spare allocations.
    std::vector<std::uint8_t> m_cells[2];
    std::size_t m_cellCount[2] = {0, 0};
};

} // namespace varnex
