// Captures of disks of every common IBM-MFM layout, from our writers in each
// container: whatever their sector size and numbering, every sector comes
// back in ID order and the layout is said; only the Opus layout opens as a
// disk, any other is refused in words.

#include "FluxTestSupport.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "RecordingLog.h"
#include "ScriptedSeams.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::Container;

// A layout, the container it is captured in, its first sector ID and the exact text the decoder
// must give for it.
struct LayoutCase {
    const char* name;
    Container container;
    DiskGeometry geometry;
    int firstSectorId;
    const char* layoutText;
    double cellNs = 2000.0; // 250 kbit/s; 1000 at high density's 500
};

class FluxLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(FluxLayouts, EverySectorComesBackInIdOrderAndTheLayoutIsSaid) {
    const LayoutCase& c = GetParam();
    const ByteString original = test::PatternImage(c.geometry, 5);
    test::TempFolder dir;
    // Drift 2%, speed offset 1% and seed 9, with jitter scaled to the cell: 150 ns at 2000 ns
    // cells, 75 ns at 1000.
    test::FluxShape shape{0.02, 0.01, 150.0 * c.cellNs / 2000, 9};
    shape.CellNs = c.cellNs;
    // The decoded image must later equal this original byte for byte.
    const std::string sPath =
        test::WriteCapture(dir, c.container, original, c.geometry, 2, shape, true, c.firstSectorId);
    LocalFileStore files;
    const std::optional<DecodedCapture> capture = DecodeCaptureAt(files, sPath);
    ASSERT_TRUE(capture);
    const FluxDecodeResult& decoded = capture->Decoded;
    EXPECT_EQ(FluxLayoutText(decoded.Layout), c.layoutText);
    // The streamed note is evaluated only when the check fails, so front() is only called on a
    // non-empty list.
    EXPECT_TRUE(decoded.Layout.Notes.empty()) << decoded.Layout.Notes.front();
    EXPECT_EQ(decoded.Map.Geometry, c.geometry);
    EXPECT_TRUE(AllSectorsRead(decoded.Map)) << SectorMapSummary(decoded.Map);
    EXPECT_TRUE(decoded.Image == original);

    test::RecordingLog log;
    test::ScriptedPrompt prompt;
    ByteString image = "old";
    const ImageLoadResult loaded = LoadImageFile(files, sPath, image, log, prompt, "t");
    // The same file through LoadImageFile: an Opus layout replaces the image, any other leaves
    // "old" and shows exactly one message.
    if (decoded.Layout.IsOpus()) {
        EXPECT_TRUE(loaded.Loaded());
        EXPECT_TRUE(image == original);
        return;
    }
    EXPECT_EQ(loaded.Outcome, ImageLoadOutcome::NotAnOpusDisk);
    EXPECT_EQ(image, "old");
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The message is built from the case's layoutText, so each layout string is also checked as
    // the user sees it.
    EXPECT_EQ(prompt.shown[0].sText,
              "[" + sPath + "] (" + FluxContainerName(capture->Container) +
                  " capture): this capture holds a disk of " + c.layoutText +
                  ": not an Opus disk. Its catalogue is not read; varnex-cli convert writes "
                  "its sectors as an image.");
}

// Five containers, first IDs 0, 1 and 0xC1, sectors of 128 to 512 bytes, and two high-density
// cases at 1000 ns cells.
const LayoutCase kLayouts[] = {
    {"OpusEighteenOf256FromZero",
     Container::KryoFluxFile,
     {3, 2, 18, 256},
     0,
     "18 sectors of 256 bytes per track, numbered 0-17, 3 cylinders, 2 sides"},
    {"PcNineOf512FromOne",
     Container::Scp,
     {3, 2, 9, 512},
     1,
     "9 sectors of 512 bytes per track, numbered 1-9, 3 cylinders, 2 sides"},
    {"TrDosSixteenOf256FromOne",
     Container::KryoFluxFolder,
     {2, 2, 16, 256},
     1,
     "16 sectors of 256 bytes per track, numbered 1-16, 2 cylinders, 2 sides"},
    {"TwentySixOf128FromZero",
     Container::HfeV1,
     {3, 1, 26, 128},
     0,
     "26 sectors of 128 bytes per track, numbered 0-25, 3 cylinders, 1 side"},
    {"CpcNineOf512FromC1",
     Container::HfeV3,
     {2, 1, 9, 512},
     0xC1,
     "9 sectors of 512 bytes per track, numbered 0xC1-0xC9, 2 cylinders, 1 side"},
    {"OpusSizedButFromOne",
     Container::Scp,
     {2, 1, 18, 256},
     1,
     "18 sectors of 256 bytes per track, numbered 1-18, 2 cylinders, 1 side"},
    {"PcHighDensityEighteenOf512",
     Container::Scp,
     {2, 2, 18, 512},
     1,
     "18 sectors of 512 bytes per track, numbered 1-18, 2 cylinders, 2 sides",
     1000.0},
    {"PcHighDensityInAStreamSet",
     Container::KryoFluxFolder,
     {2, 1, 18, 512},
     1,
     "18 sectors of 512 bytes per track, numbered 1-18, 2 cylinders, 1 side",
     1000.0},
};

TEST(FluxLayouts, A40TrackDiskCapturedIn80TrackStepsLandsEachSectorInPlace) {
    // Drive tracks 2c and 2c+1 both hold cylinder c, as an 80-track drive
    // reads a 40-track disk without double stepping.
    const DiskGeometry g{4, 1, 18, 256};
    const ByteString image = test::PatternImage(g);
    const std::vector<FluxTrack> tracks = test::ImageToFlux(image, g, 2, {0.01, 0.0, 100.0, 4});
    const FluxDecodeResult d = DecodeFluxCapture([&](const FluxTrackSink& sink) {
        // Cylinders 0-3 arrive as drive tracks 0-7; the decoder must infer a step of 2 and map
        // each pair back to one cylinder without a note.
        for (const FluxTrack& t : tracks)
            for (const int step : {0, 1})
                sink(FluxTrack{t.Cylinder * 2 + step, t.Head, t.Revolutions});
    });
    EXPECT_EQ(d.Layout.CylinderStep, 2);
    EXPECT_TRUE(d.Layout.Notes.empty()) << d.Layout.Notes.front();
    EXPECT_EQ(d.Map.Geometry, g);
    EXPECT_TRUE(AllSectorsRead(d.Map)) << SectorMapSummary(d.Map);
    // The image comes out as the 4 cylinders of the disk, not 8.
    EXPECT_TRUE(d.Image == image);
}

INSTANTIATE_TEST_SUITE_P(Disks, FluxLayouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace varnex
