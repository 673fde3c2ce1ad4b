// The main window's decisions without a window: rows, caption, viewer
// choice, keys, and the recent images list.

#include "DiskWindowLogic.h"
#include "OpusImageWriter.h"
#include "RecentImages.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

OpusFileInfo FileOf(int lType, int lLength) {
    OpusFileInfo f;
    f.EntryKind = 1;
    f.FileType = lType;
    f.DataLength = lLength;
    return f;
}

TEST(DiskWindowLogic, ViewerFollowsTypeAndScreenLength) {
    struct Case {
        int lType, lLength;
        ViewerKind eExpected;
    };
    const Case cases[] = {
        {0, 100, ViewerKind::Program}, {1, 65, ViewerKind::Bytes},   {2, 23, ViewerKind::Bytes},
        {3, 6912, ViewerKind::Screen}, {3, 6911, ViewerKind::Bytes}, {3, 6144, ViewerKind::Bytes},
        {4, 6912, ViewerKind::None},   {255, 1, ViewerKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewerForFile(FileOf(c.lType, c.lLength)), c.eExpected)
            << "type " << c.lType << " length " << c.lLength;
}

TEST(DiskWindowLogic, IndexComesFromTheKeysLeadingNumber) {
    EXPECT_EQ(IndexFromKey("12_F"), 12);
    EXPECT_EQ(IndexFromKey("3_F"), 3);
    EXPECT_EQ(IndexFromKey("D"), std::nullopt);
    EXPECT_EQ(IndexFromKey(""), std::nullopt);
    EXPECT_EQ(IndexFromKey("99999999999999999999_F"), std::nullopt);
}

TEST(DiskWindowLogic, RowsCaptionAndStatusOfADisk) {
    WindowTestContext t;
    OpusImageWriter w("Games");
    w.AddFile(0, 10, 5, "prog", ByteString(5, '\0'));
    w.AddFile(3, 16384, 0, "pic", ByteString(6912, '\0'));
    ASSERT_TRUE(t.LoadDisk(w.Build()));
    DiskWindowLogic logic(t.ctx);

    const auto rows = logic.FillFileList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sKey, "1_F");
    EXPECT_EQ(rows[0].sType, "BASIC");
    EXPECT_EQ(rows[0].lIcon, 2);
    EXPECT_EQ(rows[1].sKey, "2_F");
    EXPECT_EQ(rows[1].sType, "SCREEN$");
    EXPECT_EQ(rows[1].sParam2, "Addr: #4000 - 16384");
    EXPECT_FALSE(logic.Blank());
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - [Games     ]");
    EXPECT_EQ(logic.StatusText(), "Games  \xB7  2 files  \xB7  6,917 bytes");

    // The same catalogue without the boot sector's jump is doubted aloud.
    ByteString image = w.Build();
    image[0] = '\0';
    ASSERT_TRUE(t.LoadDisk(image));
    logic.FillFileList();
    EXPECT_EQ(logic.StatusText(), "Games  \xB7  2 files  \xB7  6,917 bytes  \xB7  does not look "
                                  "like an Opus disk (no boot sector or disk entry)");
}

TEST(DiskWindowLogic, BlankAndOwnEntryOnlyDisks) {
    WindowTestContext t;
    DiskWindowLogic logic(t.ctx);
    const auto blank = logic.FillFileList(); // no catalogue at all
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].sKey, "D");
    EXPECT_EQ(blank[0].sName, "<blank disk>");
    EXPECT_EQ(blank[0].lIcon, 7);
    EXPECT_TRUE(logic.Blank());
    EXPECT_FALSE(logic.ViewCommandsEnabled());
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - [BlankImg]");

    ASSERT_TRUE(t.LoadDisk(OpusImageWriter("Empty").Build()));
    EXPECT_TRUE(logic.FillFileList().empty());
    EXPECT_TRUE(logic.ViewCommandsEnabled());
    EXPECT_EQ(logic.Caption(), "Varnex v2.0.0 - [Empty     ]");
}

TEST(RecentImages, NewestFirstAtMostEightWithoutRepeats) {
    WindowTestContext t;
    RecentImages recent(t.ctx.Ini);
    for (int i = 1; i <= 10; ++i)
        recent.Add("/disks/d" + std::to_string(i) + ".opd");
    recent.Add("/disks/d5.opd"); // opened again: moves to the front
    const std::vector<std::string> expected = {"/disks/d5.opd", "/disks/d10.opd", "/disks/d9.opd",
                                               "/disks/d8.opd", "/disks/d7.opd",  "/disks/d6.opd",
                                               "/disks/d4.opd", "/disks/d3.opd"};
    EXPECT_EQ(recent.Paths(), expected);
    // Kept in the settings file, where the next run finds them.
    EXPECT_EQ(t.ctx.Ini.ReadIniValue("Recent Files", "File1", "", ""), "/disks/d5.opd");
    EXPECT_EQ(RecentImages(t.ctx.Ini).Paths(), expected);

    recent.Remove("/disks/d10.opd");
    EXPECT_EQ(recent.Paths().size(), 7u);
    EXPECT_EQ(recent.Paths()[1], "/disks/d9.opd");
    EXPECT_EQ(t.ctx.Ini.ReadIniValue("Recent Files", "File8", "x", ""), "");
}

} // namespace
} // namespace varnex::test
