// How the image loader tells a flux capture from an image file: by its
// signature up to the image bound, and above it only when the name says a
// capture may be there; a stream set by its folder or a track file's name.

#include "DiskImage.h"
#include "FluxContainerWriters.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "RecordingLog.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

struct LoadCase {
    const char* name;
    const char* fileName;
    bool bLargeCapture; // a capture above the image bound, else filler bytes
    bool bLoads;
};

class FluxLoaderChoice : public testing::TestWithParam<LoadCase> {};

TEST_P(FluxLoaderChoice, ReadsACaptureOnlyWhereItMayBeOne) {
    // Two revolutions of 40 tracks: over 4 MiB.
    const ByteString image = test::PatternImage(kSingleSided40);
    const ByteString bytes =
        GetParam().bLargeCapture
            ? test::WriteScp(test::ImageToFlux(image, kSingleSided40, 2, {}), 1)
            : ByteString("SCP") + ByteString(kMaxImageFileLength + 10, '\0');
    ASSERT_GT(bytes.size(), kMaxImageFileLength);
    test::TempFolder dir;
    const std::string sPath = dir.Write(GetParam().fileName, bytes);
    LocalFileStore files;
    test::RecordingLog log;
    test::ScriptedPrompt prompt; // never answers Yes
    ByteString loaded = "old";
    const ImageLoadResult result = LoadImageFile(files, sPath, loaded, log, prompt, "t");
    const ImageLoadDetails& details = result.Details;
    EXPECT_EQ(result.Loaded(), GetParam().bLoads);
    if (GetParam().bLoads) {
        EXPECT_EQ(details.Flux, FluxContainer::Scp);
        EXPECT_TRUE(loaded == image);
        EXPECT_TRUE(AllSectorsRead(details.Map));
        EXPECT_TRUE(prompt.shown.empty()); // a clean capture opens without a word
    } else {
        EXPECT_EQ(loaded, "old");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FluxLoaderChoice,
    testing::Values(LoadCase{"CaptureNamedScp", "disk.SCP", true, true},
                    LoadCase{"CaptureNamedAsAnImage", "disk.opd", true, false},
                    LoadCase{"BrokenCaptureNamedScp", "junk.scp", false, false}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST(FluxLoaderChoice, AFolderWithoutAStreamSetIsStillNoImage) {
    test::TempFolder dir;
    dir.Write("track00.0.raw.txt", "x");
    LocalFileStore files;
    test::RecordingLog log;
    test::ScriptedPrompt prompt;
    ByteString loaded = "old";
    EXPECT_EQ(LoadImageFile(files, dir.Path(), loaded, log, prompt, "t").Outcome,
              ImageLoadOutcome::Failed);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].sWhat.find("is a directory, not a regular file"), std::string::npos);
}

TEST(FluxLoaderChoice, AnImageFileGivesAMapOfStoredSectors) {
    test::TempFolder dir;
    const std::string sPath = dir.Write("d.opd", test::PatternImage(kDoubleSided80));
    LocalFileStore files;
    test::RecordingLog log;
    test::ScriptedPrompt prompt;
    ByteString loaded;
    const ImageLoadResult result = LoadImageFile(files, sPath, loaded, log, prompt, "t");
    ASSERT_TRUE(result.Loaded());
    const ImageLoadDetails& details = result.Details;
    EXPECT_EQ(details.Flux, FluxContainer::None);
    EXPECT_EQ(details.Map.Geometry, kDoubleSided80);
    EXPECT_EQ(details.Map.Sectors.size(), kDoubleSided80.Sectors());
    EXPECT_TRUE(AllSectorsRead(details.Map));
}

} // namespace
} // namespace varnex
