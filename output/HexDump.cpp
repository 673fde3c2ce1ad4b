/*
 * Builds the hex dump of a record's bytes and renders it in two ways. BuildHexDump walks the data
 * 16 bytes at a time from the address DumpAddressBase gives, and fills each row with its address,
 * hex cells and character text. DumpCellText serves the grid one cell at a time from that dump.
 * DumpPrintLines turns the same rows into printed lines under the headings from DumpColumns, which
 * is built once and shared by both renderings.
 */
#include "HexDump.h"

#include "ByteString.h"
#include "FileKind.h"
#include "ZXCodes.h"

#include <algorithm>

namespace varnex {

namespace {
// PROG, the base address for a BASIC program.
constexpr std::uint32_t kBasicProgramStart = 23755;

// The grid shows an address in four digits: 0x10000 and up wrap to 0000.
std::string AddressText(std::uint32_t lAddress) {
    // For example, CODE loaded at 0xFFF0 with 32 bytes gives a second row whose address shows as
    // "0000".
    return Hex(lAddress & 0xFFFF, 4);
}

char DumpChar(std::uint8_t by) {
    // 127 is the Spectrum's copyright sign; in the program's code page the
    // same sign is 0xA9, which every screen font and printer draws (0x7F
    // itself draws as nothing, or as a box that differs between the two).
    if (by == kZXCopyright) return kZXCopyrightSign;
    // Only 32 to 126 show as themselves; control codes and bytes of 128 and up show as ".".
    return by >= 32 && by < kZXCopyright ? static_cast<char>(by) : '.';
}
} // namespace

// A file with no known type matches neither test and gives 0; a CODE load address is cut to 16
// bits.
std::uint32_t DumpAddressBase(const OpusFileInfo& file) {
    const std::optional<SpectrumFileType> type = FileTypeOf(file);
    if (type == SpectrumFileType::Basic) return kBasicProgramStart;
    if (type == SpectrumFileType::Code) return static_cast<std::uint32_t>(file.Param1) & 0xFFFF;
    return 0;
}

HexDump BuildHexDump(const OpusFileInfo& file) {
    HexDump dump;
    const std::uint32_t base = DumpAddressBase(file);
    const std::string_view data = file.Data;
    std::size_t i = 0;
    // A do-while, so empty data still yields one row holding only the base address.
    do {
        HexDumpRow row;
        row.sAddress = AddressText(base + static_cast<std::uint32_t>(i));
        // Shares i with the outer loop. For 20 bytes, row one gets 16 cells and row two, at
        // base+16, gets 4.
        for (int c = 0; c < kDumpBytesPerRow && i < data.size(); ++c, ++i) {
            const std::uint8_t by = ByteAt(data, i);
            row.cells.push_back(Hex(by, 2));
            row.sChars.push_back(DumpChar(by));
        }
        dump.rows.push_back(std::move(row));
    } while (i < data.size());
    return dump;
}

const std::vector<DumpColumn>& DumpColumns() {
    // A function-local static is built on the first call only, so both renderers see the same
    // vector.
    static const std::vector<DumpColumn> columns = [] {
        std::vector<DumpColumn> c{{"Address", DumpAlign::Centre}};
        for (int i = 0; i < kDumpBytesPerRow; ++i)
            c.push_back({Hex(static_cast<std::uint32_t>(i), 2), DumpAlign::General});
        // Padded to sixteen characters, the width of a full character column.
        c.push_back({"     ASCII      ", DumpAlign::Left});
        return c;
    }();
    return columns;
}

std::string DumpCellText(const HexDump& dump, int lRow, int lCol) {
    // Rows count from 1, because row 0 is the grid's header row.
    if (lRow < 1 || static_cast<std::size_t>(lRow) > dump.rows.size()) return {};
    const HexDumpRow& row = dump.rows[static_cast<std::size_t>(lRow - 1)];
    if (lCol == 0) return row.sAddress;
    if (lCol == kDumpBytesPerRow + 1) return row.sChars;
    if (lCol < 1 || static_cast<std::size_t>(lCol) > row.cells.size()) return {};
    return row.cells[static_cast<std::size_t>(lCol - 1)];
}

std::vector<std::string> DumpPrintLines(const HexDump& dump) {
    std::vector<std::string> lines;
    lines.reserve(dump.rows.size() + 1);
    std::string header;
    for (const DumpColumn& column : DumpColumns())
        header += column.sText + " | ";
    lines.push_back(std::move(header));

    for (const auto& row : dump.rows) {
        // Three spaces and four digits make the seven characters of "Address", so the bars line up
        // with the header.
        std::string line = "   " + row.sAddress + " | ";
        for (int c = 0; c < kDumpBytesPerRow; ++c) {
            const std::string cell = c < static_cast<int>(row.cells.size()) ? row.cells[c] : "";
            // A missing cell becomes two spaces, so the bars still line up.
            line += std::string(cell.size() < 2 ? 2 - cell.size() : 0, ' ') + cell + " | ";
        }
        // A short last row keeps its closing bar under the others.
        line += row.sChars +
                std::string(kDumpBytesPerRow -
                                std::min<std::size_t>(row.sChars.size(), kDumpBytesPerRow),
                            ' ') +
                " | ";
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace varnex
