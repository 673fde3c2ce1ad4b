/*
 * Checks the tape-block builder byte for byte, and the BIN, SCR and TAP writers against a real
 * temporary folder. Each writer gets a WriterContext from Writers, which records log entries,
 * prompts shown and busy-state changes, so tests check what the user is told as well as what lands
 * on disk. A tape record becomes a header block and a data block, each led by a two-byte
 * little-endian length and ended by an XOR checksum. TAP saves append to what is there, while BIN
 * and SCR saves ask before replacing a file. Failing disks are simulated by pointing Writers at
 * another file store.
 */
#include "AppError.h"
#include "FileWriters.h"
#include "LocalFileStore.h"
#include "OutputTestSupport.h"
#include "PathSeparator.h"
#include "RecordingLog.h"
#include "TapeBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

using namespace varnex;
using namespace varnex::test;

namespace {

// Every prompt a writer shows is expected to carry this title.
const std::string kTitle = "Varnex v2.0.0";

// Bundles the recording seams for one test; files points at the real local disk unless a test
// swaps in another store, which it must do before calling Context.
struct Writers {
    RecordingLog log;
    RecordingBusy busy;
    ScriptedPrompt prompt;
    LocalFileStore disk;
    IFileStore* files = &disk;

    // Linking the prompt to busy lets each shown message record whether the busy state was on at
    // that moment (bBusyAtTheTime).
    WriterContext Context() {
        prompt.busy = &busy;
        return WriterContext{log, prompt, *files, &busy, kTitle};
    }
};

// Turns a list of ints into raw bytes, each cast to char, so values up to 255 land as single
// bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// Bytes follow (i*7+3) mod 256, giving 3, 10, 17, ..., so a shifted or dropped byte changes the
// comparison where a constant fill would not.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return s;
}

// XOR of every byte, as the tape checksum is computed; an empty string gives 0.
std::uint8_t Xor(const std::string& s) {
    std::uint8_t x = 0;
    for (char c : s)
        x ^= static_cast<std::uint8_t>(c);
    return x;
}

} // namespace

// Expected layout: bytes 0–1 hold 19, then flag 0, type 0, the 10-byte name, data length 100 and
// the two parameters 10 and 100, with the checksum at byte 20 covering bytes 2–19. The data block
// length is 102 (100 data bytes plus flag plus checksum), followed by flag 0xFF, the data at
// 24–123 and its checksum at 124, for a total of 21 + 104 = 125.
TEST(TapeBlocks, BasicProgramOfHundredBytesIsHeaderAndDataBlockByteForByte) {
    const std::string data = Pattern(100);
    const auto file = MakeRecord(0, "prog      ", data, 10, 100);
    const ByteString tap = BuildTapBlocks(file);
    ASSERT_EQ(tap.size(), 125u);

    const std::string header =
        Bytes({0x13, 0x00, 0x00, 0x00}) + "prog      " + Bytes({100, 0, 10, 0, 100, 0});
    EXPECT_EQ(tap.substr(0, 20), header);
    EXPECT_EQ(ByteAt(tap, 20), Xor(header.substr(2)));

    EXPECT_EQ(tap.substr(21, 3), Bytes({102, 0, 0xFF}));
    EXPECT_EQ(tap.substr(24, 100), data);
    EXPECT_EQ(ByteAt(tap, 124), Xor("\xFF" + data));
}

// The name holds bytes 0x7F and 0xA5, and the checksum must include them like any other byte. The
// header fields are type 3, length 6912 = 0x1B00, start 16384 = 0x4000 and parameter 0x8034, all
// little-endian, and the data block length is 6912 + 2 = 6914.
TEST(TapeBlocks, ScreenHeaderChecksumTakesEveryByteFromTheFlag) {
    const std::string name = Bytes({'s', 'c', 0x7F, 0xA5, 'n', ' ', ' ', ' ', ' ', ' '});
    const auto file = MakeRecord(3, name, std::string(6912, '\x55'), 16384, 0x8034);
    const ByteString tap = BuildTapBlocks(file);
    const std::uint8_t expected =
        Xor(Bytes({0x00, 0x03}) + name + Bytes({0x00, 0x1B, 0x00, 0x40, 0x34, 0x80}));
    EXPECT_EQ(ByteAt(tap, 20), expected);
    EXPECT_EQ(ReadLE16(tap, 21), 6914);
}

