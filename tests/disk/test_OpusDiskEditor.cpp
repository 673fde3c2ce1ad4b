// The disk editor: fresh disks as a format leaves them, files placed in the
// first free run on one side or two, deletes, renames and compaction that
// keep every other file intact, and refusals that change nothing.

#include "AppError.h"
#include "BootSector.h"
#include "CatalogueEntry.h"
#include "DiskGeometry.h"
#include "DiskTestSupport.h"
#include "OpusCatalogue.h"
#include "OpusDiskEditor.h"
#include "OpusImageWriter.h"
#include "OpusNames.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace varnex {
namespace {

// A type-3 file with parameters 32768 and 0 holding lBytes copies of the fill byte.
NewOpusFile Code(const std::string& sName, std::size_t lBytes, char fill = 'c') {
    return {3, 32768, 0, sName, ByteString(lBytes, fill)};
}

// A file of exactly lBlocks blocks with its header.
NewOpusFile Blocks(const std::string& sName, std::size_t lBlocks, char fill = 'b') {
    // The 7 header bytes and the data fill exactly lBlocks blocks: three blocks give 3 x 256 - 7 =
    // 761 data bytes.
    return Code(sName, lBlocks * 256 - 7, fill);
}

// Fails the test if the catalogue cannot be read or gives any note, so every image an edit
// produces must decode without remark; an empty list comes back on failure so the caller's checks
// still run.
std::vector<OpusFileInfo> Catalogue(const ByteString& image) {
    test::RecordingLog log;
    std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, log);
    EXPECT_TRUE(catalogue.has_value());
    EXPECT_TRUE(catalogue && catalogue->Notes.empty());
    return catalogue ? catalogue->Files : std::vector<OpusFileInfo>{};
}

// Two images of the same disk but for the boot sector's bytes 5-6, which
// every new disk chooses for itself (BootSector.h).
bool SameButForTheirOwnValues(const ByteString& a, const ByteString& b) {
    // Compares lengths, bytes 0 to 4, and everything from byte 7 to the end.
    return a.size() == b.size() && a.compare(0, 5, b, 0, 5) == 0 && a.compare(7, a.npos, b, 7) == 0;
}

// Returns the number of the AppError that f throws, or 0 when it throws nothing; any other
// exception passes through.
long ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.Number();
    }
    return 0;
}

// Free blocks run from 7 to the block before the end block: 7 to 718 is 712 on one side of 40, 7
// to 2878 is 2872 on two sides of 80. A fresh disk has one free run, so both counts agree.
TEST(OpusDiskEditor, ANewDiskIsWhatAFreshFormatLeaves) {
    const struct {
        DiskGeometry geometry;
        ByteString boot;
        std::uint16_t wEndBlock;
        std::size_t lFree;
    } cases[] = {
        {kSingleSided40, ByteString("\x18\x05\x28\x12\x40", 5), 719, 712},
        {kDoubleSided80, ByteString("\x18\x05\x50\x12\x50", 5), 2879, 2872},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GeometryText(c.geometry));
        const OpusDiskEditor disk = OpusDiskEditor::NewDisk(c.geometry, "Games");
        const ByteString image = disk.Image();
        ASSERT_EQ(image.size(), c.geometry.ImageBytes());
        // The boot sector the Opus's format writes (BootSector.h): the
        // geometry, the disk's own value, the routine, then 0xFF.
        EXPECT_EQ(image.substr(0, 5), c.boot);
        EXPECT_NE(BootDiskValue(image), 0);
        EXPECT_EQ(image.substr(7, 24), BootGeometryRoutine());
        EXPECT_EQ(image.substr(31, 225), ByteString(225, '\xFF'));
        // The disk's entry states catalogue blocks 0 to 6; the end entry carries the last block in
        // Word1 and 0xFFFF in Word2, and both entries carry the label.
        EXPECT_EQ(image.substr(256, 32), EncodeCatEntry(0x00FF, 0, 6, "Games") +
                                             EncodeCatEntry(0x00FF, c.wEndBlock, 0xFFFF, "Games"));
        // Every other byte is as a format leaves it.
        EXPECT_EQ(image.find_first_not_of('\xE5', 288), std::string::npos);
        EXPECT_EQ(disk.FreeBlocks(), c.lFree);
        EXPECT_EQ(disk.LargestFreeRun(), c.lFree);
        EXPECT_EQ(DecideGeometry(image).Source, GeometrySource::BootSector);
        EXPECT_EQ(Catalogue(image).size(), 1u);
    }
}

