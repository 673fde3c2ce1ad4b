// The editing decisions without a window: which dropped files open and
// which are added, and a change that is refused leaving the disk and its
// undo history as they were.

#include "DiskEditLogic.h"
#include "OpusImageWriter.h"
#include "WindowTestContext.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

TEST(DiskEditLogic, ImagesOpenAndOtherFilesAreAdded) {
    for (const char* s : {"a.opd", "B.OPU", "dir/c.img", "d.scp", "e.HFE", "f.raw"})
        EXPECT_TRUE(IsDiskImageName(s)) << s;
    for (const char* s : {"a.tap", "b.TZX", "c.bin", "opd", "dir.opd/file", "x"})
        EXPECT_FALSE(IsDiskImageName(s)) << s;
    EXPECT_FALSE(NeedsCodeAddress("game.TAP"));
    EXPECT_FALSE(NeedsCodeAddress("game.tzx"));
    EXPECT_TRUE(NeedsCodeAddress("font.bin"));
    EXPECT_TRUE(NeedsCodeAddress("tap"));
}

TEST(DiskEditLogic, RefusedChangeKeepsDiskAndHistory) {
    WindowTestContext t;
    OpusImageWriter w("Two");
    w.AddFile(3, 32768, 0, "one", ByteString(10, '1'));
    w.AddFile(3, 32768, 0, "two", ByteString(10, '2'));
    ASSERT_TRUE(t.LoadDisk(w.Build()));
    DiskEditLogic edit(t.ctx);
    edit.StartFromContext();
    ASSERT_TRUE(edit.RenameFile(1, "uno"));
    const ByteString renamed = t.ctx.DiskImage;

    // Each refusal says why and leaves the disk as it was.
    EXPECT_FALSE(edit.RenameFile(2, "uno"));
    EXPECT_FALSE(edit.RenameFile(2, "much too long"));
    EXPECT_FALSE(edit.RenameFile(2, ""));
    EXPECT_FALSE(edit.SetLabel("eleven char"));
    EXPECT_EQ(t.prompt.shown.size(), 4u);
    EXPECT_EQ(t.ctx.DiskImage, renamed);
    // An unchanged name is no change to undo.
    EXPECT_FALSE(edit.RenameFile(2, "two"));

    ASSERT_TRUE(edit.Undo());
    EXPECT_EQ(t.ctx.DiskFiles[1].Entry.Name, "one       ");
    EXPECT_FALSE(edit.IsModified());
    EXPECT_FALSE(edit.Undo());
}

TEST(DiskEditLogic, NoQuestionWithoutUnsavedChanges) {
    WindowTestContext t;
    ASSERT_TRUE(t.LoadDisk(OpusImageWriter("Plain").Build()));
    DiskEditLogic edit(t.ctx);
    edit.StartFromContext();
    EXPECT_EQ(edit.AskAboutUnsaved("Plain", "closing"), UnsavedChoice::Discard);
    EXPECT_TRUE(t.prompt.shown.empty());
    ASSERT_TRUE(edit.SetLabel("Other"));
    t.prompt.answers = {MessageButton::Cancel};
    EXPECT_EQ(edit.AskAboutUnsaved("Other", "closing"), UnsavedChoice::Cancel);
    edit.MarkSaved();
    EXPECT_EQ(edit.AskAboutUnsaved("Other", "closing"), UnsavedChoice::Discard);
    EXPECT_EQ(t.prompt.shown.size(), 1u);
}

} // namespace
} // namespace varnex::test
