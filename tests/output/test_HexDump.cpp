/*
 * Checks how BuildHexDump lays a file's bytes out in rows of 16, each headed by an address that
 * depends on the file's type. It also checks how DumpPrintLines turns those rows into bordered
 * text lines with a character column.
 */
#include "HexDump.h"
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

using namespace varnex;
using namespace varnex::test;

namespace {
// Returns n bytes counting up from `from` and wrapping at 256, so Count(18, 0x41) gives "A" to
// "R".
std::string Count(std::size_t n, int from = 0) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(static_cast<char>((from + i) & 0xFF));
    return s;
}
} // namespace

// Only CODE files start at their first parameter. BASIC starts at 5CCB, while arrays and unknown
// types start at 0, and addresses wrap from FFFF to 0000. An empty file still gets one row, with
// its address and no cells.
TEST(HexDump, AddressesByTypeRowsAndCells) {
    const struct {
        const char* sCase;
        OpusFileInfo file;
        std::vector<std::string> addresses;
        std::size_t lastRowCells;
    } cases[] = {
        {"CODE of 20 bytes at 32768", MakeRecord(3, "c", Count(20), 32768), {"8000", "8010"}, 4},
        {"BASIC starts at PROG", MakeRecord(0, "b", Count(17), 10), {"5CCB", "5CDB"}, 1},
        {"CODE wrapping past 64K", MakeRecord(3, "w", Count(32), 65520), {"FFF0", "0000"}, 16},
        {"number array at 0", MakeRecord(1, "n", Count(16), 0x8100), {"0000"}, 16},
        {"character array at 0",
         MakeRecord(2, "s", Count(33), 0xC100),
         {"0000", "0010", "0020"},
         1},
        {"unknown type at 0", MakeRecord(9, "u", Count(3), 0x4000), {"0000"}, 3},
        {"empty file keeps its address", MakeRecord(3, "e", "", 0x4000), {"4000"}, 0},
    };
    for (const auto& c : cases) {
        const HexDump dump = BuildHexDump(c.file);
        std::vector<std::string> addresses;
        for (const auto& row : dump.rows)
            addresses.push_back(row.sAddress);
        EXPECT_EQ(addresses, c.addresses) << c.sCase;
        EXPECT_EQ(dump.rows.back().cells.size(), c.lastRowCells) << c.sCase;
        EXPECT_EQ(dump.rows.back().sChars.size(), c.lastRowCells) << c.sCase;
    }
}

// In the character column, bytes below 0x20 and from 0x80 up show as dots, while space and letters
// show as themselves.
TEST(HexDump, CellsAndCharacterColumn) {
    const auto dump = BuildHexDump(MakeRecord(3, "c",
                                              std::string("\x1F\x20\x7F\x80\x0A\xFF"
                                                          "Az",
                                                          8),
                                              0));
    ASSERT_EQ(dump.rows.size(), 1u);
    EXPECT_EQ(dump.rows[0].cells,
              (std::vector<std::string>{"1F", "20", "7F", "80", "0A", "FF", "41", "7A"}));
    // 127 shows as the copyright sign it is on the Spectrum.
    EXPECT_EQ(dump.rows[0].sChars, ". \xA9...Az");
}

TEST(HexDump, PrintedLines) {
    // Eighteen bytes from 0x41, typed as BASIC, give a full row at 5CCB and a row of two at 5CDB.
    // Empty cells keep their width, and the character column is padded to 16.
    const auto lines = DumpPrintLines(BuildHexDump(MakeRecord(0, "p", Count(18, 0x41))));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Address | 00 | 01 | 02 | 03 | 04 | 05 | 06 | 07 | 08 | 09 | 0A | 0B | "
                        "0C | 0D | 0E | 0F |      ASCII       | ");
    EXPECT_EQ(lines[1], "   5CCB | 41 | 42 | 43 | 44 | 45 | 46 | 47 | 48 | 49 | 4A | 4B | 4C | "
                        "4D | 4E | 4F | 50 | ABCDEFGHIJKLMNOP | ");
    EXPECT_EQ(lines[2], "   5CDB | 51 | 52 |    |    |    |    |    |    |    |    |    |    | "
                        "   |    |    |    | QR               | ");
}
