// The sector map of a disk as it is edited: a capture's damage stays on the
// sectors no edit rewrote and leaves those an edit wrote over, and comes back
// with the loaded bytes when an edit is undone.

#include "EditedSectorMap.h"
#include "OpusDiskEditor.h"
#include "OpusImageWriter.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

constexpr DiskGeometry kSmall{6, 1, 18, 256};
constexpr std::size_t kInFile = 9;   // file 1 ("first") holds sectors 8 to 10
constexpr std::size_t kVoted = 30;   // free when loaded
constexpr std::size_t kMissing = 40; // free when loaded, its bytes filler
constexpr std::size_t kFarOff = 100; // free, past anything added below

struct Loaded {
    ByteString image;
    SectorMap map;
};

// A disk as a damaged capture would bring it in.
Loaded DamagedDisk() {
    OpusImageWriter writer("edited", kSmall);
    writer.AddFile(3, 32768, 0, "first", ByteString(600, 'a'));
    Loaded d{writer.Build(), SectorMapOfImage(kSmall)};
    d.image.replace(kMissing * 256, 256, 256, '\xE5');
    d.map.Sectors[kInFile].Status = SectorStatus::Bad;
    d.map.Sectors[kVoted].Status = SectorStatus::Voted;
    d.map.Sectors[kMissing].Status = SectorStatus::Missing;
    d.map.Sectors[kFarOff].Status = SectorStatus::Missing;
    return d;
}

ByteString Edited(const ByteString& image, void (*change)(OpusDiskEditor&)) {
    OpusDiskEditor editor(image);
    change(editor);
    return editor.Image();
}

void AddLongFile(OpusDiskEditor& e) {
    e.AddFile({3, 32768, 0, ByteString("second    "), ByteString(256 * 35, 'n')});
}
void DeleteFirst(OpusDiskEditor& e) {
    e.DeleteFiles({1});
}

TEST(EditedSectorMap, DamageStaysOnlyWhereNoEditWrote) {
    const Loaded d = DamagedDisk();
    const EditedSectorMap tracker(d.image, d.map);
    const ByteString added = Edited(d.image, AddLongFile);
    const ByteString deleted = Edited(added, DeleteFirst);

    const struct {
        const char* sStep;
        const ByteString& image;
        SectorStatus inFile, voted, missing, farOff;
    } steps[] = {
        // The new file is written over the voted and the missing sector.
        {"added", added, SectorStatus::Bad, SectorStatus::Good, SectorStatus::Good,
         SectorStatus::Missing},
        // A delete fills file 1's blocks: the bad copy is gone with them.
        {"deleted", deleted, SectorStatus::Good, SectorStatus::Good, SectorStatus::Good,
         SectorStatus::Missing},
        // Undone: the loaded bytes are back, and so is their damage.
        {"undone", d.image, SectorStatus::Bad, SectorStatus::Voted, SectorStatus::Missing,
         SectorStatus::Missing},
    };
    for (const auto& step : steps) {
        const SectorMap map = tracker.MapOf(step.image);
        ASSERT_EQ(map.Sectors.size(), kSmall.Sectors()) << step.sStep;
        EXPECT_EQ(map.Sectors[kInFile].Status, step.inFile) << step.sStep;
        EXPECT_EQ(map.Sectors[kVoted].Status, step.voted) << step.sStep;
        EXPECT_EQ(map.Sectors[kMissing].Status, step.missing) << step.sStep;
        EXPECT_EQ(map.Sectors[kFarOff].Status, step.farOff) << step.sStep;
        EXPECT_EQ(map.Sectors[kMissing].Place.Sector, 4) << step.sStep;
    }
    // A rewritten sector is as an image file stores it.
    const SectorReport rewritten = tracker.MapOf(added).Sectors[kMissing];
    EXPECT_EQ(rewritten.Copies, 0);
    EXPECT_EQ(rewritten.Revolution, -1);
    EXPECT_TRUE(rewritten.CrcOk);
}

TEST(EditedSectorMap, AnUnknownMapStaysUnknownAndACutImageIsNeverReadPast) {
    EXPECT_TRUE(EditedSectorMap().MapOf(DamagedDisk().image).Sectors.empty());

    const Loaded d = DamagedDisk();
    const EditedSectorMap tracker(d.image, d.map);
    const SectorMap cut = tracker.MapOf(std::string_view(d.image).substr(0, 50 * 256 + 7));
    ASSERT_EQ(cut.Sectors.size(), kSmall.Sectors());
    EXPECT_EQ(cut.Sectors[kInFile].Status, SectorStatus::Bad);
    EXPECT_EQ(cut.Sectors[kMissing].Status, SectorStatus::Missing);
    EXPECT_EQ(cut.Sectors[kFarOff].Status, SectorStatus::Good); // not in the image at all
}

} // namespace
} // namespace varnex