// With no data, the block holds only the flag and a checksum; XOR of the lone flag 0xFF is 0xFF.
TEST(TapeBlocks, ZeroLengthRecordHasATwoByteDataBlock) {
    const ByteString tap = BuildTapBlocks(MakeRecord(3, "empty     ", ""));
    ASSERT_EQ(tap.size(), 25u);
    EXPECT_EQ(tap.substr(21), Bytes({0x02, 0x00, 0xFF, 0xFF}));
}

TEST(TapeBlocks, FileCutShortByTheImageEndHeadsOnlyTheBytesItHolds) {
    // The catalogue's header promises 300 bytes but only 40 lie inside the
    // image: a header announcing 300 would not match the data block behind
    // it, and the tape would not load.
    auto file = MakeRecord(3, "cut       ", Pattern(40), 32768);
    // The promised length exceeds the 40 bytes held. The header's length field at byte 14 must
    // still read 40, and the data block 42.
    file.DataLength = 300;
    const ByteString tap = BuildTapBlocks(file);
    ASSERT_EQ(tap.size(), 21u + 44u);
    EXPECT_EQ(ReadLE16(tap, 14), 40);
    EXPECT_EQ(ReadLE16(tap, 21), 42);

    TempFolder dir;
    WriteFile(dir / "cut.tap", tap);
    // The written tape must load back as its two blocks.
    EXPECT_TAPE_READS_BACK(dir / "cut.tap", 2);
}

TEST(TapeBlocks, NameFieldIsAlwaysTenBytes) {
    // Records made elsewhere than from a catalogue entry may carry a name of
    // another length; the header must stay 19 bytes or the tape falls apart.
    const struct {
        std::string sRawName;
        std::string sField;
    } cases[] = {
        {"ab", "ab        "},
        {"", "          "},
        {"twelve chars", "twelve cha"},
    };
    // Short names are padded with spaces and long ones cut to 10. The header length stays 19 and
    // the total is 21 + 7 (length word, flag, 3 data bytes, checksum).
    for (const auto& c : cases) {
        const ByteString tap = BuildTapBlocks(MakeRecord(3, c.sRawName, "xyz", 32768));
        EXPECT_EQ(ReadLE16(tap, 0), 19) << c.sRawName;
        EXPECT_EQ(tap.substr(4, 10), c.sField) << c.sRawName;
        EXPECT_EQ(tap.size(), 21u + 7u) << c.sRawName;
    }
}

