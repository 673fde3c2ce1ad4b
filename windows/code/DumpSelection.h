#pragma once
// Which byte cells of the dump a grid selection copies. The selection is read
// as a run of bytes in reading order, from the anchor cell (lRow, lCol) to the
// end cell (lRowSel, lColSel): the rest of the first row, every row between,
// and the start of the last row. Only the sixteen byte columns of the data
// rows take part; a run that ends before it starts (upwards, or leftwards in
// one row) is empty.

#include <functional>
#include <string>

namespace varnex {

// True when the byte cell (lRow, lCol), lCol from 1 to 16, belongs to the run.
bool InDumpSelectionRun(int lRow, int lCol, int lAnchorRow, int lAnchorCol, int lRowSel,
                        int lColSel);

// The texts of the run's cells, each followed by one space, no line breaks:
// "3E 01 CD ". cellText(row, col) reads a cell of the grid.
std::string DumpSelectionText(int lAnchorRow, int lAnchorCol, int lRowSel, int lColSel,
                              const std::function<std::string(int, int)>& cellText);

} // namespace varnex
