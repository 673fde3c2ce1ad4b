/*
 * Reads SCP flux images into flux tracks handed to a sink. ReadScpTracks validates the header and
 * reads the track table of header offsets from firstTrack up to lastTrack. It then decides how
 * table entries map to cylinder and head. For each present track, it reads up to MaxRevolutions
 * revolution entries and passes their flux data to ReadRevolution. ReadRevolution turns 16-bit
 * big-endian tick counts into nanoseconds, using the one tick length the header sets for every
 * revolution.
 */
#include "ScpReader.h"

#include "FluxBytes.h"

#include <algorithm>

namespace varnex {

namespace {

constexpr std::size_t kTableStart = 0x10;
// The table has room for 168 tracks in current files (166 in older ones,
// whose first track header then lies earlier: the table is read only up to
// it).
constexpr std::size_t kTableEntries = 168;
// Each revolution entry is 12 bytes long. The count of flux values sits at +4, and the data
// offset, counted from the track header, sits at +8.
constexpr std::size_t kRevolutionEntryBytes = 12;
// A track header is "TRK" and one more byte, followed by its revolution entries.
constexpr std::size_t kTrackHeaderBytes = 4;

// These are the values of the header's heads field; anything above Head1Only is refused.
enum HeadsField : std::uint8_t { BothHeads = 0, Head0Only = 1, Head1Only = 2 };

FluxRevolution ReadRevolution(const FluxBytes& scp, std::size_t at, std::uint32_t lCount,
                              std::uint32_t nsPerTick) {
    // Counts beyond twice the per-revolution bound are refused before the data span is viewed.
    if (lCount > FluxLimits::MaxIntervalsPerRevolution * 2)
        scp.Fail("a revolution of " + std::to_string(lCount) + " transitions is beyond any disk");
    const std::string_view data = scp.View(at, std::size_t{lCount} * 2, "a revolution's flux data");
    // Sized once and written through a pointer: this loop sees every
    // transition of the capture.
    FluxRevolution revolution(std::min<std::size_t>(lCount, FluxLimits::MaxIntervalsPerRevolution));
    std::uint32_t* out = revolution.data();
    std::uint32_t* const end = out + revolution.size();
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
    const auto* const inEnd = in + data.size();
    // Whole ticks of whole nanoseconds: only an interval of over 4 seconds
    // saturates.
    constexpr std::uint64_t kLongestNs = 4000000000u;
    std::uint64_t carried = 0;
    // A zero value adds 65,536 ticks to the next nonzero one and writes nothing. For example,
    // 0x0000 then 0x0100 gives 65,792 ticks, which is 1,644,800 ns at 25 ns per tick.
    for (; in != inEnd && out != end; in += 2) {
        const std::uint32_t v = static_cast<std::uint32_t>(in[0]) << 8 | in[1];
        if (v == 0) {
            carried += 0x10000;
            continue;
        }
        *out++ = static_cast<std::uint32_t>(std::min((carried + v) * nsPerTick, kLongestNs));
        carried = 0;
    }
    // The revolution is trimmed to the intervals actually written, which are fewer than the values
    // read whenever any value was zero.
    revolution.resize(static_cast<std::size_t>(out - revolution.data()));
    return revolution;
}

} // namespace

bool LooksLikeScp(std::string_view file) {
    return file.substr(0, kScpSignature.size()) == kScpSignature;
}

void ReadScpTracks(std::string_view file, const FluxTrackSink& sink) {
    const FluxBytes scp(file, "SCP");
    if (!LooksLikeScp(file)) scp.Fail("no SCP signature");
    scp.Need(0, kTableStart, "the header");
    const std::size_t lRevolutions = scp.U8(5, "the header");
    const std::size_t firstTrack = scp.U8(6, "the header");
    const std::size_t lastTrack = scp.U8(7, "the header");
    const std::uint8_t byCellWidth = scp.U8(9, "the header");
    const std::uint8_t byHeads = scp.U8(10, "the header");
    // A tick lasts 25 ns times one more than the resolution byte: 0 gives 25 ns and 1 gives 50 ns.
    const std::uint32_t nsPerTick = 25u * (scp.U8(11, "the header") + 1u);
    // A cell width of 0 is accepted alongside 16, and both are read as 16-bit values.
    if (byCellWidth != 0 && byCellWidth != 16)
        scp.Fail("flux cells of " + std::to_string(byCellWidth) + " bits are not read");
    if (lRevolutions == 0) scp.Fail("the header names no revolutions");
    if (byHeads > Head1Only) scp.Fail("the header's heads field is " + std::to_string(byHeads));

    // The table is read only from firstTrack up to lastTrack, at most 168 entries. When firstTrack
    // lies past that, nothing is read.
    const std::size_t tableEnd = std::min(lastTrack + 1, kTableEntries);
    std::vector<std::uint32_t> offsets(tableEnd, 0);
    bool bOddEntries = false;
    for (std::size_t t = firstTrack; t < tableEnd; ++t) {
        offsets[t] = scp.Le32(kTableStart + 4 * t, "the track table");
        if (offsets[t] != 0 && t % 2 == 1) bOddEntries = true;
    }
    // Tracks are numbered cylinder x 2 + head; files of one side from older
    // tools number them by cylinder alone, which shows as odd entries.
    const bool bOneSideByCylinder = byHeads != BothHeads && bOddEntries;

    // Revolutions past MaxRevolutions are not read, though the size check below still covers every
    // entry the header names.
    const std::size_t lTaken = std::min(lRevolutions, FluxLimits::MaxRevolutions);
    for (std::size_t t = firstTrack; t < tableEnd; ++t) {
        const std::size_t header = offsets[t];
        if (header == 0) continue;
        if (scp.View(header, 3, "a track header") != "TRK")
            scp.Fail("track " + std::to_string(t) + " has no track header where the table says");
        FluxTrack track;
        // Normally table index t is cylinder t / 2 and head t % 2, so entry 5 is cylinder 2, head
        // 1. In a one-sided file numbered by cylinder, entry 5 is cylinder 5 on the single head
        // the heads field names.
        track.Cylinder = static_cast<int>(bOneSideByCylinder ? t : t / 2);
        track.Head = bOneSideByCylinder ? (byHeads == Head1Only ? 1 : 0) : static_cast<int>(t % 2);
        // Tracks beyond MaxCylinders are passed over, not refused.
        if (track.Cylinder >= FluxLimits::MaxCylinders) continue;
        scp.Need(header, kTrackHeaderBytes + lRevolutions * kRevolutionEntryBytes,
                 "a track header");
        for (std::size_t r = 0; r < lTaken; ++r) {
            const std::size_t entry = header + kTrackHeaderBytes + r * kRevolutionEntryBytes;
            const std::uint32_t lCount = scp.Le32(entry + 4, "a track header");
            const std::uint32_t lDataOffset = scp.Le32(entry + 8, "a track header");
            track.Revolutions.push_back(
                ReadRevolution(scp, header + std::size_t{lDataOffset}, lCount, nsPerTick));
        }
        sink(std::move(track));
    }
}

} // namespace varnex
