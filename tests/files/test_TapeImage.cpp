// Tapes as a whole: a file that is not a sound tape is refused unchanged and
// said where it breaks; blocks are added as one transaction that a second
// writer waits for.

#include "FileWriters.h"
#include "FilesTestSupport.h"
#include "LocalFileStore.h"
#include "OutputTestSupport.h"
#include "RecordingLog.h"
#include "TapeBlocks.h"
#include "TapeImage.h"

#include <gtest/gtest.h>

#include <random>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace varnex;
using namespace varnex::test;

namespace {

// Header and data blocks for one record of lLength fill bytes. The header pair takes 21 bytes and
// the data block adds four bytes to its data, so 674 data bytes give 21 + 678 = 699.
ByteString Blocks(const std::string& sName, std::size_t lLength, char fill = 'd') {
    return BuildTapBlocks(MakeRecord(3, sName, std::string(lLength, fill), 32768));
}

// A fixed seed gives the same bytes on every run.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

} // namespace

TEST(FindTapeFault, SaysWhereATapeBreaks) {
    // 21 + 678 bytes of sound blocks, then a header that claims more than
    // the file holds: the fault reported to users as the example.
    const ByteString sound = Blocks("first     ", 674);
    ASSERT_EQ(sound.size(), 699u);
    ByteString badChecksum = sound;
    badChecksum[30] ^= 0x01;
    const struct {
        const char* sWhat;
        ByteString tape;
        std::string sFault;
    } cases[] = {
        {"empty file", "", ""},
        {"sound blocks", sound + Blocks("second    ", 0), ""},
        {"cut inside a block", sound + "\x32\x33" + std::string(498, 'x'),
         "the block at offset 699 claims 13,106 bytes but 498 remain"},
        {"cut inside a length", sound + "\x13",
         "the file ends inside the length of the block at "
         "offset 699"},
        {"cut one byte short", (sound + sound).substr(0, 1397),
         "the block at offset 720 claims 676 bytes but 675 remain"},
        {"a block of nothing", sound + ByteString("\x00\x00", 2),
         "the block at offset 699 claims 0 bytes, too few for a flag and a checksum"},
        {"a block of a flag alone", ByteString("\x01\x00\xFF", 3),
         "the block at offset 0 claims 1 byte, too few for a flag and a checksum"},
        {"a wrong checksum", badChecksum, "the block at offset 21 fails its checksum"},
        {"a text file", "10 PRINT \"HELLO\"\r\n20 GOTO 10\r\n",
         "the block at offset 0 claims 12,337 bytes but 28 remain"},
        {"random bytes", RandomBytes(500, 7), "the block at offset 0 claims"},
    };
    for (const auto& c : cases) {
        // Lengths are little-endian: "\x32\x33" claims 0x3332 = 13,106, and a text file starting
        // "10" claims 0x3031 = 12,337. Cut at 1397, the second copy's data block starts at 720 and
        // has 1397 - 722 = 675 bytes after its length, one short of 676.
        const std::string fault = FindTapeFault(c.tape);
        // For random bytes only the start of the message is fixed, since the claimed length
        // depends on the bytes drawn.
        if (std::string(c.sWhat) == "random bytes")
            EXPECT_EQ(fault.rfind(c.sFault, 0), 0u) << fault;
        else
            EXPECT_EQ(fault, c.sFault) << c.sWhat;
    }
}

// The tape breaks at offset 699 as in the cases above. The append is refused before anything is
// written, so the file keeps its bytes and no side file remains.
TEST(AppendToTape, AFileThatIsNoSoundTapeIsRefusedUnchanged) {
    TempFolder dir;
    const std::string tape = dir / "broken.tap";
    const ByteString broken = Blocks("kept      ", 674) + "\x32\x33" + std::string(498, 'x');
    WriteFile(tape, broken);
    LocalFileStore store;
    try {
        AppendToTape(store, tape, Blocks("new       ", 10));
        ADD_FAILURE() << "appended";
    } catch (const InvalidTape& e) {
        EXPECT_EQ(e.Description(), "[" + tape +
                                       "] is not a valid tape image: the block at offset 699 "
                                       "claims 13,106 bytes but 498 remain. Nothing was added.");
    }
    EXPECT_EQ(ReadFile(tape), broken);
    EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"broken.tap"});
}

// The text "not a tape at all" claims 0x6F6E = 28,526 bytes with 17 - 2 = 15 left. With either
// value of the last WriterContext field, the same message must show once in an exclamation box and
// be logged once, and the file must stay as it was.
TEST(SaveTAP, ShowsWhereTheTapeBreaksAndSavesNothing) {
    TempFolder dir;
    const std::string tape = dir / "text.tap";
    WriteFile(tape, "not a tape at all");
    RecordingLog log;
    ScriptedPrompt prompt;
    LocalFileStore store;
    for (const bool bSayWhy : {false, true}) {
        prompt.shown.clear();
        log.entries.clear();
        WriterContext ctx{log, prompt, store, nullptr, "Varnex v2.0.0", bSayWhy};
        EXPECT_EQ(SaveTAP(MakeRecord(3, "x         ", "abc"), tape, ctx), SaveResult::Failed);
        const std::string message =
            "[" + tape +
            "] is not a valid tape image: the block at offset 0 claims 28,526 bytes but 15 "
            "remain. Nothing was added.";
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].sText, message) << "the windows and the command line alike";
        EXPECT_EQ(prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error 5 (" + message +
                                                        ") happened in SaveTAP at line 3"});
        EXPECT_EQ(ReadFile(tape), "not a tape at all");
    }
}

// Two children each append 12 pairs of blocks holding 65,000 fill bytes. The tape must stay free
// of faults, grow by 2 × 12 × (21 + 65,004) bytes, and read back as its first 2 blocks plus 4 per
// round, two from each child.
TEST(AppendToTape, TwoProcessesAppendingBothKeepEveryBlock) {
#ifdef _WIN32
    GTEST_SKIP() << "the writers are forked children, POSIX only";
#else
    TempFolder dir;
    const std::string tape = dir / "shared.tap";
    WriteFile(tape, Blocks("before    ", 100));
    constexpr int kAppends = 12;
    std::vector<pid_t> children;
    for (const char fill : {'a', 'b'}) {
        // Flushed before fork so that buffered output is not written twice.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            LocalFileStore store;
            // 65 KB blocks, which an append of old did in two writes.
            for (int i = 0; i < kAppends; ++i)
                AppendToTape(store, tape, Blocks(std::string(10, fill), 65000, fill));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string content = ReadFile(tape);
    EXPECT_EQ(FindTapeFault(content), "");
    EXPECT_EQ(content.size(), Blocks("before    ", 100).size() + 2u * kAppends * (21 + 65004));
    EXPECT_TAPE_READS_BACK(tape, 2 + 4 * kAppends);
    EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"shared.tap"});
#endif
}
