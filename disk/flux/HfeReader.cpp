/*
 * Turns an HFE image into flux tracks handed to a sink, one per cylinder and side. ReadHfeTracks
 * checks the signature and header, walks the track list, and splits each track's blocks into two
 * side streams. SideToFlux then feeds each stream's bytes to a CellsToFlux, which advances time by
 * the current cell length for every cell and records an interval at each 1 cell. Opcodes are read
 * only in version 3 files, where they can change the cell length partway through a track or drop
 * the leading cells of a byte.
 */
#include "HfeReader.h"

#include "FluxBytes.h"

#include <algorithm>

namespace varnex {

namespace {

constexpr std::string_view kSignatureV1 = "HXCPICFE";
constexpr std::string_view kSignatureV3 = "HXCHFEV3";
// Track data comes in 512-byte blocks, each holding 256 bytes of side 0 followed by 256 of side 1.
// Header and track list positions count in these blocks.
constexpr std::size_t kBlock = 512;
constexpr std::size_t kHalfBlock = 256;
// Version 3's bit rate opcode counts the cell in ticks of a 36 MHz clock.
constexpr double kNsPerRateTick = 1.0e9 / 36.0e6;

// These are the values of an opcode byte's low nibble once its high nibble is all ones. SideToFlux
// acts on the rate, skip and random opcodes and passes over the rest.
enum : std::uint8_t { OpNop = 0, OpIndex = 1, OpBitRate = 2, OpSkipBits = 3, OpRandom = 4 };

// Mirrors the bit order of a byte, so bit 0 becomes bit 7 and so on. This turns an argument stored
// least significant bit first into its numeric value.
std::uint8_t Reversed(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// Cells to intervals: time runs on cell by cell and each 1 cell closes an
// interval.
class CellsToFlux {
public:
    explicit CellsToFlux(double cellNs) : m_cellNs(cellNs) {}
    // Walks the bits from skip up to 7, least significant first, and each 1 closes the interval
    // that has grown since the last 1. Elapsed time is reset even when the revolution is full.
    // Cells after a side's last 1 never form an interval.
    void Cells(std::uint8_t raw, int skip = 0) {
        for (int bit = skip; bit < 8; ++bit) {
            m_elapsed += m_cellNs;
            if ((raw >> bit) & 1) {
                if (m_revolution.size() < FluxLimits::MaxIntervalsPerRevolution)
                    m_revolution.push_back(TicksToNs(1, m_elapsed));
                m_elapsed = 0;
            }
        }
    }
    void SetCellNs(double cellNs) { m_cellNs = cellNs; }
    FluxRevolution Take() { return std::move(m_revolution); }

private:
    double m_cellNs;
    double m_elapsed = 0;
    FluxRevolution m_revolution;
};

FluxRevolution SideToFlux(const std::string& side, double cellNs, bool bOpcodes) {
    CellsToFlux flux(cellNs);
    for (std::size_t i = 0; i < side.size(); ++i) {
        const std::uint8_t raw = static_cast<std::uint8_t>(side[i]);
        if (!bOpcodes || (raw & 0xF0) != 0xF0) {
            flux.Cells(raw);
            continue;
        }
        switch (raw & 0x0F) {
        case OpBitRate:
            if (i + 1 < side.size()) {
                // The rate byte counts 36 MHz ticks per cell: a byte that reverses to 72 gives 72
                // x 27.78 = 2000 ns. A zero rate keeps the current cell length.
                const std::uint8_t rate = Reversed(static_cast<std::uint8_t>(side[++i]));
                if (rate != 0) flux.SetCellNs(rate * kNsPerRateTick);
            }
            break;
        case OpSkipBits:
            if (i + 2 < side.size()) {
                // Only the low three bits count, so at most seven leading cells of the next byte
                // are dropped. Both argument bytes are consumed.
                const int skip = Reversed(static_cast<std::uint8_t>(side[i + 1])) & 7;
                flux.Cells(static_cast<std::uint8_t>(side[i + 2]), skip);
                i += 2;
            }
            break;
        case OpRandom:
            // Random bits become eight cells with no transition.
            flux.Cells(0);
            break;
        default: // nothing, the index, or an opcode unknown to this reader
            break;
        }
    }
    return flux.Take();
}

} // namespace

bool LooksLikeHfe(std::string_view file) {
    const std::string_view start = file.substr(0, kSignatureV1.size());
    return start == kSignatureV1 || start == kSignatureV3;
}

void ReadHfeTracks(std::string_view file, const FluxTrackSink& sink) {
    const FluxBytes hfe(file, "HFE");
    if (!LooksLikeHfe(file)) hfe.Fail("no HFE signature");
    const bool bVersion3 = file.substr(0, kSignatureV3.size()) == kSignatureV3;
    hfe.Need(0, 26, "the header");
    const int tracks = hfe.U8(9, "the header");
    const int sides = hfe.U8(10, "the header");
    const std::uint16_t kbps = hfe.Le16(12, "the header");
    // The track list's block number times 512 gives its byte offset. Each entry holds a 16-bit
    // block number and a 16-bit length in bytes.
    const std::size_t listAt = std::size_t{hfe.Le16(18, "the header")} * kBlock;
    if (kbps == 0) hfe.Fail("the header gives no bit rate");
    if (sides < 1 || sides > FluxLimits::MaxHeads)
        hfe.Fail("the header gives " + std::to_string(sides) + " sides");
    // The header's kbit/s counts data bits of two cells each: 250 kbit/s gives 500000 / 250 = 2000
    // ns per cell.
    const double cellNs = 500000.0 / kbps;

    for (int t = 0; t < std::min(tracks, FluxLimits::MaxCylinders); ++t) {
        const std::size_t dataAt = std::size_t{hfe.Le16(listAt + 4 * t, "the track list")} * kBlock;
        const std::size_t lLength = hfe.Le16(listAt + 4 * t + 2, "the track list");
        hfe.Need(dataAt, lLength, "a track's data");
        std::string side[2];
        for (std::size_t at = 0; at < lLength; at += kBlock) {
            // The two halves of each block hold equal shares of what remains, so a last partial
            // block splits evenly. For a 1000-byte track, the block at 512 gives each side (488 +
            // 1) / 2 = 244 bytes.
            const std::size_t lHalf = std::min(kHalfBlock, (lLength - at + 1) / 2);
            for (int s = 0; s < 2; ++s) {
                const std::size_t from = dataAt + at + s * kHalfBlock;
                if (hfe.Holds(from, lHalf)) side[s].append(file.substr(from, lHalf));
            }
        }
        // Only the sides the header names are emitted, each as one revolution, with the track
        // index as its cylinder.
        for (int s = 0; s < sides; ++s) {
            FluxTrack track;
            track.Cylinder = t;
            track.Head = s;
            track.Revolutions.push_back(SideToFlux(side[s], cellNs, bVersion3));
            sink(std::move(track));
        }
    }
}

} // namespace varnex
