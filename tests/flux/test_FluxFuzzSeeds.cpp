// The flux fuzzer's body over its own seeds: each seed is a real capture of
// one track in its container, so the fuzzer starts from inputs that reach the
// decoder, and the body must find both of its sectors.

#include "FluxFuzzBody.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

class FluxFuzzSeed : public testing::TestWithParam<const char*> {};

TEST_P(FluxFuzzSeed, DecodesBothSectorsOfItsTrack) {
    const std::string bytes = test::ReadFile(std::string(VARNEX_FLUX_SEEDS) + "/" + GetParam());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(fuzz::RunFluxDecoders(bytes), "");
    const FluxDecodeResult result = fuzz::DecodeFuzzInput(bytes);
    ASSERT_EQ(result.Map.Geometry.SectorsPerTrack, 2);
    ASSERT_EQ(result.Map.Geometry.SectorBytes, 128);
    EXPECT_EQ(result.Map.Sectors[0].Status, SectorStatus::Good);
    EXPECT_EQ(result.Map.Sectors[1].Status, SectorStatus::Good);
    EXPECT_EQ(static_cast<std::uint8_t>(result.Image[128 + 3]), 3 * 7 + 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FluxFuzzSeed,
                         testing::Values("one_track.scp", "one_track.hfe", "track00.0.raw"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

} // namespace
} // namespace varnex

namespace varnex {
namespace {

TEST(FluxFuzzSeed, NestedMarksAreBytesOfTheFieldTheyLieIn) {
    // Sector 1's data field holds an ID field of sector 9 (size code 7) and
    // a data field: sector 1 is damaged, and there is no sector 9.
    const std::string bytes = test::ReadFile(std::string(VARNEX_FLUX_SEEDS) + "/nested_marks.scp");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(fuzz::RunFluxDecoders(bytes), "");
    const FluxDecodeResult result = fuzz::DecodeFuzzInput(bytes);
    EXPECT_EQ(result.Layout.SectorIds, (std::vector<int>{0, 1}));
    EXPECT_TRUE(result.Layout.Notes.empty());
    ASSERT_EQ(result.Map.Sectors.size(), 2u);
    EXPECT_EQ(result.Map.Sectors[0].Status, SectorStatus::Good);
    EXPECT_EQ(result.Map.Sectors[1].Status, SectorStatus::Bad);
}

} // namespace
} // namespace varnex
