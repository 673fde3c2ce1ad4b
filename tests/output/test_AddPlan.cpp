// An add planned and made: where each clash is (on the disk, or between the
// files added, each name once), what every answer does with it, names of
// our making never asked about, and a refusal naming its file.

#include "AddPlan.h"
#include "AppError.h"
#include "OutputTestSupport.h"
#include "TapeBlocks.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::MakeRecord;

std::string Padded(const std::string& sName) {
    return (sName + std::string(10, ' ')).substr(0, 10);
}

// A tape with one CODE file per name, each of lBytes bytes of its first letter.
ByteString Tape(const std::vector<std::string>& names, std::size_t lBytes = 10) {
    ByteString tape;
    for (const std::string& name : names)
        tape += BuildTapBlocks(MakeRecord(3, Padded(name), std::string(lBytes, name[0]), 30000));
    return tape;
}

AddPlan Plan(const std::vector<std::pair<std::string, ByteString>>& files) {
    AddPlan plan;
    for (const auto& [sPath, bytes] : files)
        plan.Sources.push_back({sPath, ImportFileBytes(sPath, bytes)});
    return plan;
}

OpusDiskEditor DiskWith(const std::vector<std::string>& names) {
    OpusDiskEditor disk = OpusDiskEditor::NewDisk(kSingleSided40, "d");
    for (const std::string& name : names)
        disk.AddFile({3, 0, 0, Padded(name), "old"});
    return disk;
}

std::vector<std::string> Names(const OpusDiskEditor& disk) {
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= disk.FileCount(); ++i)
        names.push_back(disk.File(i).sName);
    return names;
}

TEST(AddPlan, ClashesSayWhereTheyAreEachNameOnce) {
    // Three tapes that each hold a loader, onto an empty disk: the clash
    // is among the files added, and "loader" is named once.
    const AddPlan three = Plan({{"a.tap", Tape({"loader", "code"})},
                                {"b.tap", Tape({"loader", "code"})},
                                {"c.tap", Tape({"loader"})}});
    const std::vector<NameClashFound> among = FindNameClashes(three, DiskWith({}));
    ASSERT_EQ(among.size(), 2u);
    EXPECT_EQ(among[0].Name, Padded("loader"));
    EXPECT_EQ(among[0].Place, ClashPlace::AmongAdded);
    EXPECT_EQ(among[1].Name, Padded("code"));
    EXPECT_FALSE(AnyClashOnDisk(among));

    // A name on the disk clashes there, though two new files share it too.
    const std::vector<NameClashFound> onDisk = FindNameClashes(three, DiskWith({"code"}));
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0].Name, Padded("code"));
    EXPECT_EQ(onDisk[0].Place, ClashPlace::OnDisk);
    EXPECT_EQ(onDisk[1].Name, Padded("loader"));
    EXPECT_EQ(onDisk[1].Place, ClashPlace::AmongAdded);
    EXPECT_TRUE(AnyClashOnDisk(onDisk));

    // Blocks without a header are named by us: never a clash to ask about.
    const ByteString headerless = BuildTapBlocks(MakeRecord(3, Padded("x"), "1", 0)).substr(21);
    EXPECT_TRUE(
        FindNameClashes(Plan({{"x.tap", headerless}, {"y/x.tap", headerless}}), DiskWith({"x"}))
            .empty());
}

TEST(AddPlan, EachAnswerDealsWithTheClashes) {
    // The disk has "prog"; the tapes add prog, game, and game again.
    const AddPlan plan = Plan({{"one.tap", Tape({"prog", "game"})}, {"two.tap", Tape({"game"})}});
    const struct {
        ClashAnswer eAnswer;
        std::vector<std::string> expectedNames;
        std::vector<AddOutcome> expectedOutcomes;
    } cases[] = {
        {ClashAnswer::Rename,
         {"prog      ", "prog~1    ", "game      ", "game~1    "},
         {AddOutcome::Renamed, AddOutcome::Added, AddOutcome::Renamed}},
        {ClashAnswer::Skip,
         {"prog      ", "game      "},
         {AddOutcome::Skipped, AddOutcome::Added, AddOutcome::Skipped}},
        // The disk's prog goes; the second game is the user's too, so it
        // takes a free name rather than putting out the first.
        {ClashAnswer::Replace,
         {"prog      ", "game      ", "game~1    "},
         {AddOutcome::Replaced, AddOutcome::Added, AddOutcome::Renamed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.eAnswer));
        OpusDiskEditor disk = DiskWith({"prog"});
        const std::vector<AddedFile> added = ApplyAdd(disk, plan, c.eAnswer);
        EXPECT_EQ(Names(disk), c.expectedNames);
        std::vector<AddOutcome> outcomes;
        for (const AddedFile& f : added)
            outcomes.push_back(f.Outcome);
        EXPECT_EQ(outcomes, c.expectedOutcomes);
        EXPECT_EQ(added[2].From, "two.tap");
    }
    // Replace puts the new bytes where the old file was.
    OpusDiskEditor disk = DiskWith({"prog"});
    ApplyAdd(disk, plan, ClashAnswer::Replace);
    EXPECT_EQ(disk.FreeBlocks(), DiskWith({}).FreeBlocks() - 3);
}

TEST(AddPlan, ARefusalNamesItsFile) {
    const AddPlan plan = Plan({{"one.tap", Tape({"new"})}, {"two.tap", Tape({"prog"})}});
    OpusDiskEditor disk = DiskWith({"prog"});
    try {
        ApplyAdd(disk, plan, ClashAnswer::Refuse);
        ADD_FAILURE() << "a clash was let through";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DuplicateKey);
        EXPECT_EQ(e.Source(), "two.tap");
        EXPECT_EQ(e.Description(), "A file named [prog] is already on the disk");
    }
    // A file too large for the free space is named the same way.
    const AddPlan big = Plan({{"big.bin", ByteString(65535, 'b')},
                              {"big2.bin", ByteString(65535, 'b')},
                              {"big3.bin", ByteString(65535, 'b')}});
    OpusDiskEditor small = DiskWith({});
    try {
        ApplyAdd(small, big, ClashAnswer::Rename);
        ADD_FAILURE() << "three 64K files went on a 180K disk";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DiskFull);
        EXPECT_EQ(e.Source(), "big3.bin");
    }
}

} // namespace
} // namespace varnex
