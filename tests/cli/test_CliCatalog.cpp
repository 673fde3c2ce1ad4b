// varnex-cli catalog, run as the real program.

#include "CliTest.h"
#include "DiskTestSupport.h"
#include "OpusImageWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace varnex {
namespace {

using test::CliRun;
using test::Quoted;

using CliCatalog = test::CliTest;

// Four files whose names and types test the listing's rendering. A label and a name hold 0x7F,
// which is shown as ©. A name holds a quote and a backslash that JSON must escape. A name holds
// the bytes 0x10 0x02, shown as {INK 2}, on a file of type 9, for which the listing gives no type
// text.
ByteString DemoImage() {
    OpusImageWriter writer(ByteString("\x7F"
                                      "Vx",
                                      3));
    // AddFile takes the type, the two parameters, the name and the data. For BASIC, the listing
    // shows the first parameter as the Run line and the second as N/A.
    writer.AddFile(0, 10, 5, "prog", ByteString("\x00\x0A\x01\x00\x0D", 5));
    writer.AddFile(3, 16384, 0, ByteString("scr\x7F", 4), ByteString(6912, '\0'));
    writer.AddFile(2, 0xC100, 0, "q\"\\", "ab");
    writer.AddFile(9, 1, 2, ByteString("\x10\x02x", 3), "");
    return writer.Build();
}

// Names are padded by their stored bytes, not by their shown width. scr© is four bytes and gets
// six spaces, and {INK 2}x is three bytes and gets seven, so a name column's width can differ
// between rows.
TEST_F(CliCatalog, ListsOneTabSeparatedLinePerFile) {
    const CliRun r = Run("catalog " + Quoted(m_dir.Write("demo.opd", DemoImage())));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "1\tprog      \tBASIC\tLen: #0005 - 5\tRun: #000A - 10\tN/A: #0005 - 5\n"
                     "2\tscr\xC2\xA9      \tSCREEN$\tLen: #1B00 - 6912\tAddr: #4000 - 16384\t"
                     "N/A: #0000 - 0\n"
                     "3\tq\"\\       \tChar Array\tLen: #0002 - 2\tName: a$() [#C100 - 49408]\t"
                     "N/A: #0000 - 0\n"
                     "4\t{INK 2}x       \t\t#0000 - 0\t#0001 - 1\t#0002 - 2\n");
}

// raw_name gives the ten stored bytes in hex beside the shown name, and the geometry records that
// it came from the boot sector.
TEST_F(CliCatalog, JsonCarriesTheDiskAndEveryField) {
    const CliRun r = Run("catalog --json " + Quoted(m_dir.Write("demo.opd", DemoImage())));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"disk\": \"\xC2\xA9Vx       \""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"index\": 3, \"name\": \"q\\\"\\\\       \", \"raw_name\": "
                         "\"71225C20202020202020\", \"hidden\": false, \"type\": 2, \"type_text\": "
                         "\"Char Array\", "
                         "\"length\": 2, \"param1\": 49408, \"param2\": 0, \"texts\": "
                         "[\"Len: #0002 - 2\", \"Name: a$() [#C100 - 49408]\", "
                         "\"N/A: #0000 - 0\"]}"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"index\": 4"), std::string::npos);
    EXPECT_NE(r.out.find("\"geometry\": {\"cylinders\": 40, \"sides\": 1, \"sectors_per_track\": "
                         "18, \"sector_bytes\": 256, \"from\": \"boot sector\", \"text\": \"40 "
                         "cylinders, 1 side, 18 sectors of 256 bytes\"}"),
              std::string::npos)
        << r.out;
}

