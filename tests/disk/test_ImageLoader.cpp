/*
 * Loads disk image files from a temporary folder through LoadImageFile, with a local file store, a
 * recording log and a prompt that answers from a list each test sets. A length that fits a known
 * layout loads at once and logs the catalogue dump at severity 4. Any other length first asks a
 * yes/no question, and No leaves the caller's image as it was and logs nothing. A file that cannot
 * be opened returns its error, logs one severity-1 line and also leaves the image alone.
 * BuildCatalogueDump is checked as the hex-and-text listing of the catalogue sectors that the log
 * receives.
 */
#include "CatalogueEntry.h"
#include "DiskTestSupport.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace varnex {
namespace {

using test::RecordingLog;
using test::ScriptedPrompt;
using test::TempFolder;

// The title each prompt must carry; it is passed to LoadImageFile and checked against every
// message shown.
const std::string kTitle = "Varnex v2.0.0";
const std::string kQuestion = "This seems not to be a real OPUS Discovery disk image file.\r\n"
                              "Should the file be loaded anyway?";

// Makes a fresh LocalFileStore on each call, so every load reads the real file system under the
// test's temporary folder.
ImageLoadResult LoadLocal(const std::string& sPath, ByteString& image, RecordingLog& log,
                          ScriptedPrompt& prompt) {
    LocalFileStore files;
    return LoadImageFile(files, sPath, image, log, prompt, kTitle);
}

// Splits on CRLF with no empty line after a final CRLF, because the loop stops once start reaches
// the end: "a\r\nb\r\n" gives "a" and "b". Text with no CRLF gives one line, and empty text gives
// none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

// A standard image is accepted with no question, replaces the caller's bytes, reports no flux
// container and the single-sided 40-cylinder layout, and logs exactly one entry, which is the
// catalogue dump.
TEST(LoadImageFile, AStandardImageLoadsWithoutAQuestion) {
    TempFolder dir;
    const ByteString bytes = OpusImageWriter("std").Build();
    const std::string path = dir.Write("std.opd", bytes);
    RecordingLog log;
    ScriptedPrompt prompt;
    ByteString image = "old";
    const ImageLoadResult result = LoadLocal(path, image, log, prompt);
    ASSERT_EQ(result.Outcome, ImageLoadOutcome::Loaded);
    EXPECT_FALSE(result.SizeQuestionAsked);
    EXPECT_FALSE(result.Error);
    EXPECT_EQ(result.Details.Flux, FluxContainer::None);
    EXPECT_EQ(result.Details.Map.Geometry, kSingleSided40);
    EXPECT_EQ(image, bytes);
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].eSeverity, 4);
    EXPECT_FALSE(log.entries[0].bLogAnyway);
    EXPECT_EQ(log.entries[0].sWhat, BuildCatalogueDump(path, bytes));
}

// Each length fits a layout: 184320 is 40 x 18 x 256 on one side, 368640 two such sides, 737280
// two sides of 80 cylinders. The 42-cylinder image's length is explained only by its own boot
// sector.
TEST(LoadImageFile, OnlyALengthNoLayoutExplainsAsks) {
    TempFolder dir;
    ByteString statesItsLength = OpusImageWriter("odd", DiskGeometry{42, 1, 18, 256}).Build();
    const struct {
        const char* sName;
        ByteString bytes;
    } explained[] = {
        {"one side", ByteString(184320, '\x42')},
        {"two sides of 40 as the reader writes", ByteString(368640, '\x42')},
        {"two sides of 80", ByteString(737280, '\x42')},
        {"42 cylinders stated by the boot sector", statesItsLength},
    };
    for (const auto& c : explained) {
        SCOPED_TRACE(c.sName);
        RecordingLog log;
        ScriptedPrompt prompt;
        ByteString image;
        // Every case writes to the same x.opd, so each round replaces the bytes the previous one
        // left there.
        const ImageLoadResult result = LoadLocal(dir.Write("x.opd", c.bytes), image, log, prompt);
        ASSERT_TRUE(result.Loaded());
        EXPECT_FALSE(result.SizeQuestionAsked);
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_EQ(image, c.bytes);
    }
}

