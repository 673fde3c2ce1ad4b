// varnex-cli new, add, delete, rename, label and compact run as the real
// program: a disk made from a tape gives the same tape back, every change
// is reported, and a change that cannot be made leaves the image as it was.

#include "CliTest.h"
#include "OpusCatalogue.h"
#include "OutputTestSupport.h"
#include "PeerTools.h"
#include "RecordingLog.h"
#include "TapeBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnex;
using namespace varnex::test;

namespace {

// 10 PRINT "HI"
const ByteString kProgram("\x00\x0A\x06\x00\xF5\x22HI\x22\x0D", 10);

// Three files of 10, 6912 and 30000 bytes. A file takes its length plus 7 bytes, rounded up to
// 256-byte blocks, so they take 1, 28 and 118 blocks, as the add report's block ranges confirm.
ByteString GameTape() {
    return BuildTapBlocks(MakeRecord(0, "loader    ", kProgram, 10, 10)) +
           BuildTapBlocks(MakeRecord(3, "screen    ", std::string(6912, '\x47'), 16384)) +
           BuildTapBlocks(MakeRecord(3, "game      ", std::string(30000, 'g'), 25000));
}

class CliEdit : public CliTest {
protected:
    // Index 0 is the disk's own entry, which holds the label, so files sit at the same numbers the
    // commands use. A read that fails marks the test failed and still returns what was read.
    std::vector<OpusFileInfo> Files(const std::string& sImage) {
        RecordingLog log;
        std::vector<OpusFileInfo> files;
        EXPECT_TRUE(GetDiskFiles(ReadFile(sImage), files, log)) << sImage;
        return files;
    }
};

TEST_F(CliEdit, ADiskMadeFromATapeGivesTheSameTapeBack) {
    const std::string tape = m_dir.Write("game.tap", GameTape());
    // The two new layouts have 712 and 2872 free blocks. The three files' 147 blocks, placed from
    // block 7 on both, leave 565 and 2725.
    for (const std::string sides : {"", " --double-sided"}) {
        SCOPED_TRACE(sides);
        const std::string image = m_dir / ("game" + std::to_string(sides.size()) + ".opd");
        CliRun r = Run("new " + Quoted(image) + sides);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err,
                  "New disk [" + image + "]: " +
                      (sides.empty() ? "40 cylinders, 1 side, 18 sectors of 256 bytes, 712"
                                     : "80 cylinders, 2 sides, 18 sectors of 256 bytes, 2872") +
                      " blocks free.\n");
        r = Run("add " + Quoted(image) + " " + Quoted(tape));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "added 1 [loader], blocks 7 to 7\n"
                         "added 2 [screen], blocks 8 to 35\n"
                         "added 3 [game], blocks 36 to 153\n"
                         "3 files added to [" +
                             image + "]; " + (sides.empty() ? "565" : "2725") + " blocks free.\n");
        EXPECT_EQ(Run("catalog " + Quoted(image)).out,
                  "1\tloader    \tBASIC\tLen: #000A - 10\tRun: #000A - 10\tN/A: #000A - 10\n"
                  "2\tscreen    \tSCREEN$\tLen: #1B00 - 6912\tAddr: #4000 - 16384\tN/A: #0000 - 0\n"
                  "3\tgame      \tCODE\tLen: #7530 - 30000\tAddr: #61A8 - 25000\tN/A: #0000 - 0\n");

        const std::string back = m_dir / ("back" + std::to_string(sides.size()) + ".tap");
        r = Run("export-all " + Quoted(image) + " " + Quoted(back));
        ASSERT_EQ(r.status, 0) << r.err;
        // Export gives back the tape byte for byte, so the names, types and parameters the files
        // were added with are all still on the disk.
        EXPECT_EQ(ReadFile(back), ReadFile(tape));
        EXPECT_TAPE_READS_BACK(back, 6);
    }
}

// tapeconv writes the same files as a TZX. Adding that TZX must give no note, and exporting the
// disk must give back the original TAP's bytes. The test is skipped on Windows and where tapeconv
// is missing.
TEST_F(CliEdit, ATzxWrittenByTheEmulatorToolsGivesTheSameFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "tapeconv is Debian's";
#else
    if (!OnPath("tapeconv")) GTEST_SKIP() << "tapeconv not installed (fuse-emulator-utils)";
    const std::string tap = m_dir.Write("game.tap", GameTape());
    const std::string tzx = m_dir / "game.tzx";
    ASSERT_EQ(RunShell("tapeconv " + Quoted(tap) + " " + Quoted(tzx) + " >/dev/null 2>&1"), 0);
    const std::string image = m_dir / "game.opd";
    ASSERT_EQ(Run("new " + Quoted(image)).status, 0);
    const CliRun r = Run("add " + Quoted(image) + " " + Quoted(tzx));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("note"), std::string::npos) << r.err;
    const std::string back = m_dir / "back.tap";
    ASSERT_EQ(Run("export-all " + Quoted(image) + " " + Quoted(back)).status, 0);
    EXPECT_EQ(ReadFile(back), ReadFile(tap));
