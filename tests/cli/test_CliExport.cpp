// varnex-cli dump, export and export-all, run as the real program.

#include "CliTest.h"
#include "HexDump.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "OutputTestSupport.h"
#include "PathSeparator.h"
#include "RecordingLog.h"
#include "TapeBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace varnex;
using namespace varnex::test;

namespace {

// A small BASIC program: 10 PRINT "HI" / 20 STOP.
const std::string kProgram("\x00\x0A\x06\x00\xF5\x22HI\x22\x0D"
                           "\x00\x14\x02\x00\xE2\x0D",
                           16);

// Fixture holding one disk of four files: a BASIC program, a 6,912-byte screen, a type 1 file and
// an empty file. The commands address them by catalogue numbers 1 to 4, in the order they were
// added.
class CliExport : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // When the base fixture skips the test, no disk is built and m_image stays empty.
        if (IsSkipped()) return;
        OpusImageWriter writer("tapes");
        writer.AddFile(0, 10, 16, "prog", kProgram);
        writer.AddFile(3, 16384, 0, "screen", std::string(6912, '\x47'));
        writer.AddFile(1, 0x8100, 0, "nums", std::string(11, '\x01'));
        writer.AddFile(3, 32768, 0, "empty", "");
        m_image = m_dir / "disk.opd";
        WriteFile(m_image, writer.Build());
    }

    // Reads the image's catalogue the way the library does, so the expected output comes from the
    // same data the program sees. A failed read is flagged but still returns whatever was
    // gathered.
    static std::vector<OpusFileInfo> Files(const std::string& sImage) {
        RecordingLog log;
        std::vector<OpusFileInfo> files;
        EXPECT_TRUE(GetDiskFiles(ReadFile(sImage), files, log));
        return files;
    }

    // The tape every file of the image makes, in catalogue order.
    static std::string WholeTape(const std::string& sImage) {
        std::string tape;
        const auto files = Files(sImage);
        // Starts at 1 and skips index 0, so the tape holds files 1 to N, the same files the
        // commands number.
        for (std::size_t i = 1; i < files.size(); ++i)
            tape += BuildTapBlocks(files[i]);
        return tape;
    }

    // Path of the disk SetUp writes into the scratch folder; every test exports from it.
    std::string m_image;
};

} // namespace

// The summary goes to the error stream and nothing to standard output. The tape must read back as
// 8 blocks, two for each of the four files, the empty one included.
TEST_F(CliExport, ExportAllWritesEveryFileInCatalogueOrderAndAppends) {
    const std::string tape = m_dir / "all.TAP";
    CliRun r = Run("export-all " + Quoted(m_image) + " " + Quoted(tape));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "4 of 4 files saved to [" + tape + "].\n");
    EXPECT_EQ(ReadFile(tape), WholeTape(m_image));
    EXPECT_TAPE_READS_BACK(tape, 8);

    // A second export-all onto the same tape appends rather than refusing or replacing, so the
    // file holds the whole tape twice (16 blocks). This differs from export, which needs --force.
    r = Run("export-all " + Quoted(m_image) + " " + Quoted(tape));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(tape), WholeTape(m_image) + WholeTape(m_image));
    EXPECT_TAPE_READS_BACK(tape, 16);
}

TEST_F(CliExport, ExportAllOfTheBundledDemoDisk) {
    const std::string demo = std::string(VARNEX_SOURCE_DIR) + "/samples/demo.opd";
    if (!std::filesystem::exists(demo)) GTEST_SKIP() << "no demo disk at " << demo;
    const std::string tape = m_dir / "demo.tap";
    const CliRun r = Run("export-all " + Quoted(demo) + " " + Quoted(tape));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(tape), WholeTape(demo));
    // Files() counts index 0 as well, so a catalogue of N entries gives N-1 files and 2(N-1)
    // blocks.
    EXPECT_TAPE_READS_BACK(tape, 2 * (static_cast<int>(Files(demo).size()) - 1));
}

