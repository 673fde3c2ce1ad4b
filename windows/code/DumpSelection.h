#pragma once
// Which byte cells of the dump a grid selection copies: exactly those the
// grid highlights, the block between the anchor cell (lRow, lCol) and the
// end cell (lRowSel, lColSel) however it was made (downwards or upwards, to
// the left or the right, by mouse or keys). Only the sixteen byte columns of
// the data rows take part, and only cells that hold a byte (the last row of
// a dump may end early).

#include <functional>
#include <optional>
#include <string>

namespace varnex {

// True when the byte cell (lRow, lCol), lCol from 1 to 16, lies in the block.
bool InDumpSelection(int lRow, int lCol, int lAnchorRow, int lAnchorCol, int lRowSel, int lColSel);

// The texts of the block's byte cells in reading order, each followed by one
// space, no line breaks: "3E 01 CD ". Nothing when the block holds no byte
// (an empty file, or only the address or character columns), so a copy of
// it can leave the clipboard alone. cellText(row, col) reads a cell of the grid.
std::optional<std::string> DumpSelectionText(int lAnchorRow, int lAnchorCol, int lRowSel,
                                             int lColSel,
                                             const std::function<std::string(int, int)>& cellText);

} // namespace varnex
