#include "MfmDecoder.h"

#include "Crc16.h"

#include <algorithm>
#include <cstring>

namespace varnex {

namespace {

// Three A1 bytes with the missing clock bit, as 48 cells.
constexpr std::uint64_t kSyncCells = 0x448944894489ull;
constexpr std::uint64_t kSyncMask = 0xFFFFFFFFFFFFull;
constexpr std::size_t kCellsPerByte = 16;
// A data field belongs to the ID before it only when it starts within this
// many cells of the ID's end (the gap is 22 bytes of 0x4E and 12 of 0x00,
// about 550 cells; some formatters leave more).
constexpr std::size_t kMaxIdToDataCells = 64 * kCellsPerByte;
// How quickly the loop follows a change of speed, and how far: a drive
// runs within a few per cent of its speed, never a sixth off.
constexpr double kLoopGain = 0.05;
constexpr double kMaxDeviation = 0.15;
// Beyond this many cells without a transition no data can lie; the cells
// are still counted so positions stay right, up to this bound.
constexpr int kMaxCellsPerInterval = 64;
// A 200 ms revolution holds 100,000 cells at 250 kbit/s and 200,000 at
// 500; past twice that a revolution is no disk's, and its cells are not
// kept, so a small hostile file cannot ask for much memory.
constexpr std::size_t kMaxCellsPerRevolution = 400000;

const char kSyncBytes[] = {'\xA1', '\xA1', '\xA1'};
// A track holds at most a few dozen sectors, two marks each; a revolution
// of more marks than this is noise or made to stall a reader.
constexpr std::size_t kMaxMarksPerRevolution = 512;
// Size codes 0 to 7: 128 to 16,384 bytes.
constexpr int kSizeCodeMask = 7;

} // namespace

namespace {

// The clock-recovery loop over one revolution, writing its cells. Two run
// side by side over two revolutions: each interval waits on the period the
// one before it left, so two independent loops keep the processor busy
// where one would leave it waiting.
class ClockRecovery {
public:
    ClockRecovery(double nominalNs, std::vector<std::uint8_t>& buffer, std::size_t lIntervals)
        : m_period(nominalNs), m_minPeriod(nominalNs * (1 - kMaxDeviation)),
          m_maxPeriod(nominalNs * (1 + kMaxDeviation)) {
        // Room for every interval at its longest, within the revolution's
        // bound, and a word to spare: cells are written through a pointer,
        // eight at a time. Grown, never shrunk: refilled, not cleared.
        const std::size_t lCells =
            std::min(lIntervals * kMaxCellsPerInterval, kMaxCellsPerRevolution);
        const std::size_t lRoom = lCells + kMaxCellsPerInterval + sizeof(std::uint64_t);
        if (buffer.size() < lRoom) buffer.resize(lRoom);
        m_first = m_out = buffer.data();
        m_stop = m_first + lCells;
    }

    void Step(std::uint32_t ns) {
        if (m_out >= m_stop) return;
        const double interval = static_cast<double>(ns);
        // The nearest whole number of cells: compared with the half-way
        // points where it is a valid track's 2 to 4, divided only beyond.
        int cells;
        if (interval < 4.5 * m_period) {
            cells = 1 + (interval >= 1.5 * m_period) + (interval >= 2.5 * m_period) +
                    (interval >= 3.5 * m_period);
            // Only intervals a valid track can hold steer the loop: the
            // period moves by the gain times the error per cell, written so
            // that one multiply-add on the period is all each interval waits
            // for.
            m_period = m_period * (1 - kLoopGain) + interval * kGainPerCell[cells];
            if (m_period < m_minPeriod) [[unlikely]]
                m_period = m_minPeriod;
            if (m_period > m_maxPeriod) [[unlikely]]
                m_period = m_maxPeriod;
        } else {
            const double ratio =
                std::min(interval / m_period, static_cast<double>(kMaxCellsPerInterval));
            cells = static_cast<int>(ratio + 0.5);
        }
        if (cells <= 8) {
            const std::uint64_t zeros = 0;
            std::memcpy(m_out, &zeros, sizeof zeros);
        } else {
            std::memset(m_out, 0, static_cast<std::size_t>(cells - 1));
        }
        m_out[cells - 1] = 1;
        m_out += cells;
    }