#endif
}

TEST_F(CliEdit, DeleteRenameLabelAndCompactKeepEveryOtherFile) {
    const std::string image = m_dir / "disk.opd";
    ASSERT_EQ(Run("new " + Quoted(image) + " --label Before").status, 0);
    ASSERT_EQ(
        Run("add " + Quoted(image) + " " + Quoted(m_dir.Write("game.tap", GameTape()))).status, 0);
    // A file with no tape header takes its name from the file name without its extension, [Elite]
    // here, and its address from --address.
    const std::string code = m_dir.Write("Elite.bin", std::string(300, 'e'));
    CliRun r = Run("add " + Quoted(image) + " " + Quoted(code) + " --address 0x6000");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<OpusFileInfo> before = Files(image);

    // Elite's 2 blocks left 563 free, and deleting the 28-block screen brings that to 591.
    r = Run("delete " + Quoted(image) + " 2");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "deleted 2 [screen]\n591 blocks free on [" + image + "].\n");
    // © is stored as 0x7F, as the name check after compaction shows.
    r = Run("rename " + Quoted(image) + " 3 Elite\xC2\xA9");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "renamed 3 [Elite] to 3 [Elite\xC2\xA9]\n");
    r = Run("label " + Quoted(image) + " After");
    EXPECT_EQ(r.status, 0);
    // Compaction moves the game and Elite down into the screen's gap, so the same 591 free blocks
    // become one run.
    r = Run("compact " + Quoted(image));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "2 files moved on [" + image + "]; the free space is one run of 591 blocks.\n");

    const std::vector<OpusFileInfo> after = Files(image);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].Entry.RawName, "After     ");
    EXPECT_EQ(after[3].Entry.RawName, "Elite\x7F    ");
    EXPECT_EQ(after[3].Param1, 0x6000);
    // The files after the deleted one close up in order, so the new files 2 and 3 were 3 and 4.
    for (const auto& [now, was] : {std::pair{1, 1}, {2, 3}, {3, 4}}) {
        EXPECT_EQ(after[now].Data, before[was].Data) << now;
        EXPECT_EQ(after[now].FileType, before[was].FileType) << now;
    }
    EXPECT_EQ(after[2].Entry.Word1, 8); // moved down into the screen's blocks
}

