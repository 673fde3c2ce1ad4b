// The clock recovery and field finding of the MFM decoder, on tracks our own
// writer makes, and the CRC every field is checked with.

#include "Crc16.h"
#include "MfmDecoder.h"
#include "MfmTrackEncoder.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::FluxShape;

constexpr DiskGeometry kOneTrack{1, 1, 18, 256};

// 0x29B1 is the usual check value for the CRC-16 that starts at 0xFFFF with polynomial 0x1021; the
// second case shows that an ID field's CRC also covers the three A1 sync bytes and the FE mark.
TEST(Crc16Ccitt, MatchesTheStandardCheckValues) {
    EXPECT_EQ(Crc16Ccitt("123456789"), 0x29B1);
    // An ID field of cylinder 0, head 0, sector 1, 512 bytes, as any PC
    // controller writes it.
    EXPECT_EQ(Crc16Ccitt(std::string_view("\xA1\xA1\xA1\xFE\x00\x00\x01\x02", 8)), 0xCA6F);
}

// Going by the case names below, the first FluxShape field is drift, the second a speed offset
// (negative is faster) and the third jitter in nanoseconds.
struct ShapeCase {
    const char* name;
    FluxShape shape;
};

class DecodeUnderSpeedAndJitter : public testing::TestWithParam<ShapeCase> {};

// The single track is written as cells for cylinder 0, head 0 and turned into flux under the
// shape, then decoded. All 18 sectors must come back in order, numbered from 0, with size code 1
// (128 << 1 = 256 bytes) and both CRCs good.
TEST_P(DecodeUnderSpeedAndJitter, FindsEverySectorWithGoodCrcs) {
    const ByteString image = test::PatternImage(kOneTrack);
    const FluxRevolution flux =
        test::CellsToFlux(test::EncodeTrack(image, kOneTrack, 0, 0, 0, {}), GetParam().shape);
    MfmDecoder decoder;
    const std::vector<MfmSector> sectors = decoder.DecodeRevolution(flux);
    ASSERT_EQ(sectors.size(), 18u);
    for (int s = 0; s < 18; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(sectors[s].Sector, s);
        EXPECT_EQ(sectors[s].SizeCode, 1);
        EXPECT_TRUE(sectors[s].IdCrcOk);
        EXPECT_TRUE(sectors[s].DataCrcOk);
        // Sector s occupies bytes s*256 to s*256+255 of the 4608-byte image; for example, sector
        // 17 starts at 4352.
        EXPECT_EQ(sectors[s].Data, image.substr(s * 256u, 256));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DecodeUnderSpeedAndJitter,
                         testing::Values(ShapeCase{"exact", {}},
                                         ShapeCase{"fast4pc", {0.0, -0.04, 0.0, 1}},
                                         ShapeCase{"slow4pc", {0.0, 0.04, 0.0, 2}},
                                         ShapeCase{"drift5pc", {0.05, -0.025, 0.0, 3}},
                                         ShapeCase{"jitter300ns", {0.0, 0.0, 300.0, 4}},
                                         ShapeCase{"allAtOnce", {0.04, 0.02, 250.0, 5}},
                                         // Beyond what fixed cells survive: the loop must follow.
                                         ShapeCase{"slow10pcWithJitter", {0.0, 0.10, 250.0, 6}},
                                         ShapeCase{"drift12pcWithJitter", {0.12, -0.06, 250.0, 7}}),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             return info.param.name;
                         });

// Sector 3 gets one corrupted data byte and sector 9 loses its data field, under 2% drift and 150
// ns jitter. Sector 3 must still be read with a failing CRC, not dropped.
TEST(MfmDecoder, ReportsADamagedDataFieldAndAMissingOne) {
    const ByteString image = test::PatternImage(kOneTrack);
    const auto damage = [](int, int, int s, int) {
        return s == 3   ? test::SectorDamage::DataByte
               : s == 9 ? test::SectorDamage::NoDataField
                        : test::SectorDamage::None;
    };
    MfmDecoder decoder;
    const auto sectors = decoder.DecodeRevolution(
        test::CellsToFlux(test::EncodeTrack(image, kOneTrack, 0, 0, 0, damage), {0.02, 0, 150, 9}));
    ASSERT_EQ(sectors.size(), 18u);
    EXPECT_TRUE(sectors[3].HasData);
    EXPECT_FALSE(sectors[3].DataCrcOk);
    EXPECT_NE(sectors[3].Data, image.substr(3 * 256u, 256));
    EXPECT_FALSE(sectors[9].HasData);
    // Sector 10 follows the missing data field, so this shows the decoder finds its next ID mark
    // again.
    EXPECT_TRUE(sectors[10].DataCrcOk);
}

// The noise intervals run from 1 to 20000 ns. Chance bit patterns could still form a mark, so the
// test only demands that no sector passes both CRCs.
TEST(MfmDecoder, NoiseAndEmptyInputGiveNoSectors) {
    MfmDecoder decoder;
    EXPECT_TRUE(decoder.DecodeRevolution({}).empty());
    FluxRevolution noise;
    for (std::uint32_t i = 0; i < 50000; ++i)
        noise.push_back(1 + (i * 2654435761u) % 20000);
    for (const MfmSector& s : decoder.DecodeRevolution(noise))
        EXPECT_FALSE(s.IdCrcOk && s.DataCrcOk);
}

} // namespace
} // namespace varnex
