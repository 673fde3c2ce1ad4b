#include "DumpSelection.h"

#include "HexDump.h"

#include <algorithm>

namespace varnex {

bool InDumpSelectionRun(int lRow, int lCol, int lAnchorRow, int lAnchorCol, int lRowSel,
                        int lColSel) {
    if (lRow < lAnchorRow || lRow > lRowSel) return false;
    if (lAnchorRow == lRowSel) return lCol >= lAnchorCol && lCol <= lColSel;
    if (lRow == lAnchorRow) return lCol >= lAnchorCol;
    if (lRow == lRowSel) return lCol <= lColSel;
    return true;
}

std::string DumpSelectionText(int lAnchorRow, int lAnchorCol, int lRowSel, int lColSel,
                              const std::function<std::string(int, int)>& cellText) {
    std::string sText;
    // Row 0 holds the column headings, never bytes: a grid with no data rows
    // leaves its current cell there.
    for (int r = std::max(lAnchorRow, 1); r <= lRowSel; ++r)
        for (int c = 1; c <= kDumpBytesPerRow; ++c)
            if (InDumpSelectionRun(r, c, lAnchorRow, lAnchorCol, lRowSel, lColSel))
                sText += cellText(r, c) + " ";
    return sText;
}

} // namespace varnex
