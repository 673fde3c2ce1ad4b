/*
 * Encodes a sector image as MFM cells and turns cells into flux intervals. CellWriter appends
 * cells and carries the last data bit between calls, so every clock cell follows the MFM rule.
 * Field builds a field's bytes with a CRC that starts over the three A1 bytes and the mark.
 * EncodeTrack writes gaps, ID fields and data fields through one CellWriter, and ImageToFlux feeds
 * each track and revolution through EncodeTrack and CellsToFlux. DataBytesCell recomputes
 * EncodeTrack's byte layout by arithmetic, so the two must change together.
 */
#include "MfmTrackEncoder.h"

#include "Crc16.h"

#include <random>

namespace varnex::test {

namespace {

// A 200 ms revolution of 2 us cells (250 kbit/s); a track of more bytes (a
// high-density disk's, written at 500 kbit/s) keeps all its cells.
constexpr std::size_t kTrackCells = 100000;

// Every data bit becomes two cells, a clock cell then the data cell, so each byte is 16 cells;
// m_prev is the last data bit written, which the next clock cell depends on.
class CellWriter {
public:
    void Byte(std::uint8_t b) {
        for (int bit = 7; bit >= 0; --bit) {
            const std::uint8_t d = (b >> bit) & 1;
            // The clock cell is 1 only between two 0 data bits: 0x00 after a 0 bit gives
            // 1010...10, and after a 1 bit its first cell is 0.
            m_cells.push_back(!m_prev && !d ? 1 : 0);
            m_cells.push_back(d);
            m_prev = d;
        }
    }
    void Bytes(std::uint8_t b, int count) {
        for (int i = 0; i < count; ++i)
            Byte(b);
    }
    void Bytes(std::string_view bytes) {
        for (const char c : bytes)
            Byte(static_cast<std::uint8_t>(c));
    }
    // Writes 0x4489 three times as raw cells because Byte(0xA1) would write 0x44A9, with the clock
    // cell that 0x4489 leaves out. The pattern's last data bit is 1, so m_prev is set for the byte
    // that follows.
    void Sync() {
        for (int i = 0; i < 3; ++i)
            for (int bit = 15; bit >= 0; --bit)
                m_cells.push_back((0x4489 >> bit) & 1);
        m_prev = 1;
    }
    Cells Take() { return std::move(m_cells); }
    std::size_t Size() const { return m_cells.size(); }

private:
    Cells m_cells;
    std::uint8_t m_prev = 0;
};

// Returns the mark, the body and a big-endian CRC but no sync bytes, which the caller writes with
// Sync. The CRC runs over crcBody rather than body, so passing the undamaged bytes as crcBody
// gives a field whose CRC no longer matches its body.
ByteString Field(std::uint8_t mark, std::string_view body, std::string_view crcBody) {
    const char head[] = {'\xA1', '\xA1', '\xA1', static_cast<char>(mark)};
    ByteString withMark(1, static_cast<char>(mark));
    withMark += body;
    const std::uint16_t crc = Crc16Ccitt(crcBody, Crc16Ccitt(std::string_view(head, 4)));
    AppendBE16(withMark, crc);
    return withMark;
}

// With the 60 bytes before the data and the 12 after it, a 256-byte sector takes 328 bytes of
// track after this 32-byte gap.
constexpr int kTrackStartGap = 32;
// Gap, sync and ID field, gap, sync and data mark: the bytes before a
// sector's data; its CRC and the gap after it.
constexpr int kBytesBeforeData = 12 + 3 + 7 + 22 + 12 + 3 + 1;
constexpr int kBytesAfterData = 2 + 10;

} // namespace

Cells FieldCells(std::uint8_t mark, std::string_view body) {
    CellWriter w;
    w.Sync();
    w.Bytes(Field(mark, body, body));
    return w.Take();
}

// Counts bytes as EncodeTrack writes them, each sync being three 16-cell bytes, then multiplies by
// 16: sector 3 of 256 bytes starts at (32 + 3 × 328 + 60) × 16 = 17216.
std::size_t DataBytesCell(const DiskGeometry& g, int sector) {
    const int perSector = kBytesBeforeData + g.SectorBytes + kBytesAfterData;
    return static_cast<std::size_t>(kTrackStartGap + sector * perSector + kBytesBeforeData) * 16;
}

Cells EncodeTrack(std::string_view image, const DiskGeometry& g, int cylinder, int head,
                  int revolution, const DamagePlan& damage, int firstSectorId) {
    CellWriter w;
    w.Bytes(0x4E, kTrackStartGap);
    const std::size_t lBytes = static_cast<std::size_t>(g.SectorBytes);
    // The smallest size code n with 128 << n at least SectorBytes: 128 gives 0, 256 gives 1, 512
    // gives 2.
    int sizeCode = 0;
    while ((128 << sizeCode) < g.SectorBytes)
        ++sizeCode;
    for (int s = 0; s < g.SectorsPerTrack; ++s) {
        const SectorDamage eDamage =
            damage ? damage(cylinder, head, s, revolution) : SectorDamage::None;
        w.Bytes(0x00, 12);
        w.Sync();
        const char id[] = {static_cast<char>(cylinder), static_cast<char>(head),
                           static_cast<char>(s + firstSectorId), static_cast<char>(sizeCode)};
        w.Bytes(Field(0xFE, std::string_view(id, 4), std::string_view(id, 4)));
        w.Bytes(0x4E, 22);
        w.Bytes(0x00, 12);
        const std::size_t at = ImageOffsetOf(g, {cylinder, head, s});
        const std::string_view data = image.substr(at, lBytes);
        // The 0x4E run is as long as the sync, mark, data and CRC it replaces (lBytes + 6), so
        // later sectors keep their cell positions and DataBytesCell stays right.
        if (eDamage == SectorDamage::NoDataField) {
            w.Bytes(0x4E, static_cast<int>(lBytes) + 6);
        } else {
            ByteString written(data);
            // The flipped byte moves with the revolution: byte 5 on revolution 0, byte 42 on
            // revolution 1 of a 256-byte sector; the CRC is still over the undamaged data.
            if (eDamage == SectorDamage::DataByte)
                written[(static_cast<std::size_t>(revolution) * 37 + 5) % lBytes] ^= 0x5A;
            w.Sync();
            w.Bytes(Field(0xFB, written, data));
        }
        w.Bytes(0x4E, 10);
    }
    // A track that fits is padded in whole bytes to at least kTrackCells and then cut to exactly
    // that; a longer one, such as 18 sectors of 512 bytes at 168704 cells, is left as it is.
    const bool bFits = w.Size() <= kTrackCells;
    while (w.Size() < kTrackCells)
        w.Byte(0x4E);
    Cells cells = w.Take();
    if (bFits) cells.resize(kTrackCells);
    return cells;
}

// Each cell advances time by CellNs × (1 + Offset + Drift × i / n), so speed changes linearly over
// the revolution; each 1 cell emits the time since the previous transition, rounded to the nearest
// ns. Cells 1, 0, 1 with no drift, offset or jitter give 2000 and 4000.
FluxRevolution CellsToFlux(const Cells& cells, const FluxShape& shape) {
    std::mt19937 random(shape.Seed);
    std::uniform_real_distribution<double> jitter(-shape.JitterNs, shape.JitterNs);
    FluxRevolution flux;
    double now = 0;
    double lastTransition = 0;
    const double n = static_cast<double>(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        now += shape.CellNs * (1 + shape.Offset + shape.Drift * (static_cast<double>(i) / n));
        if (!cells[i]) continue;
        // The jittered time becomes lastTransition, so one transition's jitter lengthens one
        // interval and shortens the next by the same amount.
        const double at = now + jitter(random);
        flux.push_back(static_cast<std::uint32_t>(at - lastTransition + 0.5));
        lastTransition = at;
    }
    return flux;
}

std::vector<FluxTrack> ImageToFlux(std::string_view image, const DiskGeometry& g, int revolutions,
                                   const FluxShape& shape, const DamagePlan& damage,
                                   int firstSectorId) {
    std::vector<FluxTrack> tracks;
    for (int c = 0; c < g.Cylinders; ++c)
        for (int h = 0; h < g.Heads; ++h) {
            FluxTrack track{c, h, {}};
            for (int r = 0; r < revolutions; ++r) {
                FluxShape revShape = shape;
                // Distinct for every track and revolution while revolutions stay under 16 and
                // heads under 2.
                revShape.Seed =
                    shape.Seed * 7919u + static_cast<std::uint32_t>((c * 2 + h) * 16 + r);
                // Even revolutions run at +Offset, odd ones at -Offset.
                revShape.Offset = shape.Offset * (r % 2 == 0 ? 1 : -1);
                track.Revolutions.push_back(
                    CellsToFlux(EncodeTrack(image, g, c, h, r, damage, firstSectorId), revShape));
            }
            tracks.push_back(std::move(track));
        }
    return tracks;
}

ByteString PatternImage(const DiskGeometry& g, std::uint32_t seed) {
    std::mt19937 random(seed);
    ByteString image(g.ImageBytes(), '\0');
    for (char& c : image)
        c = static_cast<char>(random() & 0xFF);
    const ByteString boot = BootSectorStart(g);
    image.replace(0, boot.size(), boot);
    return image;
}

} // namespace varnex::test
