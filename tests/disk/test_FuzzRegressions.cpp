// The disk fuzzer's body over hostile inputs: those it once failed on (kept
// in regressions/) and a few shapes of damage built here.

#include "DiskFuzzBody.h"
#include "DiskTestSupport.h"
#include "OpusImageWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnex {
namespace {

// Runs each kept input and seed through the fuzzer body, skipping .md notes; an empty string back
// means nothing was reported. A folder that does not exist is passed over.
TEST(DiskFuzzRegressions, KeptInputsAndSeedsRunCleanly) {
    test::TempFolder dir;
    int lInputs = 0;
    for (const char* folder : {VARNEX_DISK_REGRESSIONS, VARNEX_DISK_SEEDS}) {
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".md") continue;
            ++lInputs;
            EXPECT_EQ(fuzz::RunDiskEngine(test::ReadFile(entry.path().string()), (dir / "scratch")),
                      "")
                << entry.path();
        }
    }
    // Skips instead of passing when neither folder supplied any input, so a build without them
    // shows in the results.
    if (lInputs == 0) GTEST_SKIP() << "no kept inputs or seeds";
}

// Empty, single-byte, just-short, filler-only and truncated images, plus a catalogue with a wild
// field, must each run without a report.
TEST(DiskFuzzRegressions, DamagedShapesRunCleanly) {
    test::TempFolder dir;
    OpusImageWriter writer("x");
    writer.AddFile(0, 0, 0, "p", ByteString(1000, '\x0E'));
    const ByteString good = writer.Build();
    ByteString wild = good;
    // Sets file 1's first-block word to 0xFFFF, far past any disk.
    test::PokeLE16(wild, CatalogueEntryOffset(1) + 2, 0xFFFF);
    const ByteString inputs[] = {
        "",
        ByteString(1, '\x0E'),
        ByteString(2047, '\0'),
        ByteString(2048, '\xFF'),
        ByteString(184320, '\x16'),
        good.substr(0, 2048 + 3),
        good.substr(0, 2048 + 500),
        wild,
    };
    // A failure is labelled with the input's size, since the bytes themselves are not printable.
    for (const auto& input : inputs)
        EXPECT_EQ(fuzz::RunDiskEngine(input, (dir / "scratch")), "") << input.size();
}

} // namespace
} // namespace varnex