// When no corpus disk is found the test is skipped; only byte 256 onward is compared with the real
// disk.
TEST(OpusDiskEditor, ANewDiskMatchesRealBlankDisksPastTheBootSector) {
    const struct {
        const char* sFile;
        DiskGeometry geometry;
    } cases[] = {{"blank_40t_single_sided.opd", kSingleSided40},
                 {"blank_80t_double_sided.opd", kDoubleSided80}};
    for (const auto& c : cases) {
        const auto path = std::filesystem::path(VARNEX_CORPUS_DIR) / c.sFile;
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
        const ByteString real = test::ReadFile(path.string());
        const ByteString ours = OpusDiskEditor::NewDisk(c.geometry, "SpeccyPL").Image();
        ASSERT_EQ(ours.size(), real.size()) << c.sFile;
        EXPECT_EQ(ours.substr(0, 5), real.substr(0, 5)) << c.sFile;
        // Bytes 5-6 are each disk's own; the routine is the same.
        EXPECT_EQ(ours.substr(7, 24), real.substr(7, 24)) << c.sFile;
        // Past the routine these blank disks hold what their formatter's
        // memory held, ours 0xFF as the Opus's own format writes
        // (test_BootSector.cpp); all the rest is the same.
        EXPECT_TRUE(ours.compare(256, std::string::npos, real, 256) == 0) << c.sFile;
    }
}

// Files go one after another from block 7; in the second case the three files fill all 712 free
// blocks, ending at block 718.
TEST(OpusDiskEditor, FilesTakeTheFirstFreeRunAndLieWhereTheSectorMapSays) {
    // The double-sided disk's side 0 holds logical sectors 0 to 1439: blocks
    // up to 1438. A file of blocks 1437 to 1440 crosses onto side 1.
    const struct {
        DiskGeometry geometry;
        std::vector<std::size_t> blocks; // each file's size in blocks
        std::vector<std::uint16_t> firsts;
    } cases[] = {
        {kSingleSided40, {1, 28, 3}, {7, 8, 36}},
        {kSingleSided40, {256, 256, 200}, {7, 263, 519}},
        {kDoubleSided80,
         {255, 255, 255, 255, 255, 160, 4, 1},
         {7, 262, 517, 772, 1027, 1282, 1442, 1446}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GeometryText(c.geometry) + ", " + std::to_string(c.blocks.size()) + " files");
        OpusDiskEditor disk = OpusDiskEditor::NewDisk(c.geometry, "map");
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            const NewOpusFile f = Blocks("f" + std::to_string(i), c.blocks[i], char('A' + i));
            ASSERT_EQ(disk.AddFile(f), i + 1);
            // AddFile returns the new file's catalogue index, counting from 1 after the disk's own
            // entry.
            EXPECT_EQ(disk.File(i + 1).wFirstBlock, c.firsts[i]);
            EXPECT_EQ(disk.File(i + 1).wLastBlock, c.firsts[i] + c.blocks[i] - 1);
        }
        const ByteString image = disk.Image();
        const std::vector<OpusFileInfo> files = Catalogue(image);
        ASSERT_EQ(files.size(), c.blocks.size() + 1);
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            SCOPED_TRACE(i);
            const std::size_t data = c.blocks[i] * 256 - 7;
            EXPECT_EQ(files[i + 1].Entry.Word0, 255);
            EXPECT_EQ(files[i + 1].Data, ByteString(data, char('A' + i)));
            // The header where the sector map puts the file's first block.
            const std::size_t at = ImageOffsetOfLogicalByte(c.geometry, (c.firsts[i] + 1u) * 256u);
            // The header is type 3, the data length low byte first, 32768 as 0x00 0x80, then 0 in
            // two bytes.
            EXPECT_EQ(image.substr(at, 7), ByteString("\x03", 1) + char(data & 0xFF) +
                                               char(data >> 8) + ByteString("\x00\x80\x00\x00", 4));
        }
    }
}

