// A disk edited in a window: changes, undo back to each earlier image, the
// unsaved-changes mark, and a failed change (or a disk that may not be
// edited) that leaves everything as it was.

#include "AppError.h"
#include "DiskEditSession.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

NewOpusFile Code(const std::string& sName) {
    return {3, 32768, 0, sName, "data"};
}

TEST(DiskEditSession, EveryChangeCanBeUndoneBackToTheSavedImage) {
    const ByteString blank = OpusDiskEditor::NewDisk(kSingleSided40, "session").Image();
    DiskEditSession session(blank);
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(session.Caption("games.opd"), "games.opd");

    session.Apply([](OpusDiskEditor& disk) { disk.AddFile(Code("one")); });
    const ByteString one = session.Image();
    session.Apply([](OpusDiskEditor& disk) { disk.AddFile(Code("two")); });
    session.Apply([](OpusDiskEditor& disk) { disk.DeleteFiles({1}); });
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(session.Caption("games.opd"), "games.opd*");
    EXPECT_EQ(OpusDiskEditor(session.Image()).File(1).sName, "two       ");

    session.MarkSaved();
    EXPECT_FALSE(session.IsModified());
    ASSERT_TRUE(session.Undo()); // the delete
    EXPECT_TRUE(session.IsModified());
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.Image(), one);
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.Image(), blank);
    EXPECT_FALSE(session.Undo());
    EXPECT_TRUE(session.IsModified()); // the saved file holds "two" alone
}

TEST(DiskEditSession, AFailedChangeLeavesTheSessionAsItWas) {
    DiskEditSession session(OpusDiskEditor::NewDisk(kSingleSided40, "session").Image());
    session.Apply([](OpusDiskEditor& disk) { disk.AddFile(Code("one")); });
    const ByteString before = session.Image();
    EXPECT_THROW(session.Apply([](OpusDiskEditor& disk) { disk.AddFile(Code("one")); }), AppError);
    EXPECT_THROW(session.Apply([](OpusDiskEditor& disk) {
        disk.AddFile(Code("two")); // made, then the change fails as a whole
        disk.RenameFile(9, "x");
    }),
                 AppError);
    EXPECT_EQ(session.Image(), before);
    ASSERT_TRUE(session.Undo());
    EXPECT_FALSE(session.CanUndo());

    // A new disk not yet saved is a change to keep.
    session.Reset(OpusDiskEditor::NewDisk(kDoubleSided80, "new").Image(), false);
    EXPECT_TRUE(session.IsModified());
    EXPECT_FALSE(session.CanUndo());
}

TEST(DiskEditSession, ADamagedDiskIsShownButNotEdited) {
    // The boot sector says two sides of 80 cylinders; the file is one side
    // of 40 long. Editing it would write back a layout that was guessed.
    ByteString damaged = OpusDiskEditor::NewDisk(kSingleSided40, "damaged").Image();
    damaged.replace(0, 5, BootSectorStart(kDoubleSided80));
    DiskEditSession session(damaged);
    try {
        session.Apply([](OpusDiskEditor& disk) { disk.SetLabel("tidied"); });
        ADD_FAILURE() << "a damaged disk was edited";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Description(),
                  "The disk cannot be edited safely: the boot sector states 80 cylinders, 2 "
                  "sides, 18 sectors of 256 bytes, but the file's length fits another layout, "
                  "which is used");
    }
    EXPECT_EQ(session.Image(), damaged);
    EXPECT_FALSE(session.IsModified());
    EXPECT_FALSE(session.CanUndo());
}

} // namespace
} // namespace varnex
