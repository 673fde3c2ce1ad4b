/*
 * Derives a combo column's key and combo flag from the values set on it.
 */
#include "clsColumn.h"

namespace vor {

void clsColumn::SetColumn(int lColumn) {
    m_sKey = KeyFor(lColumn);
}

void clsColumn::SetComboIndex(int lComboIndex) {
    m_lComboIndex = lComboIndex;
    // Any negative index, not only -1, marks the column as not a combo.
    m_bIsCombo = lComboIndex >= 0;
}

std::string clsColumn::KeyFor(int lCol) {
    return std::to_string(lCol) + "_";
}

} // namespace vor