TEST(OpusDiskEditor, AFileCrossingTheSidesIsSplitInTheImage) {
    OpusDiskEditor disk = OpusDiskEditor::NewDisk(kDoubleSided80, "cross");
    for (int i = 0; i < 5; ++i)
        disk.AddFile(Blocks("fill" + std::to_string(i), 255));
    disk.AddFile(Blocks("fill5", 155));            // up to block 1436
    disk.AddFile(Code("cross", 4 * 256 - 7, 'x')); // blocks 1437 to 1440
    // Five files of 255 blocks from block 7 end at 1281 and the 155-block file at 1436, so the
    // four-block file takes 1437 to 1440, across the end of side 0.
    const ByteString image = disk.Image();
    // Block 1438 is cylinder 79 side 0 sector 17; block 1439 is cylinder 0
    // side 1 sector 0, which the file holds at ((0 * 2 + 1) * 18 + 0) * 256.
    EXPECT_EQ(image.substr((79 * 2 * 18 + 17) * 256, 256), ByteString(256, 'x'));
    EXPECT_EQ(image.substr(18 * 256, 256), ByteString(256, 'x'));
    EXPECT_EQ(Catalogue(image).back().Data, ByteString(4 * 256 - 7, 'x'));
}

// Files of 256, 44, 10, 256 and 146 blocks take all 712 free blocks; deleting the 10-block file
// leaves the only free space between the 44-block and the second 256-block file.
TEST(OpusDiskEditor, AFullDiskRefusesAndChangesNothing) {
    OpusDiskEditor disk = OpusDiskEditor::NewDisk(kSingleSided40, "full");
    disk.AddFile(Blocks("a1", 256));
    disk.AddFile(Blocks("a2", 44));
    disk.AddFile(Blocks("b", 10));
    disk.AddFile(Blocks("c1", 256));
    disk.AddFile(Blocks("c2", 146)); // the disk is full
    disk.DeleteFiles({3});           // ten blocks free in the middle
    const ByteString before = disk.Image();

    try {
        disk.AddFile(Blocks("big", 11));
        ADD_FAILURE() << "added to a full disk";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::DiskFull);
        EXPECT_EQ(e.Description(), "The Opus disk is full (10 blocks free, 11 needed)");
    }
    // Into the gap, then the first taken off again: free runs of 3 and 4.
    EXPECT_EQ(disk.AddFile(Blocks("small", 3)), 3u);
    EXPECT_EQ(disk.AddFile(Blocks("small2", 3)), 4u);
    disk.DeleteFiles({3});
    const ByteString fragmented = disk.Image();
    try {
        disk.AddFile(Blocks("five", 5));
        ADD_FAILURE() << "added across a gap";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Description(), "The Opus disk has no run of 5 blocks free in one piece (7 "
                                   "blocks free in all, the longest run 4 blocks): compacting "
                                   "the disk joins them");
    }
    // The refused add leaves every byte as it was.
    EXPECT_EQ(disk.Image(), fragmented);
    EXPECT_NE(fragmented, before);

    // Fills the catalogue with one-block files up to MaxFiles while most blocks stay free.
    OpusDiskEditor many = OpusDiskEditor::NewDisk(kSingleSided40, "many");
    for (std::size_t i = 0; i < many.MaxFiles(); ++i)
        many.AddFile(Code("f" + std::to_string(i), 1));
    const ByteString full = many.Image();
    // A catalogue with no room left is refused as DiskFull even though blocks remain.
    EXPECT_EQ(ErrorOf([&] { many.AddFile(Code("one more", 1)); }), ErrorNumber::DiskFull);
    EXPECT_EQ(many.Image(), full);
    // 111 records: the disk's own entry and one per file.
    EXPECT_EQ(Catalogue(full).size(), 111u);
}