// 23755 = 0x5CCB splits into high 0x5C and low 0xCB. The largest data block carries 65533 bytes
// because flag plus checksum bring its length word to 65535; one more byte throws AppError.
TEST(TapeBlocks, SplitWordAndTheLargestDataBlock) {
    struct Case {
        int value, high, low;
    } cases[] = {{0, 0, 0}, {255, 0, 255}, {256, 1, 0}, {23755, 0x5C, 0xCB}, {65535, 255, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(SplitWord(c.value).byHigh, c.high) << c.value;
        EXPECT_EQ(SplitWord(c.value).byLow, c.low) << c.value;
    }
    const ByteString tap = BuildTapBlocks(MakeRecord(3, "big       ", Pattern(65533), 0));
    EXPECT_EQ(ReadLE16(tap, 21), 0xFFFF);
    EXPECT_THROW(BuildTapBlocks(MakeRecord(3, "big       ", Pattern(65534))), AppError);
}

// Each save appends two blocks, so the file is the two block pairs in order. Each save shows one
// message, the success one; the second appears after busy has ended, and busy goes on and off once
// per save.
TEST(SaveTAP, TwoSavesLeaveFourBlocksAndKeepWhatWasThere) {
    TempFolder dir;
    const std::string path = dir / "two.tap";
    const auto first = MakeRecord(0, "first     ", Pattern(100), 0x8000, 100);
    const auto second = MakeRecord(3, "second    ", Pattern(6912), 16384, 32768);
    Writers w;
    auto ctx = w.Context();
    EXPECT_EQ(SaveTAP(first, path, ctx), SaveResult::Saved);
    EXPECT_EQ(SaveTAP(second, path, ctx), SaveResult::Saved);

    EXPECT_EQ(ReadFile(path), BuildTapBlocks(first) + BuildTapBlocks(second));
    EXPECT_TAPE_READS_BACK(path, 4);
    EXPECT_TRUE(w.log.entries.empty());
    ASSERT_EQ(w.prompt.shown.size(), 2u);
    EXPECT_EQ(w.prompt.shown[1].sText, "File successfully saved as [" + path + "].");
    EXPECT_EQ(w.prompt.shown[1].eStyle, MessageStyle::InformationOK);
    EXPECT_EQ(w.prompt.shown[1].sTitle, kTitle);
    EXPECT_FALSE(w.prompt.shown[1].bBusyAtTheTime);
    EXPECT_EQ(w.busy.changes, (std::vector<bool>{true, false, true, false}));
}

TEST(SaveTAP, ZeroLengthRecordReadsBack) {
    TempFolder dir;
    const std::string path = dir / "zero.tap";
    Writers w;
    auto ctx = w.Context();
    EXPECT_EQ(SaveTAP(MakeRecord(3, "nothing   ", ""), path, ctx), SaveResult::Saved);
    EXPECT_EQ(ReadFile(path).size(), 25u);
    EXPECT_TAPE_READS_BACK(path, 2);
}

// Earlier content in the file is kept and no question is asked: the only prompt is the success
// message.
TEST(SaveTAP, AppendsBehindForeignContentWithoutAsking) {
    TempFolder dir;
    const std::string path = dir / "old.tap";
    const std::string before = BuildTapBlocks(MakeRecord(1, "numbers   ", Pattern(40), 0x8100));
    WriteFile(path, before);
    Writers w;
    auto ctx = w.Context();
    const auto file = MakeRecord(2, "chars     ", Pattern(33), 0xC100);
    EXPECT_EQ(SaveTAP(file, path, ctx), SaveResult::Saved);
    EXPECT_EQ(ReadFile(path), before + BuildTapBlocks(file));
    ASSERT_EQ(w.prompt.shown.size(), 1u);
    EXPECT_EQ(w.prompt.shown[0].eStyle, MessageStyle::InformationOK);
    EXPECT_TAPE_READS_BACK(path, 4);
}

// The length is checked before any write, so the old tape stays intact. The log text and the
// user's message differ in wording, and busy is off afterwards.
TEST(SaveTAP, TooLongForATapeBlockIsRefusedAndNothingWritten) {
    TempFolder dir;
    const std::string path = dir / "long.tap";
    const std::string before = BuildTapBlocks(MakeRecord(3, "kept      ", "abc"));
    WriteFile(path, before);
    Writers w;
    auto ctx = w.Context();
    EXPECT_EQ(SaveTAP(MakeRecord(3, "huge      ", Pattern(65534)), path, ctx), SaveResult::Failed);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(w.log.Texts(),
              (std::vector<std::string>{"Error 6 (File of 65534 bytes is too long for a tape block "
                                        "of at most 65533) happened in SaveTAP at line 2"}));
    ASSERT_EQ(w.prompt.shown.size(), 1u);
    EXPECT_EQ(w.prompt.shown[0].sText, "File [" + path +
                                           "] was not saved: it holds 65534 bytes, and a tape "
                                           "block takes 65533 at most.");
    EXPECT_EQ(w.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
    EXPECT_FALSE(w.busy.bBusy);
}

// The path runs through a plain file, so its folder cannot exist. Each writer logs error 76 under
// its own name with severity 1, shows the same generic message, and turns busy on then off.
TEST(Writers, UnreachablePathIsLoggedInEachWritersFormAndNeverReportedAsSaved) {
    TempFolder dir;
    WriteFile(dir / "plain", "x");
    const std::string path = JoinPath(dir / "plain", "out.bin");
    using Writer = SaveResult (*)(const OpusFileInfo&, const std::string&, WriterContext&);
    const struct {
        Writer writer;
        std::string sExpected;
    } cases[] = {
        {SaveBIN, "Error 76 (Path not found: " + path + ") happened in SaveBIN at line 3"},
        {SaveSCR, "Error 76 (Path not found: " + path + ") happened in SaveSCR at line 3"},
        {SaveTAP, "Error 76 (Path not found: " + path + ") happened in SaveTAP at line 3"},
    };
    for (const auto& c : cases) {
        Writers w;
        auto ctx = w.Context();
        EXPECT_EQ(c.writer(MakeRecord(3, "x         ", "abc"), path, ctx), SaveResult::Failed);
        EXPECT_EQ(w.log.Texts(), std::vector<std::string>{c.sExpected});
        EXPECT_EQ(w.log.entries.at(0).eSeverity, 1);
        ASSERT_EQ(w.prompt.shown.size(), 1u);
        EXPECT_EQ(w.prompt.shown[0].sText,
                  "Could not save the file. Please check the program's log.");
        EXPECT_EQ(w.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
        EXPECT_EQ(w.busy.changes, (std::vector<bool>{true, false}));
    }
}

// A new file is written with no question. A second save answered No returns Declined and leaves
// the bytes alone. Answering Yes replaces them (two prompts: the question, then success). Only
// code.bin remains, so no side file is left behind.
TEST(SaveBIN, WritesExactlyTheDataAndAsksBeforeReplacing) {
    TempFolder dir;
    const std::string path = dir / "code.bin";
    const auto file = MakeRecord(3, "code      ", Pattern(300), 32768);
    {
        Writers w;
        auto ctx = w.Context();
        EXPECT_EQ(SaveBIN(file, path, ctx), SaveResult::Saved);
        EXPECT_EQ(ReadFile(path), file.Data);
        ASSERT_EQ(w.prompt.shown.size(), 1u); // no question for a new file
        EXPECT_EQ(w.prompt.shown[0].sText, "File successfully saved as [" + path + "].");
    }
    const auto other = MakeRecord(3, "other     ", "new bytes");
    {
        Writers w;
        w.prompt.answers = {MessageButton::No};
        auto ctx = w.Context();
        EXPECT_EQ(SaveBIN(other, path, ctx), SaveResult::Declined);
        EXPECT_EQ(ReadFile(path), file.Data);
        ASSERT_EQ(w.prompt.shown.size(), 1u);
        EXPECT_EQ(w.prompt.shown[0].sText, "File [" + path + "] already exist, overwrite?");
        EXPECT_EQ(w.prompt.shown[0].eStyle, MessageStyle::QuestionYesNo);
        EXPECT_EQ(w.prompt.shown[0].sTitle, kTitle);
        EXPECT_EQ(w.busy.changes, (std::vector<bool>{true, false}));
    }
    {
        Writers w;
        w.prompt.answers = {MessageButton::Yes};
        auto ctx = w.Context();
        EXPECT_EQ(SaveSCR(other, path, ctx), SaveResult::Saved);
        EXPECT_EQ(ReadFile(path), "new bytes");
        EXPECT_EQ(w.prompt.shown.size(), 2u);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"code.bin"});
}

TEST(SaveBIN, ZeroLengthRecordGivesAnEmptyFile) {
    TempFolder dir;
    Writers w;
    auto ctx = w.Context();
    EXPECT_EQ(SaveBIN(MakeRecord(3, "e         ", ""), dir / "e.bin", ctx), SaveResult::Saved);
    EXPECT_TRUE(std::filesystem::exists(dir / "e.bin"));
    EXPECT_EQ(std::filesystem::file_size(dir / "e.bin"), 0u);
}

namespace {
// A disk that fills up halfway through any write.
struct FullHalfway : LocalFileStore {
protected:
    // Writes half the bytes, then reports failure with errno set to ENOSPC, so the writers see a
    // disk that fills partway through a write.
    bool WriteAll(NativeFile file, std::string_view sBytes) override {
        LocalFileStore::WriteAll(file, sBytes.substr(0, sBytes.size() / 2));
        errno = ENOSPC;
        return false;
    }
};
} // namespace

// The Yes answers the SCR overwrite question; the TAP saves ask nothing. Every failed save must
// leave the earlier file byte-identical, create no new file, and log error 61 naming the path.
TEST(Writers, AWriteFailingMidwayLeavesThePreviousFileAsItWas) {
    TempFolder dir;
    const std::string bin = dir / "keep.scr";
    const std::string tap = dir / "keep.tap";
    const std::string oldTape = BuildTapBlocks(MakeRecord(3, "old       ", Pattern(50)));
    WriteFile(bin, "previous screen");
    WriteFile(tap, oldTape);

    FullHalfway full;
    Writers w;
    w.files = &full;
    w.prompt.answers = {MessageButton::Yes};
    auto ctx = w.Context();
    const auto file = MakeRecord(3, "screen    ", Pattern(6912), 16384);
    EXPECT_EQ(SaveSCR(file, bin, ctx), SaveResult::Failed);
    EXPECT_EQ(SaveTAP(file, tap, ctx), SaveResult::Failed);
    EXPECT_EQ(SaveTAP(file, dir / "new.tap", ctx), SaveResult::Failed);

    EXPECT_EQ(ReadFile(bin), "previous screen");
    EXPECT_EQ(ReadFile(tap), oldTape);
    EXPECT_TAPE_READS_BACK(tap, 2);
    auto names = dir.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"keep.scr", "keep.tap"}));
    EXPECT_EQ(w.log.Texts(), (std::vector<std::string>{
                                 "Error 61 (No space left on the computer's disk: " + bin +
                                     ") happened in SaveSCR at line 3",
                                 "Error 61 (No space left on the computer's disk: " + tap +
                                     ") happened in SaveTAP at line 3",
                                 "Error 61 (No space left on the computer's disk: " +
                                     (dir / "new.tap") + ") happened in SaveTAP at line 3"}));
    // No shown message may claim success.
    for (const auto& shown : w.prompt.shown)
        EXPECT_EQ(shown.sText.find("successfully"), std::string::npos) << shown.sText;
}

