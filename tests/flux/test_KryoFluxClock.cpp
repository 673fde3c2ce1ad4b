// The KryoFlux sample clock, from the format's public facts rather than from
// our own writer: the board's master clock is 18.432 MHz x 73 / 14 / 2
// (48.05 MHz) and flux is sampled at half of it, sck = 24,027,428.57 Hz, as
// every stream states in its first info block. A 4 us MFM interval (two
// 2 us cells at 250 kbit/s) is then 96 ticks, and a revolution at 300 rpm
// lasts 200 ms.

#include "FluxContainerWriters.h"
#include "KryoFluxReader.h"

#include <gtest/gtest.h>

#include <numeric>

namespace varnex {
namespace {

void AppendLe32(ByteString& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void OutOfBand(ByteString& s, std::uint8_t type, std::string_view payload) {
    s += '\x0D';
    s += static_cast<char>(type);
    s += static_cast<char>(payload.size() & 0xFF);
    s += static_cast<char>(payload.size() >> 8);
    s += payload;
}

// A stream laid out by hand: an optional info block, an index, `lCount`
// one-byte flux values of `ticks`, an index, the end blocks.
ByteString HandMadeStream(std::string_view info, std::size_t lCount, std::uint8_t ticks) {
    ByteString s;
    if (!info.empty()) OutOfBand(s, 4, ByteString(info) + '\0');
    const auto index = [&](std::uint32_t streamPos) {
        ByteString payload;
        AppendLe32(payload, streamPos);
        AppendLe32(payload, 0);
        AppendLe32(payload, 0);
        OutOfBand(s, 2, payload);
    };
    index(0);
    s.append(lCount, static_cast<char>(ticks));
    index(static_cast<std::uint32_t>(lCount));
    s += ByteString("\x0D\x0D\x0D\x0D", 4);
    return s;
}

constexpr std::string_view kBoardInfo =
    "name=KryoFlux DiskSystem, version=3.00s, sck=24027428.5714285, ick=3003428.5714285625";

TEST(KryoFluxClock, A300RpmRevolutionReadsAs200Ms) {
    // 50,000 intervals of 96 ticks: 4.8 million ticks of the 24.027 MHz
    // clock, 199.77 ms, with the clock stated and without.
    for (const std::string_view info : {kBoardInfo, std::string_view()}) {
        SCOPED_TRACE(info.empty() ? "no info block" : "stated");
        const FluxTrack track = ReadKryoFluxStream(HandMadeStream(info, 50000, 96), 0, 0);
        ASSERT_EQ(track.Revolutions.size(), 1u);
        const FluxRevolution& r = track.Revolutions[0];
        ASSERT_EQ(r.size(), 50000u);
        EXPECT_NEAR(r[0], 3995.4, 1.0); // 96 / 24,027,428.57 Hz
        const double ms = std::accumulate(r.begin(), r.end(), 0.0) / 1.0e6;
        EXPECT_NEAR(ms, 200.0, 0.5);
    }
}

TEST(KryoFluxClock, TheStreamsStatedClockIsTheOneUsed) {
    // The same ticks under a stated clock of 12 MHz last twice as long.
    const FluxTrack track = ReadKryoFluxStream(
        HandMadeStream("name=KryoFlux DiskSystem, sck=12000000, ick=1500000", 10, 96), 0, 0);
    ASSERT_EQ(track.Revolutions.size(), 1u);
    EXPECT_EQ(track.Revolutions[0][0], 8000u);
}

TEST(KryoFluxClock, OurWriterStatesTheClockItCountsIn) {
    const FluxTrack written{0, 0, {{4000, 6000, 8000, 4000, 120000}}};
    for (const double sck : {test::kKryoFluxStatedSck, 12000000.0}) {
        const FluxTrack read = ReadKryoFluxStream(test::WriteKryoFluxStream(written, sck), 0, 0);
        ASSERT_EQ(read.Revolutions.size(), 1u);
        ASSERT_EQ(read.Revolutions[0].size(), written.Revolutions[0].size());
        for (std::size_t i = 0; i < read.Revolutions[0].size(); ++i)
            EXPECT_NEAR(read.Revolutions[0][i], written.Revolutions[0][i], 1.0e9 / sck) << sck;
    }
}

TEST(KryoFluxClock, OnlyAPlausibleStatedClockCounts) {
    const struct {
        std::string_view info;
        double hz; // 0: none stated
    } cases[] = {
        {kBoardInfo, 24027428.5714285},
        {"sck=12000000", 12000000.0},
        {"name=x,sck=30000000", 30000000.0},
        {"name=KryoFlux DiskSystem, version=3.00s", 0},
        {"xsck=24027428", 0},
        {"sck=", 0},
        {"sck=fast", 0},
        {"sck=0", 0},
        {"sck=1e300", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> hz = StatedSampleClockHz(c.info);
        if (c.hz == 0) {
            EXPECT_FALSE(hz) << c.info;
        } else {
            ASSERT_TRUE(hz) << c.info;
            EXPECT_NEAR(*hz, c.hz, 1e-3) << c.info;
        }
    }
}

} // namespace
} // namespace varnex
