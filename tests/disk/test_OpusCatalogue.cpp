#include "DiskTestSupport.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"
#include "ZXText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnex {
namespace {

using test::PokeLE16;

ByteString ThreeFileImage() {
    OpusImageWriter writer("three");
    writer.AddFile(0, 10, 5, "prog", ByteString("\x00\x0A\x01\x00\x0D", 5));
    writer.AddFile(3, 16384, 0, "scr", ByteString(6912, '\x55'));
    writer.AddFile(2, 0xC100, 0, "chars", "");
    return writer.Build();
}

TEST(GetDiskFiles, OneRecordPerEntryBeforeTheEndMark) {
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(ThreeFileImage(), files, log));
    ASSERT_EQ(files.size(), 4u);

    EXPECT_EQ(files[0].EntryKind, 0);
    EXPECT_EQ(files[0].Entry.Word0, 0x00FF);
    EXPECT_EQ(files[0].Entry.Word2, 6);
    // The disk's own entry reads its "header" from the catalogue itself and
    // keeps no data.
    EXPECT_EQ(files[0].FileType, 0xFF);
    EXPECT_TRUE(files[0].Data.empty());

    EXPECT_EQ(files[1].EntryKind, 1);
    EXPECT_EQ(files[1].Entry.RawName, "prog      ");
    EXPECT_EQ(files[1].DataLength, 5);
    EXPECT_EQ(files[1].Data, ByteString("\x00\x0A\x01\x00\x0D", 5));
    EXPECT_EQ(files[2].FileType, 3);
    EXPECT_EQ(files[2].Data.size(), 6912u);
    EXPECT_EQ(files[3].Param1, 0xC100);
    EXPECT_TRUE(files[3].Data.empty());
    EXPECT_TRUE(log.entries.empty());
}

TEST(GetDiskFiles, NamesAreExpanded) {
    OpusImageWriter writer(ByteString("\x7F"
                                      "disk",
                                      5));
    writer.AddFile(3, 0, 0,
                   ByteString("a\x10\x02"
                              "b\xF5\x90",
                              6),
                   "x");
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(writer.Build(), files, log));
    EXPECT_EQ(files[0].Entry.Name, "\xA9"
                                   "disk     ");
    EXPECT_EQ(files[1].Entry.Name, "a{INK 2}b PRINT {UDG A}    ");
}

TEST(GetDiskFiles, EndMarkFirstLeavesTheRecordsAlone) {
    ByteString image = ThreeFileImage();
    PokeLE16(image, CatalogueEntryOffset(0) + 4, 0xFFFF);
    test::RecordingLog log;
    std::vector<OpusFileInfo> files(2);
    files[1].Entry.Name = "kept";
    EXPECT_FALSE(GetDiskFiles(image, files, log));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].Entry.Name, "kept");

    // Too short to hold even the first entry: the same.
    for (std::size_t size : {0, 100, 256, 271}) {
        EXPECT_FALSE(GetDiskFiles(ThreeFileImage().substr(0, size), files, log)) << size;
        EXPECT_EQ(files.size(), 2u);
    }
}

TEST(GetDiskFiles, ASmallerImageLeavesNothingOfALargerOne) {
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(ThreeFileImage(), files, log));
    OpusImageWriter small("small");
    small.AddFile(0, 0, 0, "only", "\x0D");
    ASSERT_TRUE(GetDiskFiles(small.Build(), files, log));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].Entry.RawName, "only      ");
}

// Damaged images: the scan ends at the end mark, the end of the catalogue
// area or the end of the image, and records keep what lies inside.
TEST(GetDiskFiles, ATruncatedImageKeepsWhatLiesInside) {
    const ByteString whole = ThreeFileImage(); // the SCREEN$ starts at 9 * 256
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;

    // Cut inside the SCREEN$'s data: 100 of its bytes remain.
    ASSERT_TRUE(GetDiskFiles(whole.substr(0, 9 * 256 + 7 + 100), files, log));
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[2].DataLength, 6912);
    EXPECT_EQ(files[2].Data, ByteString(100, '\x55'));
    EXPECT_EQ(files[3].FileType, 0); // its header lies wholly outside
    EXPECT_EQ(files[3].DataLength, 0);

    // Cut inside the SCREEN$'s header: type and the low byte of its length
    // remain.
    ASSERT_TRUE(GetDiskFiles(whole.substr(0, 9 * 256 + 2), files, log));
    EXPECT_EQ(files[2].FileType, 3);
    EXPECT_EQ(files[2].DataLength, 0x00);
    EXPECT_TRUE(files[2].Data.empty());

    // Cut inside the catalogue: only whole entries are read.
    ASSERT_TRUE(GetDiskFiles(whole.substr(0, CatalogueEntryOffset(2) + 10), files, log));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].Entry.RawName, "prog      ");
    EXPECT_TRUE(files[1].Data.empty());
    EXPECT_EQ(files[1].DataLength, 0);
    EXPECT_TRUE(log.entries.empty());
}

