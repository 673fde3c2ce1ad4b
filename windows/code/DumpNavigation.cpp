/*
 * Maps grid cells and typed addresses to byte offsets of a dump, and builds the status line from
 * them. ByteAtCell is the shared step: DumpStatusText uses it for the cursor cell and for every
 * cell of the highlighted block. ByteForAddress turns a typed address into an offset from the base
 * address, wrapping at 64K. Each of the three gives nothing rather than an offset at or past the
 * end of the data.
 */
#include "DumpNavigation.h"

#include "AddressText.h"
#include "ByteString.h"
#include "HexDump.h"

#include <algorithm>

namespace varnex {

namespace {

// An offset in decimal and then as four hex digits: 18 gives "18 (#0012)".
std::string OffsetText(std::size_t lByte) {
    return std::to_string(lByte) + " (#" + Hex(static_cast<std::uint32_t>(lByte), 4) + ")";
}

} // namespace

std::optional<std::size_t> ByteAtCell(int lRow, int lCol, std::size_t nBytes) {
    if (lRow < 1) return std::nullopt;
    // The address column 0 and the character column after the bytes fall back to the row's first
    // byte.
    const int lInRow = lCol >= 1 && lCol <= kDumpBytesPerRow ? lCol - 1 : 0;
    // With 16 bytes a row, row 2 column 3 gives (2-1)*16 + 2 = 18.
    const std::size_t lByte = std::size_t(lRow - 1) * kDumpBytesPerRow + std::size_t(lInRow);
    if (lByte >= nBytes) return std::nullopt;
    return lByte;
}

std::string DumpStatusText(std::string_view sData, std::uint32_t lBase, int lRow, int lCol,
                           int lRowSel, int lColSel) {
    if (sData.empty()) return "No bytes";
    std::string s;
    if (const std::optional<std::size_t> cursor = ByteAtCell(lRow, lCol, sData.size())) {
        const auto by = static_cast<std::uint8_t>(sData[*cursor]);
        // The address is masked to 16 bits, so base #FFF0 with offset 32 shows #0010.
        s = "Offset " + OffsetText(*cursor) + "  Address #" +
            Hex((lBase + static_cast<std::uint32_t>(*cursor)) & 0xFFFF, 4) + "  Value #" +
            Hex(by, 2) + " (" + std::to_string(by) + ")";
    }
    // The block the grid highlights, counted in the bytes it holds.
    const int lTop = std::max(std::min(lRow, lRowSel), 1), lBottom = std::max(lRow, lRowSel);
    // Only data rows and byte columns count. The bottom row is not clamped, because ByteAtCell
    // drops cells past the end.
    const int lLeft = std::max(std::min(lCol, lColSel), 1);
    const int lRight = std::min(std::max(lCol, lColSel), kDumpBytesPerRow);
    std::size_t nSelected = 0;
    std::optional<std::size_t> first;
    for (int r = lTop; r <= lBottom; ++r)
        for (int c = lLeft; c <= lRight; ++c)
            if (const auto b = ByteAtCell(r, c, sData.size())) {
                // Cells are visited in reading order, so first is the block's lowest offset.
                if (!first) first = b;
                ++nSelected;
            }
    // A lone selected byte is reported only when the cursor part is empty, that is, when the
    // cursor stands on no byte.
    if (nSelected > 1 || (nSelected == 1 && s.empty()))
        s += std::string(s.empty() ? "" : "  \xB7  ") + "Selection: " + std::to_string(nSelected) +
             (nSelected == 1 ? " byte" : " bytes") + " from offset " + OffsetText(*first);
    return s;
}

std::optional<std::size_t> ByteForAddress(std::string_view sTyped, std::uint32_t lBase,
                                          std::size_t nBytes) {
    const std::optional<std::uint16_t> address = ParseAddress(sTyped);
    if (!address) return std::nullopt;
    const std::uint32_t lAddress = *address;
    // Addresses wrap at 64K as the dump's do: a file loaded at FFF0 goes on at 0000.
    const std::size_t lByte = (lAddress - lBase) & 0xFFFF;
    if (lByte >= nBytes) return std::nullopt;
    return lByte;
}

} // namespace varnex