TEST_F(CliCatalog, ExitStatuses) {
    // Writing 0xFF at offsets 260 and 261 makes the image read as having no entry before its end
    // mark, as this case's expected error says.
    ByteString endFirst = DemoImage();
    endFirst[256 + 4] = '\xFF';
    endFirst[256 + 5] = '\xFF';
    struct Case {
        std::string args;
        int status;
        std::string errStart;     // empty: no error output
        std::string errLast = {}; // how the last error line ends, when it matters
    };
    // 184320 bytes is 40 × 18 × 256, the one-sided 40-cylinder length. So an all-zero image fits a
    // layout and is decoded after a warning with status 0. A missing, directory, empty or cut
    // image gives status 2, and wrong usage gives 1.
    const Case cases[] = {
        {"catalog", 1, "usage: varnex-cli catalog IMAGE [--json]"},
        {"catalog a b", 1, "usage: "},
        {"catalog --wide x", 1, "varnex-cli catalog: unknown option --wide"},
        {"catalog " + Quoted((m_dir / "missing.opd")), 2, "varnex-cli: cannot read the image: ",
         "File not found: " + (m_dir / "missing.opd") + "\n"},
        {"catalog " + Quoted((m_dir / "")), 2,
         "varnex-cli: cannot read the image: ", " is a directory, not a regular file\n"},
        {"catalog " + Quoted(m_dir.Write("end.opd", endFirst)), 2,
         "varnex-cli: ", "(no entry before its end mark)\n"},
        {"catalog " + Quoted(m_dir.Write("empty.opd", "")), 2,
         "varnex-cli: warning: ", "(the image ends before its first entry)\n"},
        {"catalog " + Quoted(m_dir.Write("cut.opd", DemoImage().substr(0, 271))), 2,
         "varnex-cli: warning: ", "(the image ends before its first entry)\n"},
        {"catalog " + Quoted(m_dir.Write("zeros.opd", ByteString(184320, '\0'))), 0,
         "varnex-cli: warning: ",
         "does not look like an Opus disk (no boot sector or disk entry); "
         "decoding it anyway.\n"},
    };
    // Each case's error must start as given and, where errLast is set, end as given. A failing run
    // may write at most two lines of error, such as a warning and then the error itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.errStart.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
        }
        if (!c.errLast.empty()) {
            // Guards the subtraction below, which would wrap around on a shorter error and make
            // substr throw.
            ASSERT_GE(r.err.size(), c.errLast.size());
            EXPECT_EQ(r.err.substr(r.err.size() - c.errLast.size()), c.errLast);
        }
        if (c.status != 0) {
            EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 2);
        }
    }
}

// An empty disk lists no rows and says so beside them, with its room.
TEST_F(CliCatalog, AnEmptyDiskSaysItHoldsNoFiles) {
    // 712 free blocks is the room of a new single-sided disk with nothing on it.
    const std::string sPath = m_dir.Write("empty.opd", OpusImageWriter("empty").Build());
    const CliRun r = Run("catalog " + Quoted(sPath));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // With no rows, the file count and free room go to the error stream, so standard output stays
    // empty.
    EXPECT_EQ(r.err, "varnex-cli: " + sPath + ": 0 files, 712 blocks free\n");
}

TEST_F(CliCatalog, AnOddLengthIsDecodedAfterAWarning) {
    struct Case {
        const char* sName;
        std::size_t lLength;  // the demo image padded to this many bytes
        std::string sWarning; // what follows the image's path
        bool bFilesNamed;     // headers read in the layout used claim too much
    };
    const Case cases[] = {
        {"odd.opd", 200000,
         " is 200000 bytes, a length that fits no Opus disk layout; decoding it anyway\n", false},
        // A one-sided disk read as two sides: the length decides, the
        // catalogue (on cylinder 0 of side 0 either way) still lists, and
        // each file whose header now comes from another sector is named.
        {"ds.opd", 368640,
         ": the boot sector states 40 cylinders, 1 side, 18 sectors of 256 bytes, "
         "but the file's length fits another layout, which is used\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        ByteString image = DemoImage();
        // Padding with 0xE5 leaves the demo's own bytes in place and changes only the length the
        // layout is chosen from.
        image.resize(c.lLength, '\xE5');
        const CliRun r = Run("catalog " + Quoted(m_dir.Write(c.sName, image)));
        EXPECT_EQ(r.status, 0);
        const std::string sFirst = "varnex-cli: warning: " + (m_dir / c.sName) + c.sWarning;
        ASSERT_EQ(r.err.substr(0, sFirst.size()), sFirst);
        const std::string sRest = r.err.substr(sFirst.size());
        // Only the 368640-byte case, twice the 184320 of one side, names files. The rest of its
        // error must then be header warnings only, and their 58,853 is 0xE5E5, two padding bytes
        // read as a header's length.
        EXPECT_EQ(!sRest.empty(), c.bFilesNamed) << sRest;
        std::istringstream rest(sRest);
        for (std::string sLine; std::getline(rest, sLine);)
            EXPECT_NE(sLine.find("] has a header claiming 58,853 bytes, more than its 1 block "
                                 "holds; only the bytes of its blocks are shown"),
                      std::string::npos)
                << sLine;
        // Whatever the warnings, the listing still starts with file 1.
        EXPECT_EQ(r.out.substr(0, 2), "1\t");
    }
}

TEST_F(CliCatalog, RealDisk) {
    const auto path = std::filesystem::path(VARNEX_CORPUS_DIR) / "rom_written_success.opd";
    // The corpus disk is optional, so when it is absent the test is skipped rather than failed.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "real Opus disk not found: " << path;
    const CliRun r = Run("catalog " + Quoted(path.string()));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1\tsuccess   \tBASIC\tLen: #0024 - 36\tRun: #000A - 10\tN/A: #0024 - 36\n");
}

} // namespace
} // namespace varnex
