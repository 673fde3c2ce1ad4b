/*
 * Keeps a locked cell's row, column and its key in step on each move.
 */
#include "clsCell.h"

namespace vor {

void clsCell::SetPosition(int lRow, int lCol) {
    m_lCellRow = lRow;
    m_lCellColumn = lCol;
    m_sKey = KeyFor(lRow, lCol);
}

std::string clsCell::KeyFor(int lRow, int lCol) {
    return std::to_string(lRow) + "," + std::to_string(lCol);
}

} // namespace vor