// 200000 bytes is not a whole number of 256-byte sectors, so no layout fits and the question comes
// before anything is read into the image.
TEST(LoadImageFile, AnotherSizeAsksFirst) {
    TempFolder dir;
    const ByteString doubleSided(200000, '\x42');
    const std::string path = dir.Write("odd.opd", doubleSided);

    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        RecordingLog log;
        ScriptedPrompt prompt;
        // The prompt gives these replies in order, one per question shown.
        prompt.answers = {yes ? MessageButton::Yes : MessageButton::No};
        ByteString image = "old";
        const ImageLoadResult result = LoadLocal(path, image, log, prompt);
        EXPECT_EQ(result.Outcome, yes ? ImageLoadOutcome::Loaded : ImageLoadOutcome::RefusedByUser);
        EXPECT_TRUE(result.SizeQuestionAsked);
        EXPECT_FALSE(result.Error);
        ASSERT_GE(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].sText, kQuestion);
        EXPECT_EQ(prompt.shown[0].eStyle, MessageStyle::QuestionYesNo);
        EXPECT_EQ(prompt.shown[0].sTitle, kTitle);
        if (yes) {
            EXPECT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(image, doubleSided);
        } else {
            // After No, a second, informational message confirms the refusal; the image keeps
            // "old" and the log stays empty.
            ASSERT_EQ(prompt.shown.size(), 2u);
            EXPECT_EQ(prompt.shown[1].sText, "File load ignored.");
            EXPECT_EQ(prompt.shown[1].eStyle, MessageStyle::InformationOK);
            EXPECT_EQ(prompt.shown[1].sTitle, kTitle);
            EXPECT_EQ(image, "old");
            EXPECT_TRUE(log.entries.empty());
        }
    }
}

// The error that failed the load comes back with the result and is logged.
void ExpectFailed(const std::string& sPath, long lNumber, const std::string& sLine) {
    // Every failure must give the Failed outcome, no question, no prompt and an unchanged image,
    // with one severity-1 log line.
    SCOPED_TRACE(sPath);
    RecordingLog log;
    ScriptedPrompt prompt;
    ByteString image = "old";
    const ImageLoadResult result = LoadLocal(sPath, image, log, prompt);
    EXPECT_EQ(result.Outcome, ImageLoadOutcome::Failed);
    ASSERT_TRUE(result.Error);
    EXPECT_EQ(result.Error->Number(), lNumber);
    // The logged line wraps the description as "(description )", so finding it there ties the log
    // line to the error the result returns.
    EXPECT_NE(sLine.find("(" + result.Error->Description() + " )"), std::string::npos);
    EXPECT_FALSE(result.SizeQuestionAsked);
    EXPECT_EQ(image, "old");
    EXPECT_TRUE(prompt.shown.empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sWhat, sLine);
    EXPECT_EQ(log.entries[0].eSeverity, 1);
    EXPECT_FALSE(log.entries[0].bLogAnyway);
}

// A path that does not exist fails with 53; the folder itself, named with an empty last part,
// fails with 75.
TEST(LoadImageFile, AMissingFileOrAFolderLeavesTheImageAlone) {
    TempFolder dir;
    ExpectFailed((dir / "missing.opd"), 53,
                 "Error 53 (File not found: " + (dir / "missing.opd") +
                     " ) in LoadImageFile at line 1");
    ExpectFailed((dir / ""), 75,
                 "Error 75 (Path/File access error: " + (dir / "") +
                     " is a directory, not a regular file ) in LoadImageFile at line 1");
}

