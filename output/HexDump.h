#pragma once
// A file's bytes as the bytes window shows and prints them: one row per 16
// bytes with the Spectrum address of its first byte, the byte values in hex
// and the printable characters. The grid and varnex-cli both render this.

#include "OpusFileInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnex {

constexpr int kDumpBytesPerRow = 16;

// How a column's texts line up under its heading; General leaves it to the
// text (numbers right, words left).
enum class DumpAlign { General, Left, Centre };

struct DumpColumn {
    std::string sText; // the heading
    DumpAlign eAlign = DumpAlign::General;
};

// The dump's columns from left to right: the address centred, the sixteen
// byte columns, and the characters left-aligned under a heading sixteen
// characters wide. The grid's header and the printed header both come from
// here.
const std::vector<DumpColumn>& DumpColumns();

struct HexDumpRow {
    std::string sAddress;           // 4 upper-case hex digits
    std::vector<std::string> cells; // 1 to 16 two-digit byte values
    std::string sChars;             // the bytes 32..126 as themselves, 127 as 0xA9 "©", others "."
};

struct HexDump {
    std::vector<HexDumpRow> rows;
};

// Where the file's first byte lives on the Spectrum: a BASIC program at
// 23755 (PROG), CODE at its load address, anything else at 0.
std::uint32_t DumpAddressBase(const OpusFileInfo& file);

// One row per started group of 16 bytes. A file without data still gets one
// row, holding only the address, so the dump always says where it starts.
HexDump BuildHexDump(const OpusFileInfo& file);

// The text of a data cell as the grid shows it: lRow from 1, lCol 0 the
// address, 1 to 16 the bytes, 17 the characters; "" where the dump has
// nothing (the header row, past the last byte, outside the dump).
std::string DumpCellText(const HexDump& dump, int lRow, int lCol);

// The dump as it is printed: a header line "Address | 00 | ... | " of the
// columns' headings and one line per row, "   5CCB | 00 | 0A | ... | "
// (missing bytes as two spaces, a short character column padded to sixteen,
// so every row ends aligned).
std::vector<std::string> DumpPrintLines(const HexDump& dump);

} // namespace varnex