TEST(OpusDiskEditor, AddDeleteAndCompactLeaveTheSameDiskAsWritingTheFilesAfresh) {
    for (const DiskGeometry& g : {kSingleSided40, kDoubleSided80}) {
        SCOPED_TRACE(GeometryText(g));
        OpusDiskEditor disk = OpusDiskEditor::NewDisk(g, "compact");
        for (int i = 0; i < 8; ++i)
            disk.AddFile(Code("file" + std::to_string(i), 300 * i + 5, char('a' + i)));
        // Index 5 given twice deletes once, so file1, file4 and file6 go, leaving file0, file2,
        // file3, file5 and file7.
        disk.DeleteFiles({2, 5, 5, 7});
        // Into the first gap, which file1 left: its entry goes between file0
        // and file2 so the catalogue stays in block order.
        EXPECT_EQ(disk.AddFile(Code("late", 100, 'L')), 2u);
        // Compaction moves files down so that all free blocks become one run, which the next check
        // shows.
        disk.Compact();
        EXPECT_EQ(disk.LargestFreeRun(), disk.FreeBlocks());

        // Writing the remaining files in catalogue order on a new disk must give the same image,
        // apart from the boot bytes each new disk chooses itself.
        OpusDiskEditor fresh = OpusDiskEditor::NewDisk(g, "compact");
        for (int i : {0, -1, 2, 3, 5, 7})
            fresh.AddFile(i < 0 ? Code("late", 100, 'L')
                                : Code("file" + std::to_string(i), 300 * i + 5, char('a' + i)));
        EXPECT_TRUE(SameButForTheirOwnValues(disk.Image(), fresh.Image()));
    }
}