// The output's extension picks the format, whatever its case. .scr and .bin give the file's bytes,
// .tap gives tape blocks, and .txt gives the BASIC listing with CRLF line ends. --expand also
// shows each ENTER as {ENTER}. The empty file 4 exports as an empty .BIN.
TEST_F(CliExport, ExportByExtension) {
    const auto files = Files(m_image);
    const struct {
        std::string sArgs;
        std::string sOut;
        std::string sExpected;
    } cases[] = {
        {"2", "screen.Scr", files[2].Data},
        {"1", "prog.bin", kProgram},
        {"4", "empty.BIN", ""},
        {"3", "nums.tap", BuildTapBlocks(files[3])},
        {"1", "prog.txt", "  10 PRINT \"HI\"\r\n  20 STOP \r\n\r\n"},
        {"1 --expand", "expanded.TXT", "  10 PRINT \"HI\"{ENTER}\r\n  20 STOP {ENTER}\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const std::string out = m_dir / c.sOut;
        const CliRun r = Run("export " + Quoted(m_image) + " " + c.sArgs + " " + Quoted(out));
        EXPECT_EQ(r.status, 0) << c.sOut << ": " << r.err;
        EXPECT_EQ(ReadFile(out), c.sExpected) << c.sOut;
        EXPECT_EQ(r.err, "File successfully saved as [" + out + "].\n") << c.sOut;
    }
    // nums.tap holds one file, so it reads back as its header block and data block.
    EXPECT_TAPE_READS_BACK(m_dir / "nums.tap", 2);
}

// Each of the three formats must leave an existing file untouched and exit 2 without --force. With
// --force the same command then succeeds and overwrites it.
TEST_F(CliExport, ReplacesAnExistingFileOnlyWithForce) {
    for (const std::string name : {"keep.bin", "keep.scr", "keep.txt"}) {
        const std::string out = m_dir / name;
        WriteFile(out, "precious");
        CliRun r = Run("export " + Quoted(m_image) + " 1 " + Quoted(out));
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(ReadFile(out), "precious") << name;
        EXPECT_EQ(r.err,
                  "varnex-cli export: " + out + " already exists; add --force to replace it\n");

        r = Run("export " + Quoted(m_image) + " 1 " + Quoted(out) + " --force");
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_NE(ReadFile(out), "precious") << name;
    }
}

// Exit status 1 is for arguments rejected before any work (unknown extension, option or index
// form). Status 2 is for failures met while working: a missing file, a path that cannot be made,
// or a file too large.
TEST_F(CliExport, RefusalsAndFailures) {
    WriteFile(m_dir / "file", "x");
    OpusImageWriter big("big");
    big.AddFile(3, 0, 0, "huge", std::string(65534, 'h'));
    const std::string bigImage = m_dir / "big.opd";
    WriteFile(bigImage, big.Build());
    // A path beneath a regular file, so its folder can never be created and the save fails with
    // "Path not found".
    const std::string under = JoinPath(m_dir / "file", "out");
    const struct {
        std::string sArgs;
        int status;
        std::string sErr;
    } cases[] = {
        {"export " + Quoted(m_image) + " 1 out.doc", 1,
         "varnex-cli export: Extension [DOC] not recognized.\n"},
        {"export " + Quoted(m_image) + " 1 " + Quoted("no dot"), 1,
         "varnex-cli export: Extension [NO DOT] not recognized.\n"},
        {"export " + Quoted(m_image) + " 1", 1, "usage: varnex-cli export IMAGE INDEX OUT"},
        {"export " + Quoted(m_image) + " 1 x.bin --zoom 2", 1,
         "applies to pictures (.bmp, .png, .gif) only"},
        {"export " + Quoted(m_image) + " 1 x.bin --wide", 1,
         "varnex-cli export: unknown option --wide\n"},
        {"export " + Quoted(m_image) + " 9 x.bin", 2, "no file 9 in the catalogue"},
        {"export " + Quoted(m_image) + " 1 " + Quoted(under + ".bin"), 2,
         "Could not save the file: Path not found: " + under + ".bin.\n"},
        {"export " + Quoted(m_image) + " 1 " + Quoted(under + ".tap") + " --verbose", 2,
         "varnex-cli export: Error 76 (Path not found: " + under +
             ".tap) happened in SaveTAP at line 3\n"
             "Could not save the file: Path not found: " +
             under + ".tap.\n"},
        {"export " + Quoted(m_image) + " x out.bin", 1,
         "varnex-cli export: INDEX must be a number, not 'x'\n"},
        {"export " + Quoted(m_image) + " 1 x.png --zoom 4", 1,
         "varnex-cli export: --zoom must be 1, 2 or 3, not '4'\n"},
        {"export " + Quoted(bigImage) + " 1 " + Quoted(m_dir / "big.tap"), 2,
         "] was not saved: it holds 65534 bytes, and a tape block takes 65533 at most.\n"},
        {"export-all " + Quoted(m_image) + " out.bin", 1,
         "varnex-cli export-all: Extension [BIN] not recognized.\n"},
        {"export-all " + Quoted(bigImage) + " " + Quoted(m_dir / "big2.tap"), 2,
         "varnex-cli export-all: file 1 [huge      ] was not added: File of 65534 bytes is too "
         "long for a tape block of at most 65533\n0 of 1 files saved to ["},
        {"dump " + Quoted(m_image), 1, "usage: varnex-cli dump IMAGE INDEX\n"},
    };
    // Besides the status and the expected message, no case may also report a success.
    for (const auto& c : cases) {
        const CliRun r = Run(c.sArgs);
        EXPECT_EQ(r.status, c.status) << c.sArgs << "\n" << r.err;
        EXPECT_NE(r.err.find(c.sErr), std::string::npos) << c.sArgs << "\n" << r.err;
        EXPECT_EQ(r.err.find("successfully"), std::string::npos) << c.sArgs;
    }
    // Both refused tape exports of the 65,534-byte file leave no output file behind, not even an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "big.tap"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "big2.tap"));
}

// For files 1, 3 and 4, stdout must equal the library's print lines of its hex dump, one per line.
TEST_F(CliExport, DumpPrintsThePrintedLines) {
    const auto files = Files(m_image);
    for (std::size_t i : {1u, 3u, 4u}) {
        const CliRun r = Run("dump " + Quoted(m_image) + " " + std::to_string(i));
        EXPECT_EQ(r.status, 0) << r.err;
        std::string expected;
        for (const auto& line : DumpPrintLines(BuildHexDump(files[i])))
            expected += line + "\n";
        EXPECT_EQ(r.out, expected);
    }
    const CliRun r = Run("dump " + Quoted(m_image) + " 1");
    // Second line of file 1's dump: address 5CCB, then the program's first three bytes 00 0A 06,
    // each followed by " | ".
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1, 25), "   5CCB | 00 | 0A | 06 | ");
}
