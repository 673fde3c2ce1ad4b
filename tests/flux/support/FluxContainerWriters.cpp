/*
 * Builds byte images of three flux capture containers so tests can feed the readers known input:
 * SCP images and KryoFlux streams from FluxTrack revolutions of nanosecond intervals, and HFE
 * images, in version 1 or 3 layout, from per-side cell bits. ImageToHfeTracks makes those cells
 * from a sector image through EncodeTrack and a damage plan. Where a header holds offsets, the
 * writer reserves the table first and patches each entry once the track's position is known.
 */
#include "FluxContainerWriters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace varnex::test {

namespace {

void AppendLE32(ByteString& s, std::uint32_t v) {
    AppendLE16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    AppendLE16(s, static_cast<std::uint16_t>(v >> 16));
}

// Overwrites four bytes that must already exist, low byte first: 0x12345678 is stored as 78 56 34
// 12.
void PutLE32(ByteString& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Mirrors the bit order, bit i moving to bit 7 - i, so 72 (01001000) becomes 18 (00010010).
std::uint8_t Reversed(std::uint8_t b) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = static_cast<std::uint8_t>(r << 1 | ((b >> i) & 1));
    return r;
}

} // namespace

ByteString WriteScp(const std::vector<FluxTrack>& tracks, int heads) {
    ByteString scp("SCP");
    // The revolution count comes from the first track and is used for every track, so each track
    // needs at least that many revolutions; with no tracks it is 1.
    const std::size_t lRevs = tracks.empty() ? 1 : tracks.front().Revolutions.size();
    std::size_t lastTrack = 0;
    for (const FluxTrack& t : tracks)
        lastTrack =
            std::max<std::size_t>(lastTrack, static_cast<std::size_t>(t.Cylinder * 2 + t.Head));
    scp += '\x19'; // version 1.9
    scp += '\x80'; // a PC disk
    scp += static_cast<char>(lRevs);
    scp += '\0'; // first track
    scp += static_cast<char>(lastTrack);
    scp += '\x01'; // index-aligned
    scp += '\0';   // 16-bit cells
    scp += static_cast<char>(heads == 2 ? 0 : 1);
    scp += '\0';        // 25 ns ticks
    AppendLE32(scp, 0); // checksum, not checked
    const std::size_t tableAt = scp.size();
    scp.append(168 * 4, '\0');
    for (const FluxTrack& t : tracks) {
        const std::size_t header = scp.size();
        PutLE32(scp, tableAt + 4 * static_cast<std::size_t>(t.Cylinder * 2 + t.Head),
                static_cast<std::uint32_t>(header));
        scp += "TRK";
        scp += static_cast<char>(t.Cylinder * 2 + t.Head);
        const std::size_t entries = scp.size();
        // Each revolution gets a 12-byte entry, filled after its data: total ticks, number of
        // 16-bit words, and the data's offset from the track header.
        scp.append(12 * lRevs, '\0');
        for (std::size_t r = 0; r < lRevs; ++r) {
            const std::size_t dataAt = scp.size();
            std::uint64_t lTotal = 0;
            std::uint32_t lCount = 0;
            for (const std::uint32_t ns : t.Revolutions[r]) {
                // Rounds to 25 ns ticks; 65536 ticks or more emit one 0 word per 65536 before the
                // remainder, so 70000 ticks become 0 then 4464, while the total still counts
                // 70000.
                std::uint32_t ticks = static_cast<std::uint32_t>(std::lround(ns / 25.0));
                lTotal += ticks;
                while (ticks >= 0x10000) {
                    AppendBE16(scp, 0);
                    ticks -= 0x10000;
                    ++lCount;
                }
                // A remainder of 0 is written as 1, so a zero word only ever marks an overflow.
                AppendBE16(scp, static_cast<std::uint16_t>(std::max<std::uint32_t>(ticks, 1)));
                ++lCount;
            }
            PutLE32(scp, entries + 12 * r, static_cast<std::uint32_t>(lTotal));
            PutLE32(scp, entries + 12 * r + 4, lCount);
            PutLE32(scp, entries + 12 * r + 8, static_cast<std::uint32_t>(dataAt - header));
        }
    }
    return scp;
}