// Even with Yes answered, a folder at the target path makes the save fail and is left untouched
// with its contents. The one log entry names SaveBIN.
TEST(SaveBIN, AFolderOfThatNameIsNotReplaced) {
    TempFolder dir;
    const std::string path = dir / "folder.bin";
    std::filesystem::create_directory(path);
    WriteFile(path + "/inside", "kept");
    Writers w;
    w.prompt.answers = {MessageButton::Yes};
    auto ctx = w.Context();
    EXPECT_EQ(SaveBIN(MakeRecord(3, "x         ", "abc"), path, ctx), SaveResult::Failed);
    EXPECT_EQ(ReadFile(path + "/inside"), "kept");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder.bin"});
    ASSERT_EQ(w.log.entries.size(), 1u);
    EXPECT_NE(w.log.entries[0].sWhat.find(") happened in SaveBIN at line 3"), std::string::npos);
}

// Saving through a symbolic link must write the linked file, keep the link a link, and keep the
// owner-only read/write mode.
TEST(SaveBIN, AReplacedFileKeepsItsPermissionsAndItsLink) {
#ifdef _WIN32
    GTEST_SKIP() << "a symbolic link needs a privilege on Windows (and Wine makes none), "
                    "and its permissions are no POSIX mode bits";
#endif
    TempFolder dir;
    namespace fs = std::filesystem;
    const std::string real = dir / "real.bin";
    const std::string link = dir / "link.bin";
    WriteFile(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);

    Writers w;
    w.prompt.answers = {MessageButton::Yes, MessageButton::OK, MessageButton::Yes};
    auto ctx = w.Context();
    EXPECT_EQ(SaveBIN(MakeRecord(3, "x         ", "new"), link, ctx), SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    auto names = dir.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"link.bin", "real.bin"}));
}
