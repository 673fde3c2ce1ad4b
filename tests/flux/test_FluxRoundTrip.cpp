// Sector images written as flux in every container, with drift, jitter and
// planned damage, opened through the image loader: the image must come back
// byte for byte where a copy was good or a vote restored it, and the sector
// map must say what happened to each sector.

#include "FluxTestSupport.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "RecordingLog.h"
#include "ScriptedSeams.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::Container;

struct RoundTripCase {
    Container container;
    int heads;
};

class FluxRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(FluxRoundTrip, GivesBackTheImageAndTheStatusOfEverySector) {
    const DiskGeometry g{6, GetParam().heads, 18, 256};
    const Container c = GetParam().container;
    const bool bOneRevolution = c == Container::HfeV1 || c == Container::HfeV3;
    const ByteString original = test::PatternImage(g, 11 + g.Heads);
    test::TempFolder dir;
    const std::string sPath = test::WriteCapture(dir, c, original, g, 3, {0.03, 0.02, 200.0, 5});

    test::RecordingLog log;
    test::ScriptedPrompt prompt;
    ByteString image = "old";
    LocalFileStore files;
    const ImageLoadResult result = LoadImageFile(files, sPath, image, log, prompt, "t");
    ASSERT_TRUE(result.Loaded()) << sPath;
    const ImageLoadDetails& details = result.Details;
    // The damage is said once, as the disk opens.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
    EXPECT_EQ(prompt.shown[0].sText, UnreadSectorsText(sPath, details.Flux, details.Map));
    EXPECT_NE(details.Flux, FluxContainer::None);
    ASSERT_EQ(details.Map.Geometry, g);
    ASSERT_EQ(image.size(), original.size());
    ASSERT_EQ(details.Map.Sectors.size(), g.Sectors());

    const int lastHead = g.Heads - 1;
    for (const SectorReport& s : details.Map.Sectors) {
        const SectorPlace& p = s.Place;
        SCOPED_TRACE(std::to_string(p.Cylinder) + "/" + std::to_string(p.Head) + "/" +
                     std::to_string(p.Sector));
        const std::size_t at = ImageOffsetOf(g, p);
        const std::string_view got = std::string_view(image).substr(at, 256);
        ByteString want = original.substr(at, 256);
        SectorStatus eWant = SectorStatus::Good;
        int revolution = 0;
        if (p.Cylinder == 3 && p.Head == 0 && p.Sector == 11) {
            eWant = SectorStatus::Missing;
            want.assign(256, '\xE5');
            revolution = -1;
        } else if (p.Cylinder == 2 && p.Head == lastHead && p.Sector == 7) {
            // Each revolution damaged a different byte: a vote of three
            // restores them all; a single copy stays as read.
            eWant = bOneRevolution ? SectorStatus::Bad : SectorStatus::Voted;
            revolution = bOneRevolution ? 0 : -1;
            if (bOneRevolution)
                want[5] ^= 0x5A;
            else
                EXPECT_TRUE(s.CrcOk);
        } else if (p.Cylinder == 1 && p.Head == 0 && p.Sector == 4) {
            eWant = bOneRevolution ? SectorStatus::Bad : SectorStatus::Retried;
            revolution = bOneRevolution ? 0 : 1;
            if (bOneRevolution) want[5] ^= 0x5A;
        }
        EXPECT_EQ(s.Status, eWant);
        EXPECT_EQ(s.Revolution, revolution);
        EXPECT_EQ(s.Copies, eWant == SectorStatus::Missing ? 0 : bOneRevolution ? 1 : 3);
        EXPECT_TRUE(got == want) << "sector bytes differ";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Containers, FluxRoundTrip,
    testing::Values(RoundTripCase{Container::Scp, 1}, RoundTripCase{Container::Scp, 2},
                    RoundTripCase{Container::KryoFluxFolder, 1},
                    RoundTripCase{Container::KryoFluxFile, 2}, RoundTripCase{Container::HfeV1, 1},
                    RoundTripCase{Container::HfeV1, 2}, RoundTripCase{Container::HfeV3, 2}),
    [](const testing::TestParamInfo<RoundTripCase>& info) {
        return std::string(test::ContainerName(info.param.container)) +
               (info.param.heads == 2 ? "DoubleSided" : "SingleSided");
    });

} // namespace
} // namespace varnex
