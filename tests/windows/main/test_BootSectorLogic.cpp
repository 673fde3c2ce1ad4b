// The main window over a disk whose boot sector will not tell the Opus's
// DOS its geometry: the status bar says so, Disk > Repair Boot Sector
// mends it as one change that Undo takes back, and a sound boot sector or a
// damaged disk is left as it is, with a word.

#include "BootSector.h"
#include "DiskEditLogic.h"
#include "DiskWindowLogic.h"
#include "EarlierVarnexDisk.h"
#include "OpusImageWriter.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

const std::string kNote = "  \xB7  the boot sector will not tell the DOS its geometry (Disk > "
                          "Repair Boot Sector)";

TEST(BootSectorLogic, TheStatusBarSaysWhenTheDosWouldNotLearnTheGeometry) {
    WindowTestContext t;
    DiskWindowLogic logic(t.ctx);
    const ByteString old = EarlierVarnexDisk(kDoubleSided80);
    ASSERT_TRUE(t.LoadDisk(old));
    logic.FillFileList();
    EXPECT_EQ(logic.StatusText(), "Old  \xB7  1 file  \xB7  300 bytes  \xB7  80 cylinders, 2 "
                                  "sides, 18 \xD7 256  \xB7  2,870 blocks free" +
                                      kNote);

    // A disk as the Opus formats it: nothing to say.
    ASSERT_TRUE(t.LoadDisk(OpusImageWriter("New", kDoubleSided80).Build()));
    logic.FillFileList();
    EXPECT_EQ(logic.StatusText().find("boot sector"), std::string::npos) << logic.StatusText();
}

TEST(BootSectorLogic, RepairIsOneChangeThatUndoTakesBack) {
    for (const DiskGeometry& g : {kSingleSided40, kDoubleSided80}) {
        SCOPED_TRACE(GeometryText(g));
        WindowTestContext t;
        const ByteString old = EarlierVarnexDisk(g);
        ASSERT_TRUE(t.LoadDisk(old));
        DiskWindowLogic logic(t.ctx);
        logic.FillFileList();
        DiskEditLogic edit(t.ctx);
        edit.StartFromContext();

        ASSERT_TRUE(edit.RepairBootSector());
        EXPECT_TRUE(t.prompt.shown.empty());
        const ByteString repaired = t.ctx.DiskImage;
        EXPECT_TRUE(CheckBootSector(repaired, g).Works());
        EXPECT_EQ(repaired.substr(0, 5), old.substr(0, 5));
        EXPECT_NE(BootDiskValue(repaired), 0);
        EXPECT_TRUE(repaired.compare(31, std::string::npos, old, 31) == 0);
        EXPECT_TRUE(edit.IsModified());
        logic.FillFileList();
        EXPECT_EQ(logic.StatusText().find("boot sector"), std::string::npos);

        // Once more: nothing to repair, said, and no change.
        EXPECT_FALSE(edit.RepairBootSector());
        ASSERT_EQ(t.prompt.shown.size(), 1u);
        EXPECT_EQ(t.prompt.shown[0].sText, "The boot sector already tells the Opus's DOS the "
                                           "disk's geometry: nothing to repair.");
        EXPECT_EQ(t.ctx.DiskImage, repaired);

        ASSERT_TRUE(edit.Undo());
        EXPECT_EQ(t.ctx.DiskImage, old);
        EXPECT_FALSE(edit.IsModified());
    }
}

TEST(BootSectorLogic, ADamagedDiskIsNotRepaired) {
    WindowTestContext t;
    // The boot sector states two sides of 80 on one side's length.
    ByteString damaged = EarlierVarnexDisk(kSingleSided40);
    damaged.replace(0, 5, BootSectorStart(kDoubleSided80));
    ASSERT_TRUE(t.LoadDisk(damaged));
    DiskEditLogic edit(t.ctx);
    edit.StartFromContext();
    EXPECT_FALSE(edit.RepairBootSector());
    ASSERT_EQ(t.prompt.shown.size(), 1u);
    const std::string& sText = t.prompt.shown[0].sText;
    EXPECT_EQ(sText.rfind("The boot sector was not repaired: ", 0), 0u) << sText;
    EXPECT_NE(sText.find("the boot sector states 80 cylinders"), std::string::npos) << sText;
    EXPECT_EQ(t.ctx.DiskImage, damaged);
    EXPECT_FALSE(edit.CanUndo());
}

} // namespace
} // namespace varnex::test