    std::size_t Count() const { return static_cast<std::size_t>(m_out - m_first); }

private:
    // The loop's gain divided by the cells an interval spans: how much of
    // its error each cell of it steers.
    static constexpr double kGainPerCell[5] = {0, kLoopGain, kLoopGain / 2, kLoopGain / 3,
                                               kLoopGain / 4};
    double m_period;
    double m_minPeriod;
    double m_maxPeriod;
    std::uint8_t* m_first;
    std::uint8_t* m_out;
    std::uint8_t* m_stop;
};

} // namespace

void MfmDecoder::RecoverCells(const FluxRevolution& first, const FluxRevolution* second) {
    ClockRecovery a(m_nominalNs, m_cells[0], first.size());
    if (!second) {
        for (const std::uint32_t ns : first)
            a.Step(ns);
        m_cellCount[0] = a.Count();
        return;
    }
    ClockRecovery b(m_nominalNs, m_cells[1], second->size());
    const std::size_t lBoth = std::min(first.size(), second->size());
    for (std::size_t i = 0; i < lBoth; ++i) {
        a.Step(first[i]);
        b.Step((*second)[i]);
    }
    for (std::size_t i = lBoth; i < first.size(); ++i)
        a.Step(first[i]);
    for (std::size_t i = lBoth; i < second->size(); ++i)
        b.Step((*second)[i]);
    m_cellCount[0] = a.Count();
    m_cellCount[1] = b.Count();
}

namespace {

// The data bits of the 16 cells from `cell`: clock cell first, data cell
// second.
std::uint8_t ByteAt(const std::uint8_t* cells, std::size_t cell) {
    std::uint8_t b = 0;
    for (std::size_t k = 0; k < 8; ++k)
        b = static_cast<std::uint8_t>(b << 1 | cells[cell + 1 + 2 * k]);
    return b;
}

} // namespace

std::vector<MfmSector> MfmDecoder::DecodeRevolution(const FluxRevolution& revolution) {
    RecoverCells(revolution, nullptr);
    return FindSectors(0);
}

std::vector<std::vector<MfmSector>>
MfmDecoder::DecodeRevolutions(const std::vector<FluxRevolution>& revolutions) {
    std::vector<std::vector<MfmSector>> sectors;
    for (std::size_t r = 0; r < revolutions.size(); r += 2) {
        const bool bPair = r + 1 < revolutions.size();
        RecoverCells(revolutions[r], bPair ? &revolutions[r + 1] : nullptr);
        sectors.push_back(FindSectors(0));
        if (bPair) sectors.push_back(FindSectors(1));
    }
    return sectors;
}

std::vector<MfmSector> MfmDecoder::FindSectors(int buffer) const {
    const std::uint8_t* const cells = m_cells[buffer].data();
    std::vector<MfmSector> sectors;
    const std::size_t end = m_cellCount[buffer];
    const auto fieldBytes = [&](std::size_t at, std::size_t count, ByteString& bytes) {
        if (count * kCellsPerByte > end - at) return false;
        bytes.resize(count);
        for (std::size_t k = 0; k < count; ++k)
            bytes[k] = static_cast<char>(ByteAt(cells, at + k * kCellsPerByte));
        return true;
    };
    const auto crcOf = [](const ByteString& field) {
        return Crc16Ccitt(field, Crc16Ccitt(std::string_view(kSyncBytes, 3)));
    };

    std::uint64_t shift = 0;
    std::size_t idEnd = 0; // cell after the last good ID, 0 when none is open
    std::size_t lMarks = 0;
    ByteString field;
    for (std::size_t i = 0; i < end; ++i) {
        shift = shift << 1 | cells[i];
        if ((shift & kSyncMask) != kSyncCells) continue;
        // However a hostile track is made, the work done on it is bounded.
        if (++lMarks > kMaxMarksPerRevolution) break;
        const std::size_t at = i + 1; // the mark's first cell
        if (!fieldBytes(at, 1, field)) break;
        const std::uint8_t mark = static_cast<std::uint8_t>(field[0]);
        if (mark == kIdMark) {
            // mark, cylinder, head, sector, size code, CRC
            if (!fieldBytes(at, 7, field)) break;
            MfmSector s;
            s.Cylinder = static_cast<std::uint8_t>(field[1]);
            s.Head = static_cast<std::uint8_t>(field[2]);
            s.Sector = static_cast<std::uint8_t>(field[3]);
            s.SizeCode = static_cast<std::uint8_t>(field[4]) & kSizeCodeMask;
            s.IdCrcOk = crcOf(field) == 0;
            sectors.push_back(std::move(s));
            idEnd = at + 7 * kCellsPerByte;
            i = idEnd - 1;
            shift = 0;
        } else if ((mark == kDataMark || mark == kDeletedDataMark) && idEnd != 0 &&
                   at - idEnd <= kMaxIdToDataCells) {
            MfmSector& s = sectors.back();
            idEnd = 0;
            const std::size_t lBytes = SectorBytesOfSizeCode(s.SizeCode);
            // A field the revolution ends inside holds no sector's data.
            if (!fieldBytes(at, 1 + lBytes + 2, field)) continue;
            s.HasData = true;
            s.Deleted = mark == kDeletedDataMark;
            s.DataCrcOk = crcOf(field) == 0;
            s.DataCrc =
                static_cast<std::uint16_t>(static_cast<std::uint8_t>(field[1 + lBytes]) << 8 |
                                           static_cast<std::uint8_t>(field[2 + lBytes]));
            s.Data = field.substr(1, lBytes);
            // Marks inside a data field are its bytes, not new fields, good
            // CRC or bad: the field is passed whole.
            i = at + (1 + lBytes + 2) * kCellsPerByte - 1;
            shift = 0;
        }
    }
    return sectors;
}

} // namespace varnex
