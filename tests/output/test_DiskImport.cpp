// Files for a disk from tapes and from the computer: every header and data
// pair of a TAP or TZX tape, blocks without a header, skipped TZX kinds,
// broken tapes, and the round trip tape -> disk -> tape.

#include "AppError.h"
#include "DiskImport.h"
#include "OpusCatalogue.h"
#include "OpusDiskEditor.h"
#include "OutputTestSupport.h"
#include "RecordingLog.h"
#include "TapeBlocks.h"
#include "TapeImage.h"
#include "ZXHeader.h"

#include <gtest/gtest.h>

#include <random>

namespace varnex {
namespace {

using test::MakeRecord;

// A tape block of any flag, with its length and checksum.
ByteString TapBlock(std::uint8_t byFlag, std::string_view payload) {
    // Builds one TAP block. The checksum is taken over the flag and payload before it is appended,
    // and the length prefix counts flag, payload and checksum. A 3-byte payload therefore gives 2
    // + 1 + 3 + 1 = 7 bytes.
    ByteString body(1, static_cast<char>(byFlag));
    body += payload;
    body += static_cast<char>(TapChecksum(body));
    ByteString block;
    AppendLE16(block, static_cast<std::uint16_t>(body.size()));
    return block + body;
}

// The same blocks as TZX standard-speed blocks, with other kinds between.
ByteString TzxOf(std::string_view tap, std::string_view between = {}) {
    // Ten bytes of signature and version come first. Each block that ReadTapBlocks finds is then
    // rewritten as a 0x10 block with a pause field of 1000 and its body length, so a 19-byte
    // header body takes 24 bytes. The between bytes follow every block, the last one included.
    ByteString tzx("ZXTape!\x1A\x01\x14", 10);
    for (const TapeDataBlock& block : ReadTapBlocks(tap).Blocks) {
        tzx += '\x10';
        AppendLE16(tzx, 1000);
        AppendLE16(tzx, static_cast<std::uint16_t>(block.body.size()));
        tzx += block.body;
        tzx += between;
    }
    return tzx;
}

// Four files of every kind, as a tape holds them.
ByteString SampleTape() {
    // The last file has bytes outside printable ASCII in its name and 40000 bytes of data, so the
    // round trip checks that such names and long files come back byte for byte.
    return BuildTapBlocks(
               MakeRecord(0, "loader    ", std::string("\x00\x0A\x02\x00\xEF\x0D", 6), 10, 6)) +
           BuildTapBlocks(MakeRecord(3, "screen    ", std::string(6912, '\x38'), 16384)) +
           BuildTapBlocks(MakeRecord(1, "nums      ", std::string(40, '\x01'), 0x8100)) +
           BuildTapBlocks(MakeRecord(3, "\x7Fgame   \x80\x90", std::string(40000, 'g'), 24576));
}

// Reads the files back from a disk image and rebuilds a tape from them. The loop starts at index
// 1, so the first entry GetDiskFiles lists is not written. A failed listing fails the test through
// EXPECT_TRUE.
ByteString TapeOfDisk(const ByteString& image) {
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    EXPECT_TRUE(GetDiskFiles(image, files, log));
    ByteString tape;
    for (std::size_t i = 1; i < files.size(); ++i)
        tape += BuildTapBlocks(files[i]);
    return tape;
}

// Turns each note into its user text, kept in the order the import recorded them.
std::vector<std::string> NoteTexts(const DiskImport& import) {
    std::vector<std::string> texts;
    for (const ImportNote& note : import.Notes)
        texts.push_back(ImportNoteText(note));
    return texts;
}

// The TAP and its TZX form must both import with no notes into the same four files. Writing those
// files to a new disk of either geometry must then rebuild the original TAP bytes exactly.
TEST(DiskImport, ATapeOnANewDiskGivesTheSameTapeBack) {
    const ByteString tape = SampleTape();
    for (const auto& [sPath, bytes] :
         {std::pair<std::string, ByteString>{"games.tap", tape}, {"games.tzx", TzxOf(tape)}}) {
        const DiskImport import = ImportFileBytes(sPath, bytes);
        EXPECT_TRUE(import.Notes.empty()) << sPath;
        ASSERT_EQ(import.Files.size(), 4u);
        // Index 3 is the fourth file of SampleTape; index 0 is the BASIC file, whose second
        // parameter is 6.
        EXPECT_EQ(import.Files[3].sName, "\x7Fgame   \x80\x90");
        EXPECT_EQ(import.Files[3].wParam1, 24576);
        EXPECT_EQ(import.Files[0].wParam2, 6);
        for (const DiskGeometry& g : {kSingleSided40, kDoubleSided80}) {
            SCOPED_TRACE(sPath + ", " + GeometryText(g));
            OpusDiskEditor disk = OpusDiskEditor::NewDisk(g, "games");
            for (const NewOpusFile& f : import.Files)
                disk.AddFile(f);
            EXPECT_EQ(TapeOfDisk(disk.Image()), tape);
        }
    }
}

// The offsets follow from the block sizes. The loader's header and data blocks take 21 + 9 = 30
// bytes, the 17-byte headerless block takes 21 more to reach 51, and the hh header (21) and its
// short data block (7) reach 79.
TEST(DiskImport, BlocksWithoutAHeaderAreCodeNamedAfterTheTape) {
    const ByteString tape =
        BuildTapBlocks(MakeRecord(0, "loader    ", std::string("\x00\x0A\x01\x00\x0D", 5), 10, 5)) +
        TapBlock(0xFF, "turbo loader part") +                        // offset 30
        TapBlock(0x00, EncodeZXTapeHeader({3, 26728, 0, 0}, "hh")) + // offset 51
        TapBlock(0xFF, "abc") +                                      // its data, of 3 bytes
        TapBlock(0x00, EncodeZXTapeHeader({3, 100, 0, 0}, "tail"));  // offset 79, at the end
    // The third argument is the address given to headerless blocks. Their name is the tape file's
    // name without folder or extension, cut to ten characters: "Jet Set Willy" becomes "Jet Set
    // Wi".
    const DiskImport import = ImportFileBytes("/tapes/Jet Set Willy.tap", tape, 40000);
    ASSERT_EQ(import.Files.size(), 3u);
    EXPECT_EQ(import.Files[1].sName, "Jet Set Wi");
    EXPECT_EQ(import.Files[1].byType, 3);
    EXPECT_EQ(import.Files[1].wParam1, 40000);
    EXPECT_EQ(import.Files[1].sData, "turbo loader part");
    // NamedByUs marks the files named after the tape rather than by a header. The trailing header
    // with no data gives no file, so only three files remain.
    EXPECT_EQ(import.NamedByUs, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(import.Files[2].sData, "abc");
    EXPECT_EQ(NoteTexts(import),
              (std::vector<std::string>{
                  "the block at offset 30 has no header: its 17 bytes were taken as CODE at "
                  "40000 named after the tape",
                  "the header at offset 51 [hh] states 26,728 bytes, its data block holds 3; "
                  "the block's bytes were taken",
                  "the header at offset 79 [tail] has no data block after it; it was skipped"}));

    // Several blocks named after one tape take free names on the disk.
    OpusDiskEditor disk = OpusDiskEditor::NewDisk(kSingleSided40, "t");
    // Both headerless blocks take the name x. Adding the files marked NamedByUs with Rename lets
    // the second become x~1 instead of being refused as a clash.
    const DiskImport two = ImportFileBytes("x.tap", TapBlock(0xFF, "1") + TapBlock(0xFF, "2"));
    for (std::size_t i = 0; i < two.Files.size(); ++i)
        disk.AddFile(two.Files[i], two.NamedByUs[i] ? NameClash::Rename : NameClash::Refuse);
    EXPECT_EQ(disk.File(1).sName, "x         ");
    EXPECT_EQ(disk.File(2).sName, "x~1       ");
}

// The offsets follow from the sizes: the 10-byte signature, then a 24-byte header block ending at
// 34. The between parts of 7, 3, 21 and 6 bytes then reach 71, the 10-byte data block ends at 81,
// and the same four parts repeat from there.
TEST(DiskImport, OtherTzxBlocksAreSkippedAndListed) {
    const ByteString tape = BuildTapBlocks(MakeRecord(3, "code      ", "xyz", 30000));
    ByteString between;
    between += ByteString("\x30\x05hello", 7); // text description
    between += ByteString("\x20\xE8\x03", 3);  // pause
    between += ByteString("\x11", 1) + ByteString(0x0F, '\x01') + ByteString("\x02\x00\x00", 3) +
               "ab";                                   // turbo data, 2 bytes
    between += ByteString("\x99\x01\x00\x00\x00Z", 6); // a kind still to come
    const ByteString tzx = TzxOf(tape, between);
    const DiskImport import = ImportFileBytes("t.tzx", tzx);
    ASSERT_EQ(import.Files.size(), 1u);
    EXPECT_EQ(import.Files[0].sData, "xyz");
    EXPECT_EQ(
        NoteTexts(import),
        (std::vector<std::string>{"the block at offset 34 (text description) was skipped",
                                  "the block at offset 41 (pause) was skipped",
                                  "the block at offset 44 (turbo speed data) was skipped: its data "
                                  "are not in a form a disk takes",
                                  "the block at offset 65 (unknown kind) was skipped",
                                  "the block at offset 81 (text description) was skipped",
                                  "the block at offset 88 (pause) was skipped",
                                  "the block at offset 91 (turbo speed data) was skipped: its data "
                                  "are not in a form a disk takes",
                                  "the block at offset 112 (unknown kind) was skipped"}));
}

// Each broken input must throw InvalidTape, whose text names the file and the first fault found.
TEST(DiskImport, ABrokenTapeIsRefusedWithWhereItBreaks) {
    const ByteString tape = SampleTape();
    ByteString badSum = tape;
    // Byte 30 is the last byte of the loader's data block at offset 21 (2 + 1 + 6 + 1 bytes),
    // which is its checksum, so one flipped bit breaks only that sum.
    badSum[30] ^= 1;
    // The first 31 bytes hold the loader's two blocks. In TZX form the second block starts at 34
    // and spans 13 bytes, so cutting one byte leaves 11 of the 12 that follow its kind byte.
    const ByteString tzx = TzxOf(tape.substr(0, 31));
    // cut.tap stops at 40, inside the screen header block at 31: after its two length bytes only 7
    // of the claimed 19 remain. lenend.tzx holds a block kind and a single byte after the
    // signature.
    const struct {
        const char* sPath;
        ByteString bytes;
        std::string sFault;
    } cases[] = {
        {"cut.tap", tape.substr(0, 40), "the block at offset 31 claims 19 bytes but 7 remain"},
        {"sum.tap", badSum, "the block at offset 21 fails its checksum"},
        {"cut.tzx", tzx.substr(0, tzx.size() - 1),
         "the block at offset 34 claims 12 bytes but 11 remain"},
        {"nosig.tzx", tape, "it does not begin as a TZX tape (\"ZXTape!\" and its version)"},
        {"lenend.tzx", ByteString("ZXTape!\x1A\x01\x14\x10\x00", 12),
         "the file ends inside the length of the block at offset 10"},
    };
    for (const auto& c : cases) {
        try {
            ImportFileBytes(c.sPath, c.bytes);
            // Reaching this line means the broken input was accepted.
            ADD_FAILURE() << c.sPath << " was taken";
        } catch (const InvalidTape& e) {
            EXPECT_EQ(e.Description(), InvalidTapeText(c.sPath, c.sFault)) << c.sPath;
        }
    }
}

// A file that is not a tape becomes one CODE file at the given address, named after the file
// without folder or extension.
TEST(DiskImport, AnyOtherFileIsCodeAtTheAddressGiven) {
    const DiskImport import = ImportFileBytes("/data/Elite.BIN", "\x01\x02\x03", 25000);
    ASSERT_EQ(import.Files.size(), 1u);
    EXPECT_EQ(import.Files[0].byType, 3);
    EXPECT_EQ(import.Files[0].wParam1, 25000);
    EXPECT_EQ(import.Files[0].sName, "Elite");
    EXPECT_EQ(import.Files[0].sData, "\x01\x02\x03");
    // With no address given, a.scr is placed at 32768. 65535 bytes is the largest size accepted,
    // and one byte more throws AppError.
    EXPECT_EQ(ImportFileBytes("a.scr", std::string(6912, 's')).Files[0].wParam1, 32768);
    EXPECT_EQ(ImportFileBytes("max.bin", std::string(65535, 'm')).Files[0].sData.size(), 65535u);
    try {
        ImportFileBytes("big.bin", std::string(65536, 'b'));
        ADD_FAILURE() << "a file larger than an Opus file was taken";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Description(), "[big.bin] is 65,536 bytes: an Opus file holds at most 65,535");
    }
}

TEST(TapeReading, NoDamagedTapeIsReadOutsideItself) {
    // The fixed seed makes the 3000 random rounds the same on every run.
    std::mt19937 gen(26);
    // below(n) gives 0 to n - 1 by taking the generator's output modulo n.
    const auto below = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    // Blocks of every TZX kind, with small lengths so they are often whole.
    const std::string ids("\x11\x12\x13\x14\x15\x18\x19\x20\x21\x22\x23\x24\x25\x26\x27\x28\x2A"
                          "\x2B\x30\x31\x32\x33\x34\x35\x40\x5A\x99",
                          27);
    std::size_t lBlocks = 0, lSkipped = 0;
    for (int round = 0; round < 3000; ++round) {
        ByteString tap, between;
        // Each round builds zero to five TAP blocks with flag 0 or 0xFF and payloads of up to 39
        // bytes. It then adds one kind from ids followed by up to 29 bytes of 0 to 3, which keeps
        // the lengths inside those blocks small.
        for (int b = below(6); b > 0; --b) {
            ByteString payload;
            for (int i = below(40); i > 0; --i)
                payload += static_cast<char>(below(256));
            tap += TapBlock(static_cast<std::uint8_t>(below(2) * 0xFF), payload);
        }
        between += ids[static_cast<std::size_t>(below(static_cast<int>(ids.size())))];
        for (int i = below(30); i > 0; --i)
            between += static_cast<char>(below(4));
        // Each form is copied, then damaged: it is either cut to a random length, possibly 0, or
        // has one byte XORed with 1 to 255, which always changes that byte. An empty TAP is
        // skipped because the byte-changing branch needs at least one byte.
        for (ByteString bytes : {tap, TzxOf(tap, between)}) {
            // Cut short, or one byte changed.
            if (bytes.empty()) continue;
            if (below(2))
                bytes.resize(static_cast<std::size_t>(below(static_cast<int>(bytes.size()) + 1)));
            else
                bytes[static_cast<std::size_t>(below(static_cast<int>(bytes.size())))] ^=
                    static_cast<char>(1 + below(255));
            // Both readers run on both forms, so each reader also meets the other format's bytes.
            for (const TapeContents& tape : {ReadTapBlocks(bytes), ReadTzxBlocks(bytes)}) {
                for (const TapeDataBlock& block : tape.Blocks) {
                    // Each block body must point inside the damaged bytes and hold at least two
                    // bytes.
                    ASSERT_GE(block.body.data(), bytes.data());
                    ASSERT_LE(block.body.data() + block.body.size(), bytes.data() + bytes.size());
                    ASSERT_GE(block.body.size(), 2u);
                }
                for (const SkippedTapeBlock& skipped : tape.Skipped)
                    ASSERT_LT(skipped.lOffset, bytes.size());
                const DiskImport import = ImportTapeBlocks(tape, "random.tap");
                // An import must never yield more files than there are data blocks.
                ASSERT_LE(import.Files.size(), tape.Blocks.size());
                lBlocks += tape.Blocks.size();
                lSkipped += tape.Skipped.size();
            }
        }
    }
    // The damage lands past the first blocks often enough to mean something.
    EXPECT_GT(lBlocks, 3000u);
    // A reader that gave up on every damaged input at its start would fall short of these totals.
    EXPECT_GT(lSkipped, 300u);
}

} // namespace
} // namespace varnex
