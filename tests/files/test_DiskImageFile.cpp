// Disk image files: bounded reading, things that are no file named for what
// they are, the check of whether bytes look like an Opus disk, and the two
// on-disk layouts read from disks the Opus itself wrote.

#include "AppError.h"
#include "CatalogueEntry.h"
#include "DiskImage.h"
#include "FilesTestSupport.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"
#include "ScriptedSeams.h"
#include "ZXHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace varnex;
using namespace varnex::test;
namespace fs = std::filesystem;

namespace {

// Reads a file of the real-disk corpus; the tests below take an empty result to mean the corpus is
// absent, and skip.
std::string Corpus(const std::string& sName) {
    return ReadFile((fs::path(VARNEX_CORPUS_DIR) / sName).string());
}

} // namespace

// Each length is made by growing an empty file, so the large ones are sparse and take no disk
// room. The first case sits exactly at the limit and must read in full. The refusal for one byte
// more shows that the limit is 4,194,304 bytes.
TEST(ReadImageFile, AFileTooLargeToBeADiskIsRefusedUnread) {
    TempFolder dir;
    const struct {
        std::uintmax_t lLength;
        std::string sRefusal; // empty: read
    } cases[] = {
        {kMaxImageFileLength, ""},
        {kMaxImageFileLength + 1, "is 4,194,305 bytes: too large to be an Opus disk image."},
        {std::uintmax_t{5} << 20, "is 5,242,880 bytes: too large to be an Opus disk image."},
        // Sparse; reading it would take 2 GiB of memory.
        {std::uintmax_t{2} << 30, "is 2,147,483,648 bytes: too large to be an Opus disk image."},
    };
    LocalFileStore store;
    for (const auto& c : cases) {
        const std::string path = dir / ("image" + std::to_string(c.lLength) + ".opd");
        WriteFile(path, "");
        fs::resize_file(path, c.lLength);
        // An empty refusal marks the one length that must be read; its size is checked and the
        // refusal branch is passed over.
        if (c.sRefusal.empty()) {
            EXPECT_EQ(ReadImageFile(store, path).size(), c.lLength);
            continue;
        }
        // Reaching ADD_FAILURE means the oversize file was read instead of refused; the refusal's
        // text must carry the path in brackets ahead of the size.
        try {
            ReadImageFile(store, path);
            ADD_FAILURE() << c.lLength << " read";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Description(), "[" + path + "] " + c.sRefusal);
        }
    }
}

// The size question comes first for either answer. Yes goes on to the size check, which refuses
// the 5 MiB file, and No stops the load. So only the second message shown differs, while the image
// buffer keeps "old" and nothing reaches the log.
TEST(LoadImageFile, RefusesATooLargeFileAfterTheSizeQuestion) {
    TempFolder dir;
    const std::string path = dir / "big.opd";
    WriteFile(path, "");
    fs::resize_file(path, std::uintmax_t{5} << 20);
    for (const MessageButton answer : {MessageButton::Yes, MessageButton::No}) {
        RecordingLog log;
        ScriptedPrompt prompt;
        prompt.answers = {answer};
        ByteString image = "old";
        LocalFileStore store;
        const ImageLoadResult result =
            LoadImageFile(store, path, image, log, prompt, "Varnex v2.0.0");
        EXPECT_EQ(result.Outcome, answer == MessageButton::Yes ? ImageLoadOutcome::TooLarge
                                                               : ImageLoadOutcome::RefusedByUser);
        EXPECT_TRUE(result.SizeQuestionAsked);
        EXPECT_EQ(image, "old");
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[0].eStyle, MessageStyle::QuestionYesNo);
        EXPECT_EQ(prompt.shown[1].sText,
                  answer == MessageButton::Yes
                      ? "[" + path + "] is 5,242,880 bytes: too large to be an Opus disk image."
                      : std::string("File load ignored."));
        EXPECT_TRUE(log.entries.empty());
    }
}

// A folder, FIFO, socket or device path fails the load with error 75 in the log and no prompt, and
// the image buffer is left as it was.
TEST(LoadImageFile, NamesWhatIsNoFile) {
    TempFolder dir;
    for (const SpecialFile& special : MakeSpecialFiles(dir)) {
        RecordingLog log;
        ScriptedPrompt prompt;
        ByteString image = "old";
        LocalFileStore store;
        EXPECT_EQ(LoadImageFile(store, special.sPath, image, log, prompt, "Varnex v2.0.0").Outcome,
                  ImageLoadOutcome::Failed);
        ASSERT_EQ(log.entries.size(), 1u) << special.sPath;
        EXPECT_EQ(log.entries[0].sWhat, "Error 75 (Path/File access error: " + special.sPath +
                                            " is " + FileKindText(special.eKind) +
                                            ", not a regular file ) in LoadImageFile at line 1");
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_EQ(image, "old");
    }
}