// Names are padded to 10 characters with spaces, so "prog" with padding clashes with "prog".
TEST(OpusDiskEditor, NamesNeverClash) {
    OpusDiskEditor disk = OpusDiskEditor::NewDisk(kSingleSided40, "names");
    disk.AddFile(Code("prog", 1));
    disk.AddFile(Code("longername", 1));
    const ByteString before = disk.Image();
    EXPECT_EQ(ErrorOf([&] { disk.AddFile(Code("prog      ", 1)); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(ErrorOf([&] { disk.RenameFile(2, "prog"); }), ErrorNumber::DuplicateKey);
    // A name of 11 characters is refused as an invalid argument.
    EXPECT_EQ(ErrorOf([&] { disk.AddFile(Code("eleven char", 1)); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(disk.Image(), before);

    // With NameClash::Rename a clash gets "~" and a number; a 10-character name is cut to 8 to
    // make room.
    EXPECT_EQ(disk.File(disk.AddFile(Code("prog", 1), NameClash::Rename)).sName, "prog~1    ");
    EXPECT_EQ(disk.File(disk.AddFile(Code("prog", 1), NameClash::Rename)).sName, "prog~2    ");
    EXPECT_EQ(disk.File(disk.AddFile(Code("longername", 1), NameClash::Rename)).sName,
              "longerna~1");
    // Renaming a file to the name it already has is not a clash.
    disk.RenameFile(1, "prog"); // its own name
    disk.RenameFile(1, "Prog");
    EXPECT_EQ(disk.File(1).sName, "Prog      ");
    disk.SetLabel("relabelled");
    const std::vector<OpusFileInfo> files = Catalogue(disk.Image());
    EXPECT_EQ(files[0].Entry.RawName, "relabelled");
    EXPECT_EQ(files[1].Entry.RawName, "Prog      ");
    // SetLabel also writes the label into the end entry: after five files that entry is slot 6,
    // its name at offset 6.
    EXPECT_EQ(disk.Image().substr(CatalogueEntryOffset(6) + 6, 10), "relabelled");
}

// SpectrumNameFromText maps one two-byte UTF-8 character to 0x7F and refuses one with no Spectrum
// form and any name over 10 characters. OpusNameFromFileName drops the folders, with either
// separator, and the extension, keeps a name beginning with a dot whole, cuts to 10 and puts one
// "?" for each character with no Spectrum form.
TEST(OpusNames, TextAndFileNamesBecomeSpectrumNames) {
    EXPECT_EQ(SpectrumNameFromText("Manic \xC2\xA9"), "Manic \x7F");
    EXPECT_EQ(ErrorOf([] { SpectrumNameFromText("caf\xC3\xA9"); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(ErrorOf([] { SpectrumNameFromText("12345678901"); }), ErrorNumber::InvalidArgument);
    const struct {
        const char* sPath;
        ByteString expected;
    } cases[] = {
        {"/home/me/Jet Set Willy.tap", "Jet Set Wi"},
        {"C:\\games\\elite.bin", "elite"},
        {"noext", "noext"},
        {".hidden", ".hidden"},
        {"/x/\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.scr", "????"},
        {"/x/\xC2\xA9 1984.bin", "\x7F 1984"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpusNameFromFileName(c.sPath), c.expected) << c.sPath;
}

TEST(OpusDiskEditor, DeletingAWrongIndexDeletesNothing) {
    OpusDiskEditor disk = OpusDiskEditor::NewDisk(kSingleSided40, "del");
    disk.AddFile(Code("a", 10));
    disk.AddFile(Code("b", 10));
    const ByteString before = disk.Image();
    // With two files, index 3 is out of range, and the whole request is refused before index 1 is
    // deleted.
    EXPECT_EQ(ErrorOf([&] { disk.DeleteFiles({1, 3}); }), ErrorNumber::SubscriptOutOfRange);
    // Index 0 is the disk's own entry and is refused as well.
    EXPECT_EQ(ErrorOf([&] { disk.DeleteFiles({0}); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(disk.Image(), before);
    disk.DeleteFiles({1, 2});
    // Deleting every file gives back a new disk, apart from its own boot bytes.
    EXPECT_TRUE(SameButForTheirOwnValues(disk.Image(),
                                         OpusDiskEditor::NewDisk(kSingleSided40, "del").Image()));
}

TEST(OpusDiskEditor, ImagesThatCannotBeTrustedAreNotEdited) {
    OpusImageWriter writer("damaged");
    writer.AddFile(3, 0, 0, "one", ByteString(600, '1')); // blocks 7 to 9
    writer.AddFile(3, 0, 0, "two", ByteString(10, '2'));  // block 10
    const ByteString sound = writer.Build();
    const std::size_t two = CatalogueEntryOffset(2);

    ByteString overlapping = sound;
    // File 2 now starts at block 9, the last block of file 1.
    test::PokeLE16(overlapping, two + 2, 9);
    ByteString outside = sound;
    // File 2's last block becomes 719, one past the last usable block 718.
    test::PokeLE16(outside, two + 4, 719);
    ByteString backwards = sound;
    // File 2's first block becomes 11, after its last block 10.
    test::PokeLE16(backwards, two + 2, 11);
    ByteString catalogueTooLarge = sound;
    // The disk's entry states a catalogue ending at block 900.
    test::PokeLE16(catalogueTooLarge, CatalogueEntryOffset(0) + 4, 900);
    ByteString noEndMark = sound;
    // Slots 3 to 111 get ordinary entries, so no slot is an end mark.
    for (std::size_t i = 3; i < 112; ++i)
        noEndMark.replace(CatalogueEntryOffset(i), 16, EncodeCatEntry(0, 11, 11, "x"));
    ByteString noEntries = sound;
    // The disk's entry itself becomes an end mark, leaving nothing to decode.
    test::PokeLE16(noEntries, CatalogueEntryOffset(0) + 4, 0xFFFF);
    ByteString bootSaysLarger = sound;
    // The boot sector states two sides of 80 cylinders on an image of one side of 40.
    bootSaysLarger.replace(0, 5, BootSectorStart(kDoubleSided80));
    ByteString wildHeaders = sound;
    // Both files' headers state 65,535 bytes; the expected reason names only the first.
    for (std::uint16_t block : {7, 10})
        test::PokeLE16(wildHeaders, FileOffsetOf(block) + 1, 0xFFFF);
    ByteString intoCatalogue = sound;
    // File 2's first block becomes 3, inside the catalogue's blocks.
    test::PokeLE16(intoCatalogue, two + 2, 3);

    const struct {
        const char* sCase;
        ByteString image;
        std::string sWhy;
    } cases[] = {
        {"a length no layout has", sound.substr(0, 100000),
         "its length of 100,000 bytes fits no Opus disk layout"},
        {"overlapping files", overlapping, "file 1 [one] and file 2 [two] share blocks"},
        {"a file past the disk's end", outside,
         "file 2 [two] claims blocks 10 to 719, outside the disk's blocks 7 to 718"},
        {"a file that ends before it starts", backwards,
         "file 2 [two] claims blocks 11 to 10, outside the disk's blocks 7 to 718"},
        {"a wild catalogue size", catalogueTooLarge,
         "the disk's entry states a catalogue ending at block 900, which cannot be; seven "
         "sectors are read"},
        {"no end mark", noEndMark, "its catalogue has no end mark"},
        {"no disk entry", noEntries, "its catalogue cannot be decoded"},
        {"a boot sector at odds with the length", bootSaysLarger,
         "the boot sector states 80 cylinders, 2 sides, 18 sectors of 256 bytes, but the "
         "file's length fits another layout, which is used"},
        {"headers claiming 65,535 bytes", wildHeaders,
         "file 1 [one] has a header claiming 65,535 bytes, more than its 3 blocks hold; only "
         "the bytes of its blocks are shown"},
        {"a first block inside the catalogue", intoCatalogue,
         "file 2 [two] claims blocks 3 to 10, outside the disk's blocks 7 to 718"},
    };
    for (const auto& c : cases) {
        try {
            OpusDiskEditor editor(c.image);
            ADD_FAILURE() << c.sCase << " was taken for editing";
        } catch (const AppError& e) {
            // Every refusal happens in the constructor and gives one description, built from a
            // common prefix and the case's reason.
            EXPECT_EQ(e.Description(), "The disk cannot be edited safely: " + c.sWhy) << c.sCase;
        }
    }
    // A sound image is accepted and comes back unchanged from byte 256 on.
    EXPECT_EQ(OpusDiskEditor(sound).Image().substr(256), sound.substr(256));
}

// Every edit the disk offers, each on an editor of its own.
const struct {
    // The edit's name labels each trace and, in EditsChangeOnlyWhatTheyAreFor, picks where the end
    // entry should be after it.
    const char* sEdit;
    std::function<void(OpusDiskEditor&)> apply;
} kEdits[] = {
    {"label", [](OpusDiskEditor& d) { d.SetLabel("relabelled"); }},
    {"rename", [](OpusDiskEditor& d) { d.RenameFile(2, "renamed"); }},
    {"delete", [](OpusDiskEditor& d) { d.DeleteFiles({1}); }},
    {"add", [](OpusDiskEditor& d) { d.AddFile(Code("added", 2000, 'A')); }},
    {"compact", [](OpusDiskEditor& d) { d.Compact(); }},
};

// Junk in catalogue slots 4 to 39 and in free block 718 must survive every edit, and so must the
// boot sector.
TEST(OpusDiskEditor, EditsChangeOnlyWhatTheyAreFor) {
    OpusImageWriter writer("junk");
    writer.AddFile(3, 0, 0, "one", ByteString(600, '1')); // blocks 7 to 9
    writer.AddFile(3, 0, 0, "two", ByteString(10, '2'));  // block 10
    ByteString image = writer.Build();
    // What other systems leave where no file is: old entries past the end
    // mark, old data in free blocks. It is not ours to tidy.
    for (std::size_t slot = 4; slot < 40; ++slot)
        image.replace(CatalogueEntryOffset(slot), 16, ByteString(16, static_cast<char>(slot)));
    const std::size_t lastBlock = FileOffsetOf(718);
    image.replace(lastBlock, 256, ByteString(256, 'J'));
    // Slot 3 follows the disk's entry and the two files, so it is the end entry before any edit.
    const std::size_t endEntry = CatalogueEntryOffset(3);

    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.sEdit);
        OpusDiskEditor disk(image);
        edit.apply(disk);
        const ByteString after = disk.Image();
        ASSERT_EQ(after.size(), image.size());
        EXPECT_EQ(after.substr(0, 256), image.substr(0, 256)); // the boot sector
        // Slot 4 takes the end entry when a file is added.
        EXPECT_EQ(after.substr(CatalogueEntryOffset(5), 35 * 16),
                  image.substr(CatalogueEntryOffset(5), 35 * 16));
        // Block 718 and every byte after it stay as they were.
        EXPECT_EQ(after.substr(lastBlock), image.substr(lastBlock));
        // The end entry keeps the disk's last block as it was written.
        const std::size_t end = std::string(edit.sEdit) == "delete" ? CatalogueEntryOffset(2)
                                : std::string(edit.sEdit) == "add"  ? CatalogueEntryOffset(4)
                                                                    : endEntry;
        // After a delete one file remains and the end entry is slot 2; after an add it is slot 4.
        // Its last-block word and end mark stay as first written.
        EXPECT_EQ(after.substr(end + 2, 4), image.substr(endEntry + 2, 4));
    }
    // Unedited, the editor gives back every byte it read.
    EXPECT_EQ(OpusDiskEditor(image).Image(), image);
}

// For 128- and 512-byte sectors every edit is refused when the editor is built; for 256 each edit
// must give the same bytes as on the writer's own image.
TEST(OpusDiskEditor, OnlyDisksOf256ByteSectorsAreEditedAndNeverPastTheImage) {
    // The same catalogue and file behind boot sectors stating sectors of
    // 128, 256 and 512 bytes, each image as long as its layout.
    OpusImageWriter writer("sizes");
    writer.AddFile(3, 32768, 0, "one", ByteString(3000, '1'));
    writer.AddFile(3, 32768, 0, "two", ByteString(100, '2'));
    const ByteString standard = writer.Build();
    for (const int lSectorBytes : {128, 256, 512}) {
        SCOPED_TRACE(lSectorBytes);
        // 40 cylinders, one side, 18 sectors: the image is 92160, 184320 or 368640 bytes.
        const DiskGeometry geometry{40, 1, 18, lSectorBytes};
        ByteString image(geometry.ImageBytes(), '\xE5');
        // The boot sector, catalogue and both files all lie in the first 16384 bytes, so they are
        // copied whole; everything after stays 0xE5.
        image.replace(0, 16384, standard.substr(0, 16384));
        image.replace(0, 5, BootSectorStart(geometry));
        for (const auto& edit : kEdits) {
            SCOPED_TRACE(edit.sEdit);
            if (lSectorBytes != 256) {
                try {
                    OpusDiskEditor disk(image);
                    edit.apply(disk);
                    ADD_FAILURE() << "edited";
                } catch (const AppError& e) {
                    EXPECT_EQ(e.Description(),
                              "The disk cannot be edited safely: its sectors are " +
                                  std::to_string(lSectorBytes) +
                                  " bytes, and only disks of 256-byte sectors are edited");
                }
                // A refused size has no image to compare, so the next edit is tried.
                continue;
            }
            OpusDiskEditor disk(image);
            edit.apply(disk);
            // The same edit on the disk as the writer made it gives the
            // same bytes.
            OpusDiskEditor same(standard);
            edit.apply(same);
            EXPECT_EQ(disk.Image(), same.Image());
        }
    }
}

} // namespace
} // namespace varnex
