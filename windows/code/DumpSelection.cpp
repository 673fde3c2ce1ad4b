/*
 * Decides which grid cells belong to the block between an anchor cell and an end cell, and gathers
 * their texts for copying. InDumpSelection tests a cell against the block's corners taken in
 * either order. DumpSelectionText walks the same block, clamped to data rows and byte columns, and
 * reads each cell through the caller's cellText.
 */
#include "DumpSelection.h"

#include "HexDump.h"

#include <algorithm>

namespace varnex {

bool InDumpSelection(int lRow, int lCol, int lAnchorRow, int lAnchorCol, int lRowSel, int lColSel) {
    return lRow >= std::min(lAnchorRow, lRowSel) && lRow <= std::max(lAnchorRow, lRowSel) &&
           lCol >= std::min(lAnchorCol, lColSel) && lCol <= std::max(lAnchorCol, lColSel);
}

std::optional<std::string> DumpSelectionText(int lAnchorRow, int lAnchorCol, int lRowSel,
                                             int lColSel,
                                             const std::function<std::string(int, int)>& cellText) {
    std::string sText;
    // Row 0 holds the column headings, never bytes: a grid with no data rows
    // leaves its current cell there.
    const int lTop = std::max(std::min(lAnchorRow, lRowSel), 1);
    const int lBottom = std::max(lAnchorRow, lRowSel);
    const int lLeft = std::max(std::min(lAnchorCol, lColSel), 1);
    // Clamping drops the address and character columns, so a block made only of those yields
    // nothing.
    const int lRight = std::min(std::max(lAnchorCol, lColSel), kDumpBytesPerRow);
    for (int r = lTop; r <= lBottom; ++r)
        for (int c = lLeft; c <= lRight; ++c)
            if (std::string sCell = cellText(r, c); !sCell.empty()) sText += sCell + " ";
    if (sText.empty()) return std::nullopt;
    return sText;
}

} // namespace varnex
