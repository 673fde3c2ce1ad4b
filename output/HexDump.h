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

// The grid's header layout: address centred, the sixteen byte columns, and
// the characters left-aligned under a header sixteen characters wide.
extern const char* const kDumpFormatString;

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

// The header cells of the grid, column 0 to 17, with the format string's
// alignment marks "<" and "^" taken out.
std::vector<std::string> DumpHeaderCells();

// The dump as it is printed: a header line "Address | 00 | ... | " and one
// line per row, "   5CCB | 00 | 0A | ... | " (missing bytes as two spaces, a
// short character column padded to sixteen, so every row ends aligned).
std::vector<std::string> DumpPrintLines(const std::vector<std::string>& headerCells,
                                        const HexDump& dump);
std::vector<std::string> DumpPrintLines(const HexDump& dump);

} // namespace varnex