TEST(GetDiskFiles, WildFieldsNeverReachOutside) {
    ByteString image = ThreeFileImage();
    PokeLE16(image, CatalogueEntryOffset(1) + 2, 0xFFFE); // header far past the end
    PokeLE16(image, CatalogueEntryOffset(2) + 2, 718);    // header in the last block, length wild
    image[719 * 256] = 3;
    PokeLE16(image, 719 * 256 + 1, 0xFFFF);
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(image, files, log));
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[1].DataLength, 0);
    EXPECT_TRUE(files[1].Data.empty());
    EXPECT_EQ(files[2].DataLength, 0xFFFF);
    EXPECT_EQ(files[2].Data.size(), 256u - 7u);
}

// A header that states more than the file's blocks hold (a damaged length)
// gives what the blocks hold and a note naming the file, never the bytes of
// the file after it.
TEST(ReadDiskCatalogue, AHeaderLongerThanItsBlocksGivesWhatTheBlocksHold) {
    OpusImageWriter writer("long");
    writer.AddFile(3, 32768, 0, "four", ByteString(900, '\x11')); // 907 bytes: 4 blocks
    writer.AddFile(3, 32768, 0, "next", ByteString(300, '\x22'));
    ByteString image = writer.Build();
    const OpusCatEntry entry = DecodeCatEntry(image, 1);
    ASSERT_EQ(entry.Word2 - entry.Word1, 3);
    PokeLE16(image, FileOffsetOf(entry.Word1) + 1, 0xFFFF);
    test::RecordingLog log;
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, log);
    ASSERT_TRUE(catalogue);
    const OpusFileInfo& file = catalogue->Files.at(1);
    EXPECT_EQ(file.DataLength, 0xFFFF);
    ASSERT_EQ(file.Data.size(), 4u * 256u - 7u);
    EXPECT_EQ(file.Data.substr(0, 900), ByteString(900, '\x11'));
    EXPECT_EQ(file.Data.find('\x22'), ByteString::npos);
    ASSERT_EQ(catalogue->Notes.size(), 1u);
    EXPECT_EQ(catalogue->Notes[0].Kind, DecodeNoteKind::FileLongerThanBlocks);
    EXPECT_EQ(DecodeNoteText(catalogue->Notes[0]),
              "file 1 [four] has a header claiming 65,535 bytes, more than its 4 blocks hold; "
              "only the bytes of its blocks are shown");
    // The file after it is whole and unremarked.
    EXPECT_EQ(catalogue->Files.at(2).Data, ByteString(300, '\x22'));
}

TEST(GetDiskFiles, WithoutAnEndMarkTheCatalogueAreaEndsTheScan) {
    ByteString image(184320, '\0'); // every Word2 is 0, no end mark at all
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(image, files, log));
    EXPECT_EQ(files.size(), 112u);

    // A short image without an end mark: the image's end comes first.
    ASSERT_TRUE(GetDiskFiles(image.substr(0, 1000), files, log));
    EXPECT_EQ(files.size(), (1000u - 256u) / 16u);
}

std::filesystem::path Corpus(const char* name) {
    return std::filesystem::path(VARNEX_CORPUS_DIR) / name;
}

#define REQUIRE_CORPUS(path)                                                                       \
    if (!std::filesystem::exists(path))                                                            \
    GTEST_SKIP() << "real Opus disk not found: " << (path).string()

TEST(GetDiskFiles, RealDiskWrittenByTheOpusRom) {
    const auto path = Corpus("rom_written_success.opd");
    REQUIRE_CORPUS(path);
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(test::ReadFile(path.string()), files, log));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].Entry.Name, "success   ");
    const OpusFileInfo& prog = files[1];
    EXPECT_EQ(prog.Entry.Name, "success   ");
    EXPECT_EQ(prog.Entry.Word0, 0x2A);
    EXPECT_EQ(prog.Entry.Word1, 7);
    EXPECT_EQ(prog.Entry.Word2, 7);
    EXPECT_EQ(prog.FileType, 0);
    EXPECT_EQ(prog.DataLength, 36);
    EXPECT_EQ(prog.Param1, 10);
    EXPECT_EQ(prog.Param2, 36);
    ASSERT_EQ(prog.Data.size(), 36u);
    EXPECT_EQ(ReadBE16(prog.Data, 0), 10);
    EXPECT_EQ(ExpandZXString(prog.Data.substr(4), true),
              " PRINT \"Congraturation! You sucsess!\"{ENTER}");
}

TEST(GetDiskFiles, RealBlankDisks) {
    for (const char* name : {"blank_40t_single_sided.opd", "blank_80t_double_sided.opd"}) {
        const auto path = Corpus(name);
        REQUIRE_CORPUS(path);
        const ByteString image = test::ReadFile(path.string());
        test::RecordingLog log;
        std::vector<OpusFileInfo> files;
        ASSERT_TRUE(GetDiskFiles(image, files, log)) << name;
        ASSERT_EQ(files.size(), 1u) << name;
        EXPECT_EQ(files[0].Entry.Name, "SpeccyPL  ");
        EXPECT_EQ(files[0].Entry.Word2, 6);
    }
}

} // namespace
} // namespace varnex
