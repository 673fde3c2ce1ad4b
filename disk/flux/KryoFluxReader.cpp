/*
 * Decodes KryoFlux stream files into flux tracks and maps their file names to and from cylinder
 * and head. ReadKryoFluxStream makes one pass over the bytes. It turns each flux code into a
 * Transition that records its stream position and tick count, collects index positions from
 * out-of-band blocks, and takes the sample clock from the first info block that states one. A
 * second step cuts the transitions into revolutions at the index positions and converts ticks to
 * nanoseconds. ParseKryoFluxTrackName and KryoFluxTrackPath reverse each other for two-digit
 * cylinders and single-digit heads.
 */
#include "KryoFluxReader.h"

#include "AsciiText.h"
#include "FluxBytes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace varnex {

namespace {

// The board's master clock is 18.432 MHz x 73 / 14 / 2 (about 48.05 MHz);
// flux is sampled at half of it. A stream states its own sample clock in
// its first info block ("sck=..."); this is the value when it does not.
constexpr double kDefaultSampleClockHz = 18432000.0 * 73.0 / 14.0 / 2.0 / 2.0;
// Any stated clock outside this range is a damaged info block, not a board.
constexpr double kMinSampleClockHz = 1.0e6;
constexpr double kMaxSampleClockHz = 1.0e9;

// Any byte above OutOfBand, up to 0xFF, is a one-byte flux value by itself; the last branch of
// ReadKryoFluxStream's loop takes those.
enum : std::uint8_t {
    Flux2Last = 0x07,
    Nop1 = 0x08,
    Nop2 = 0x09,
    Nop3 = 0x0A,
    Overflow16 = 0x0B,
    Flux3 = 0x0C,
    OutOfBand = 0x0D,
    Flux1First = 0x0E,
};
// OobEof ends parsing before any size is read.
enum : std::uint8_t {
    OobStreamInfo = 1,
    OobIndex = 2,
    OobStreamEnd = 3,
    OobInfo = 4,
    OobEof = 0x0D
};

// StreamPos counts only flux and filler bytes, not out-of-band blocks, which matches the positions
// that index blocks give.
struct Transition {
    std::uint32_t StreamPos; // files are far shorter than 4 GiB
    std::uint32_t Ticks;     // saturating: no real interval comes near
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> StatedSampleClockHz(std::string_view info) {
    constexpr std::string_view kKey = "sck=";
    // Matches that do not start the text or follow a separator are skipped. The first match at a
    // separator decides alone: if its value is bad or out of range, the result is nothing, and
    // later matches are not tried.
    for (std::size_t at = info.find(kKey); at != std::string_view::npos;
         at = info.find(kKey, at + 1)) {
        // The key starts the text or follows a separator, so "xsck=" is not it.
        if (at != 0 && info[at - 1] != ' ' && info[at - 1] != ',') continue;
        const char* first = info.data() + at + kKey.size();
        const char* last = info.data() + info.size();
        double hz = 0;
        // from_chars reads only as far as the number runs, so text after the value, such as ",
        // name=...", does not spoil the parse.
        const auto parsed = std::from_chars(first, last, hz);
        if (parsed.ec == std::errc() && hz >= kMinSampleClockHz && hz <= kMaxSampleClockHz)
            return hz;
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {} // namespace

bool ParseKryoFluxTrackName(std::string_view sPath, KryoFluxTrackName& name) {
    constexpr std::string_view kTail = ".raw";
    // "NN.S.raw": at least the two digits, the dot, the side and the tail.
    if (sPath.size() < 5 + kTail.size()) return false;
    // at is where "NN.S" starts. For "track00.0.raw" (13 characters) it is 5, giving the prefix
    // "track", cylinder 0 and head 0.
    const std::size_t at = sPath.size() - kTail.size() - 4;
    const std::string_view end = sPath.substr(at);
    const std::string tail = LowerAscii(end.substr(4));
    if (!IsDigit(end[0]) || !IsDigit(end[1]) || end[2] != '.' || (end[3] != '0' && end[3] != '1') ||
        tail != kTail)
        return false;
    name.Prefix = std::string(sPath.substr(0, at));
    name.Cylinder = (end[0] - '0') * 10 + (end[1] - '0');
    name.Head = end[3] - '0';
    return true;
}

std::string KryoFluxTrackPath(const std::string& sPrefix, int cylinder, int head) {
    char digits[16];
    // The modulo keeps each number to its own field so the text fits the buffer. For cylinders
    // 0-99 and heads 0-9, the result parses back through ParseKryoFluxTrackName.
    std::snprintf(digits, sizeof digits, "%02d.%d.raw", cylinder % 100, head % 10);
    return sPrefix + digits;
}

// Four bytes are required because an out-of-band block starts with the code, the type and a
// two-byte size.
bool LooksLikeKryoFluxStream(std::string_view file) {
    return file.size() >= 4 && static_cast<std::uint8_t>(file[0]) == OutOfBand &&
           static_cast<std::uint8_t>(file[1]) >= OobStreamInfo &&
           static_cast<std::uint8_t>(file[1]) <= OobInfo;
}

FluxTrack ReadKryoFluxStream(std::string_view file, int cylinder, int head) {
    const FluxBytes kf(file, "KryoFlux stream");
    std::vector<Transition> transitions;
    std::vector<std::size_t> indexes;
    // A bound on what is kept: every revolution allowed, plus one partial
    // before the first index.
    const std::size_t lMaxTransitions =
        (FluxLimits::MaxRevolutions + 2) * FluxLimits::MaxIntervalsPerRevolution;
    std::optional<double> sampleClockHz;
    // streamPos and i advance together over flux and filler bytes, but out-of-band blocks move
    // only i.
    std::size_t streamPos = 0;
    // Holds the overflow ticks waiting to be added to the next flux value.
    std::uint64_t carried = 0;
    std::size_t i = 0;
    const auto add = [&](std::uint32_t ticks, std::size_t lBytes) {
        // The sum saturates at UINT32_MAX so it fits Ticks. Transitions past lMaxTransitions are
        // dropped but still advance both positions, so later index positions still line up.
        const std::uint64_t total = std::min<std::uint64_t>(carried + ticks, UINT32_MAX);
        if (transitions.size() < lMaxTransitions)
            transitions.push_back(
                {static_cast<std::uint32_t>(streamPos), static_cast<std::uint32_t>(total)});
        carried = 0;
        streamPos += lBytes;
        i += lBytes;
    };
    while (i < file.size()) {
        const std::uint8_t b = static_cast<std::uint8_t>(file[i]);
        if (b <= Flux2Last) {
            // In a two-byte value the code is the high byte: 0x03 followed by 0x20 gives 800
            // ticks.
            add(static_cast<std::uint32_t>(b) << 8 | kf.U8(i + 1, "a flux value"), 2);
        } else if (b == Nop1 || b == Nop2 || b == Nop3) {
            // Nop1, Nop2 and Nop3 span one, two and three bytes, and all of them count toward the
            // stream position.
            const std::size_t n = b - Nop1 + 1u;
            kf.Need(i, n, "a filler");
            i += n;
            streamPos += n;
        } else if (b == Overflow16) {
            carried += 0x10000;
            ++i;
            ++streamPos;
        } else if (b == Flux3) {
            // In a three-byte value, a big-endian 16-bit count follows the code.
            add(static_cast<std::uint32_t>(kf.Be16(i + 1, "a flux value")), 3);
        } else if (b == OutOfBand) {
            const std::uint8_t type = kf.U8(i + 1, "an out-of-band block");
            // The end block is not read for a size or payload, and any bytes after it are ignored.
            if (type == OobEof) break;
            const std::size_t lSize = kf.Le16(i + 2, "an out-of-band block");
            kf.Need(i + 4, lSize, "an out-of-band block");
            // The first four payload bytes of an index block give the stream position where a
            // revolution starts. Shorter index blocks are passed over.
            if (type == OobIndex && lSize >= 4) indexes.push_back(kf.Le32(i + 4, "an index block"));
            // The first info block that states a clock decides.
            if (type == OobInfo && !sampleClockHz)
                sampleClockHz = StatedSampleClockHz(kf.View(i + 4, lSize, "an info block"));
            // The four header bytes and the payload are skipped without advancing streamPos.
            i += 4 + lSize;
        } else {
            add(b, 1);
        }
    }

    // With no stated clock the default is about 24,027,429 Hz, roughly 41.6 ns per tick.
    const double nsPerTick = 1.0e9 / sampleClockHz.value_or(kDefaultSampleClockHz);
    FluxTrack track;
    track.Cylinder = cylinder;
    track.Head = head;
    // Returns the index of the first transition at or after a stream position. A binary search
    // works here because StreamPos only grows.
    const auto firstAt = [&](std::size_t pos) {
        return static_cast<std::size_t>(
            std::lower_bound(transitions.begin(), transitions.end(), pos,
                             [](const Transition& t, std::size_t p) { return t.StreamPos < p; }) -
            transitions.begin());
    };
    const auto take = [&](std::size_t from, std::size_t to) {
        FluxRevolution revolution;
        // Each revolution keeps at most MaxIntervalsPerRevolution intervals, counted from its
        // start.
        to = std::min(to, from + FluxLimits::MaxIntervalsPerRevolution);
        revolution.reserve(to - from);
        for (std::size_t k = from; k < to; ++k)
            revolution.push_back(TicksToNs(transitions[k].Ticks, nsPerTick));
        track.Revolutions.push_back(std::move(revolution));
    };
    // Fewer than two indexes mark no full revolution, so the whole stream becomes one revolution.
    // An empty stream gives a track with no revolutions.
    if (indexes.size() < 2) {
        if (!transitions.empty()) take(0, transitions.size());
        return track;
    }
    // Revolution r runs from index r to index r+1, so flux before the first index and after the
    // last is left out. An index pair with no transitions between them adds nothing.
    for (std::size_t r = 0; r + 1 < indexes.size(); ++r) {
        if (track.Revolutions.size() == FluxLimits::MaxRevolutions) break;
        const std::size_t from = firstAt(indexes[r]);
        const std::size_t to = firstAt(indexes[r + 1]);
        if (to > from) take(from, to);
    }
    return track;
}

} // namespace varnex