// Every refusal, whether wrong usage with status 1 or a refused change with status 2, must leave
// the image byte for byte as it was. In the first case, one clashing name refuses the whole add,
// even though the tape's files would fit.
TEST_F(CliEdit, AChangeThatCannotBeMadeLeavesTheImageAsItWas) {
    const std::string image = m_dir / "full.opd";
    ASSERT_EQ(Run("new " + Quoted(image)).status, 0);
    const std::string big = m_dir.Write("big.bin", std::string(60000, 'b'));
    const std::string small = m_dir.Write("small", "s");
    ASSERT_EQ(Run("add " + Quoted(image) + " " + Quoted(big) + " " + Quoted(small)).status, 0);
    const std::string before = ReadFile(image);
    // Fifty bytes of the tape cut a block short, and add must find that before writing anything.
    const std::string broken = m_dir.Write("broken.tap", GameTape().substr(0, 50));
    const std::string tape = m_dir.Write("game.tap", GameTape());
    const struct {
        std::string sArgs;
        int lStatus;
        std::string sErr;
    } cases[] = {
        {"add " + Quoted(image) + " " + Quoted(tape) + " " + Quoted(big), 2,
         "varnex-cli add: " + big +
             ": A file named [big] is already on the disk (add --rename to give it a free name, "
             "--skip to leave it out or --replace to put it in the place of the disk's file); "
             "the image was not changed\n"},
        {"add " + Quoted(image) + " " + Quoted(big) + " --skip --replace", 1,
         "varnex-cli add: give one of --rename, --skip and --replace\n"},
        {"add " + Quoted(image) + " " + Quoted(small) + " --address " + Quoted("#10000"), 1,
         "varnex-cli add: --address must be a number from 0 to 65535, or #8000, $8000 or 0x8000 "
         "in hexadecimal, not '#10000'\n"},
        {"add " + Quoted(image) + " " + Quoted(broken), 2,
         "varnex-cli add: [" + broken +
             "] is not a valid tape image: the block at offset 35 "
             "claims 19 bytes but 13 remain. Nothing was added.\n"},
        {"delete " + Quoted(image) + " 1 9", 2,
         "varnex-cli delete: No file 9 on the disk (files are numbered 1 to 2); the image was "
         "not changed\n"},
        {"delete " + Quoted(image) + " 1x", 1,
         "varnex-cli delete: INDEX must be a number, not '1x'\n"},
        {"rename " + Quoted(image) + " 2 big", 2,
         "varnex-cli rename: Another file is named [big] already; the image was not changed\n"},
        {"rename " + Quoted(image) + " 1 " + Quoted("twelve chars"), 2,
         "varnex-cli rename: A name holds at most ten characters: 'twelve chars'; the image was "
         "not changed\n"},
        {"label " + Quoted(image) + " \xD0\x98", 2,
         "varnex-cli label: A label may hold printable ASCII characters and \xC2\xA9 only, not "
         "'\xD0\x98'; the image was not changed\n"},
        {"new " + Quoted(image), 2,
         "varnex-cli new: " + image +
             " already exists; add --force to replace it; nothing was "
             "written\n"},
        {"add " + Quoted(image) + " " + Quoted(m_dir / "missing.bin"), 2,
         "varnex-cli add: File not found: " + (m_dir / "missing.bin") +
             "; the image was not changed\n"},
        {"compact " + Quoted(tape), 2,
         "varnex-cli compact: The disk cannot be edited safely: its length of 36,997 bytes fits "
         "no Opus disk layout; the image was not changed\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = Run(c.sArgs);
        EXPECT_EQ(r.status, c.lStatus) << c.sArgs;
        EXPECT_EQ(r.err.substr(0, c.sErr.size()), c.sErr) << c.sArgs;
        EXPECT_EQ(ReadFile(image), before) << c.sArgs;
    }
    // The tape given to add and compact is not changed either.
    EXPECT_EQ(ReadFile(tape), GameTape());
}

TEST_F(CliEdit, ANameTakenIsSkippedOrReplacedAsAsked) {
    const std::string image = m_dir / "disk.opd";
    ASSERT_EQ(Run("new " + Quoted(image)).status, 0);
    const std::string prog = m_dir.Write("prog", "old");
    ASSERT_EQ(Run("add " + Quoted(image) + " " + Quoted(prog)).status, 0);
    const std::string newer = m_dir.Write("prog.bin", "newer bytes");
    const std::string other = m_dir.Write("other", "o");

    // --skip leaves the disk's prog as it was and still adds other in one block, leaving 712 - 2 =
    // 710 free.
    CliRun r = Run("add " + Quoted(image) + " " + Quoted(newer) + " " + Quoted(other) + " --skip");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "skipped [prog] from " + newer +
                         ": the name is taken\nadded 2 [other], "
                         "blocks 8 to 8\n1 file added to [" +
                         image + "]; 710 blocks free.\n");
    EXPECT_EQ(Files(image)[1].Data, "old");

    // --replace puts the new bytes in the old prog's entry and blocks. Its 11 + 7 bytes still fit
    // one block, so the free count stays 710.
    r = Run("add " + Quoted(image) + " " + Quoted(newer) + " --replace --address 0x4000");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "replaced 1 [prog], blocks 7 to 7\n1 file added to [" + image +
                         "]; 710 blocks free.\n");
    const std::vector<OpusFileInfo> files = Files(image);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[1].Data, "newer bytes");
    EXPECT_EQ(files[1].Param1, 0x4000);
}

TEST_F(CliEdit, AFullDiskRefusesCleanly) {
    const std::string image = m_dir / "full.opd";
    ASSERT_EQ(Run("new " + Quoted(image)).status, 0);
    // 256 × 256 - 7 bytes, plus the 7, fills exactly 256 blocks, and --rename gives the second
    // copy a free name.
    const std::string big = m_dir.Write("big.bin", std::string(256 * 256 - 7, 'b'));
    ASSERT_EQ(
        Run("add " + Quoted(image) + " " + Quoted(big) + " " + Quoted(big) + " --rename").status,
        0);
    const std::string before = ReadFile(image);
    // 712 - 2 × 256 = 200 blocks are left: two files of 150 blocks do not
    // both fit, and neither goes on.
    const std::string mid = m_dir.Write("mid.bin", std::string(150 * 256 - 7, 'm'));
    // After the first mid, the second would find only 200 - 150 = 50 blocks, so the add is refused
    // whole and the first mid is not kept either.
    const CliRun r =
        Run("add " + Quoted(image) + " " + Quoted(mid) + " " + Quoted(mid) + " --rename");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "varnex-cli add: " + mid +
                         ": The Opus disk is full (50 blocks free, 150 needed); the image was not "
                         "changed\n");
    EXPECT_EQ(ReadFile(image), before);
    // Only the disk's entry and the two copies of big remain.
    EXPECT_EQ(Files(image).size(), 3u);
}

} // namespace