// Each case changes one thing in a writer-made image. A copy cut right after catalogue entry 0
// still passes, so the check reads no further than that entry, and one byte less fails. The random
// bytes come from a fixed seed, so every run tests the same image.
TEST(LooksLikeOpusDisk, TellsDisksTheOpusWroteFromOtherBytes) {
    const ByteString made = OpusImageWriter("made").Build();
    ByteString noBoot = made;
    noBoot[0] = '\0';
    ByteString otherEntry = made;
    otherEntry[CatalogueEntryOffset(0) + 4] = '\x07';
    std::mt19937 gen(11);
    ByteString random(184320, '\0');
    for (char& c : random)
        c = static_cast<char>(gen() & 0xFF);
    const std::string readme = ReadFile(std::string(VARNEX_SOURCE_DIR) + "/README.md");
    const struct {
        const char* sWhat;
        ByteString image;
        bool bOpus;
    } cases[] = {
        {"laid out by the writer", made, true},
        {"the bundled demo disk", ReadFile(std::string(VARNEX_SOURCE_DIR) + "/samples/demo.opd"),
         true},
        {"cut after the disk's entry", made.substr(0, CatalogueEntryOffset(1)), true},
        {"cut inside the disk's entry", made.substr(0, CatalogueEntryOffset(1) - 1), false},
        {"no boot sector", noBoot, false},
        {"another disk entry", otherEntry, false},
        {"zero bytes", ByteString(184320, '\0'), false},
        {"random bytes", random, false},
        {"a text file", readme, false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeOpusDisk(c.image), c.bOpus) << c.sWhat;
}

// GTEST_SKIP inside the loop ends the test at the first corpus file that reads empty, so the names
// after it are not checked either.
TEST(LooksLikeOpusDisk, AcceptsRealDisks) {
    for (const char* name :
         {"rom_written_success.opd", "blank_40t_single_sided.opd", "blank_80t_double_sided.opd"}) {
        const ByteString image = Corpus(name);
        if (image.empty()) GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
        EXPECT_TRUE(LooksLikeOpusDisk(image)) << name;
    }
}

// The first three catalogue entries of a disk the Opus wrote are decoded and their words compared.
// Entry 1 describes the one file, and its Word1 of 7 is the value handed to FileOffsetOf to find
// its header.
TEST(OnDiskLayouts, ReadFromADiskTheOpusWrote) {
    const ByteString image = Corpus("rom_written_success.opd");
    if (image.empty()) GTEST_SKIP() << "no real disks in " << VARNEX_CORPUS_DIR;
    const OpusCatEntry disk = DecodeCatEntry(image, 0);
    const OpusCatEntry file = DecodeCatEntry(image, 1);
    const OpusCatEntry end = DecodeCatEntry(image, 2);
    EXPECT_EQ((std::vector<std::int32_t>{disk.Word0, disk.Word1, disk.Word2}),
              (std::vector<std::int32_t>{0x00FF, 0, 6}));
    EXPECT_EQ((std::vector<std::int32_t>{file.Word0, file.Word1, file.Word2}),
              (std::vector<std::int32_t>{0x2A, 7, 7}));
    EXPECT_EQ((std::vector<std::int32_t>{end.Word0, end.Word1, end.Word2}),
              (std::vector<std::int32_t>{0x00FF, 719, 0xFFFF}));
    EXPECT_EQ(file.RawName, "success   ");
    // One BASIC program of 36 bytes with autostart line 10 and no variables.
    const ZXHeader header = ReadZXHeader(image, FileOffsetOf(file.Word1));
    EXPECT_EQ(header.byType, 0);
    EXPECT_EQ(header.wLength, 36);
    EXPECT_EQ(header.wParam1, 10);
    EXPECT_EQ(header.wParam2, 36);
    // The writer lays out what the Opus wrote, byte for byte.
    EXPECT_EQ(EncodeCatEntry(0x2A, 7, 7, "success"), image.substr(CatalogueEntryOffset(1), 16));
    // FileOffsetOf(7) is the offset the header was read from, since the file's Word1 is 7, so the
    // re-encoded header must equal the very bytes it was decoded from.
    EXPECT_EQ(EncodeZXHeader(header), image.substr(FileOffsetOf(7), kZXHeaderSize));
}

// Five bytes stand for a header cut short: the type byte 3, then little-endian words 0x1B00 = 6912
// and 0x4000 = 16384, as the checks expect. The second parameter lies wholly past the end and
// reads as zero.
TEST(OnDiskLayouts, AHeaderCutByTheImageEndReadsAsZeros) {
    const ByteString image = ByteString("\x03\x00\x1B\x00\x40", 5);
    const ZXHeader header = ReadZXHeader(image, 0);
    EXPECT_EQ(header.byType, 3);
    EXPECT_EQ(header.wLength, 6912);
    EXPECT_EQ(header.wParam1, 16384);
    EXPECT_EQ(header.wParam2, 0);
    // The 17-byte tape header is the type, the name cut to ten characters, then six bytes of
    // words. So "twelve chars" loses its last two characters, and the missing parameter is written
    // as two zero bytes.
    EXPECT_EQ(EncodeZXTapeHeader(header, "twelve chars"),
              ByteString("\x03twelve cha\x00\x1B\x00\x40\x00\x00", 17));
}