TEST(LoadImageFile, AFileWithoutReadPermissionLeavesTheImageAlone) {
    TempFolder dir;
    const std::string locked = dir.Write("locked.opd", ByteString(184320, '\0'));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // If the file still opens with every permission removed, the process can read any file and the
    // refusal cannot be shown, so the test is skipped.
    if (std::ifstream(locked).is_open()) GTEST_SKIP() << "running with rights that read any file";
    ExpectFailed(locked, 70,
                 "Error 70 (Permission denied: " + locked + " ) in LoadImageFile at line 3");
}

// Entry 5 is overwritten with control, high and printable bytes to check the text column: bytes
// from 0x20 to 0x80 appear as themselves and all others as dots.
TEST(BuildCatalogueDump, ShowsEachEntryAsOneLine) {
    ByteString image = OpusImageWriter("SpeccyPL").Build();
    const std::string entry("\x80\x7F\x81\x1F\x20\x41\x7E\xFF\x00\x0D\xA9\x61\x7A\x30\x39\x2E", 16);
    image.replace(CatalogueEntryOffset(5), 16, entry);

    const auto lines = Lines(BuildCatalogueDump("/disks/a.opd", image));
    // 113 lines: one heading and 112 rows of 16 bytes, covering the seven catalogue sectors from
    // offset 0x0100 to 0x07F0.
    ASSERT_EQ(lines.size(), 113u);
#ifdef _WIN32
    EXPECT_EQ(lines[0], "Disk Image [\\disks\\a.opd] catalog:")
        << "the log names a path with the platform's separator";
#else
    EXPECT_EQ(lines[0], "Disk Image [/disks/a.opd] catalog:");
#endif
    // The first row is the disk's own entry: 0x00FF, block 0 and catalogue end block 6, then the
    // label padded with spaces.
    EXPECT_EQ(lines[1], "\t0100: FF 00 00 00 06 00 53 70 65 63 63 79 50 4C 20 20 ......SpeccyPL  ");
    // Entry 5 starts at 256 + 5 x 16 = 0x150, so it fills the sixth row.
    EXPECT_EQ(lines[6], "\t0150: 80 7F 81 1F 20 41 7E FF 00 0D A9 61 7A 30 39 2E "
                        "\x80\x7F.. A~....az09.");
    EXPECT_EQ(lines[7], "\t0160: E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 ................");
    EXPECT_EQ(lines[112].substr(0, 7), "\t07F0: ");
    const std::string dump = BuildCatalogueDump("x", image);
    // The dump ends with a CRLF after its last row.
    EXPECT_EQ(dump.substr(dump.size() - 2), "\r\n");
}

// A 300-byte image holds 44 catalogue bytes: rows 0x100 and 0x110 in full and 12 bytes of row
// 0x120, whose absent bytes print as "--" in hex and as spaces in text. With 256 bytes or none,
// only the heading is left.
TEST(BuildCatalogueDump, StopsAtTheEndOfAShortImage) {
    const ByteString image = OpusImageWriter("short").Build().substr(0, 300);
    const auto lines = Lines(BuildCatalogueDump("s", image));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "\t0120: E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 E5 -- -- -- -- "
                        "............    ");
    EXPECT_EQ(Lines(BuildCatalogueDump("s", image.substr(0, 256))).size(), 1u);
    EXPECT_EQ(Lines(BuildCatalogueDump("s", "")).size(), 1u);
}

// Two bytes fit no layout, so the load asks first; after Yes the log holds only the heading, since
// no catalogue byte exists.
TEST(LoadImageFile, AShortFileLoadsAfterYes) {
    TempFolder dir;
    const ByteString tiny = "\x18\x05";
    const std::string path = dir.Write("tiny.opd", tiny);
    RecordingLog log;
    ScriptedPrompt prompt;
    prompt.answers = {MessageButton::Yes};
    ByteString image;
    const ImageLoadResult result = LoadLocal(path, image, log, prompt);
    ASSERT_TRUE(result.Loaded());
    EXPECT_TRUE(result.SizeQuestionAsked);
    EXPECT_EQ(image, tiny);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sWhat, "Disk Image [" + path + "] catalog:\r\n");
}

} // namespace
} // namespace varnex