ByteString WriteKryoFluxStream(const FluxTrack& track, double sampleClockHz) {
    const double nsPerTick = 1.0e9 / sampleClockHz;
    ByteString stream;
    std::uint32_t lStreamPos = 0;
    // Every out-of-band block is 0x0D, its type, a little-endian 16-bit length and the payload.
    const auto oob = [&](std::uint8_t type, std::string_view payload) {
        stream += '\x0D';
        stream += static_cast<char>(type);
        AppendLE16(stream, static_cast<std::uint16_t>(payload.size()));
        stream += payload;
    };
    const auto index = [&] {
        ByteString payload;
        // lStreamPos counts flux bytes only: put advances it, out-of-band blocks do not.
        AppendLE32(payload, lStreamPos);
        AppendLE32(payload, 0);
        AppendLE32(payload, 0);
        oob(2, payload);
    };
    char info[96];
    const int lInfo =
        std::snprintf(info, sizeof info, "name=KryoFlux DiskSystem, sck=%.7f, ick=%.7f",
                      sampleClockHz, sampleClockHz / 8);
    // snprintf returns the length without the terminator, so + 1 also writes the trailing NUL into
    // the block.
    oob(4, std::string_view(info, static_cast<std::size_t>(lInfo) + 1));
    const auto put = [&](std::string_view bytes) {
        stream += bytes;
        lStreamPos += static_cast<std::uint32_t>(bytes.size());
    };
    for (const FluxRevolution& revolution : track.Revolutions) {
        // One index block comes before each revolution and one after the last, so n revolutions
        // give n + 1.
        index();
        for (const std::uint32_t ns : revolution) {
            std::uint32_t v = static_cast<std::uint32_t>(std::lround(ns / nsPerTick));
            // Each 0x0B adds 0x10000 to the next value; the rest is one byte for 0x0E to 0xFF, two
            // bytes high then low below 0x800 (0x0D is 00 0D, 0x300 is 03 00), else 0x0C and two
            // bytes (0x1234 is 0C 12 34).
            while (v >= 0x10000) {
                put("\x0B");
                v -= 0x10000;
            }
            if (v >= 0x0E && v < 0x100) {
                put(ByteString(1, static_cast<char>(v)));
            } else if (v < 0x800) {
                const char two[] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
                put(std::string_view(two, 2));
            } else {
                const char three[] = {'\x0C', static_cast<char>(v >> 8),
                                      static_cast<char>(v & 0xFF)};
                put(std::string_view(three, 3));
            }
        }
    }
    index();
    ByteString end;
    AppendLE32(end, lStreamPos);
    AppendLE32(end, 0);
    oob(3, end);
    stream += "\x0D\x0D\x0D\x0D";
    return stream;
}

ByteString WriteHfe(const std::vector<HfeTrack>& tracks, int sides, bool bVersion3) {
    ByteString hfe(bVersion3 ? "HXCHFEV3" : "HXCPICFE");
    hfe += '\0'; // format revision
    hfe += static_cast<char>(tracks.size());
    hfe += static_cast<char>(sides);
    hfe += '\0';          // MFM
    AppendLE16(hfe, 250); // kbit/s
    AppendLE16(hfe, 300); // rpm
    hfe += '\x07';        // a generic interface
    hfe += '\x01';
    AppendLE16(hfe, 1); // the track list in block 1
    // Pads the header to one 512-byte block and the track list to the next, both with 0xFF, so
    // track data starts at block 2.
    hfe.resize(512, '\xFF');
    const std::size_t listAt = hfe.size();
    hfe.resize(1024, '\xFF');
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        ByteString side[2];
        for (int s = 0; s < 2; ++s) {
            if (bVersion3) {
                side[s] += static_cast<char>(0xF1);         // index
                side[s] += static_cast<char>(0xF0);         // nothing
                side[s] += static_cast<char>(0xF2);         // bit rate:
                side[s] += static_cast<char>(Reversed(72)); // 2 us at 36 MHz
            }
            // A one-sided image repeats side 0 as side 1, so both halves are always written.
            const Cells& cells = tracks[t].Side[s < sides ? s : 0];
            for (std::size_t i = 0; i < cells.size(); i += 8) {
                std::uint8_t b = 0;
                // Packs eight cells per byte with the first cell in bit 0: cells 1, 0, 1, 1 give
                // 0x0D, and a short last byte is padded with zeros.
                for (std::size_t k = 0; k < 8 && i + k < cells.size(); ++k)
                    b = static_cast<std::uint8_t>(b | cells[i + k] << k);
                side[s] += static_cast<char>(b);
            }
        }
        const std::size_t lSide = side[0].size();
        const std::size_t block = hfe.size() / 512;
        // The list entry holds the 16-bit block where the track starts, then twice the length of
        // side 0 as its byte count, so side 1 must encode to the same length.
        hfe[listAt + 4 * t] = static_cast<char>(block & 0xFF);
        hfe[listAt + 4 * t + 1] = static_cast<char>(block >> 8);
        hfe[listAt + 4 * t + 2] = static_cast<char>((2 * lSide) & 0xFF);
        hfe[listAt + 4 * t + 3] = static_cast<char>((2 * lSide) >> 8);
        // Interleaves 256-byte chunks of side 0 and side 1, zero-padding the last pair; each pair
        // fills one block, so a 1000-byte side takes 4 blocks and hfe stays a whole number of
        // blocks.
        for (std::size_t at = 0; at < lSide; at += 256) {
            for (int s = 0; s < 2; ++s) {
                ByteString half = side[s].substr(at, 256);
                half.resize(256, '\0');
                hfe += half;
            }
        }
    }
    return hfe;
}

std::vector<HfeTrack> ImageToHfeTracks(std::string_view image, const DiskGeometry& g,
                                       const DamagePlan& damage, int firstSectorId) {
    std::vector<HfeTrack> tracks(static_cast<std::size_t>(g.Cylinders));
    for (int c = 0; c < g.Cylinders; ++c)
        for (int h = 0; h < g.Heads; ++h)
            tracks[static_cast<std::size_t>(c)].Side[h] =
                EncodeTrack(image, g, c, h, 0, damage, firstSectorId);
    return tracks;
}

} // namespace varnex::test
