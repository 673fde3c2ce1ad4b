/*
 * Pure rules for units, key handling, sorting and cell classes, kept free of any widget.
 */
#include "GridRules.h"

#include <algorithm>
#include <cmath>

namespace vor {

int PixelsFromTwips(int lTwips) {
    // 2115 twips / 15 = 141 pixels; 22 twips = 1.47 pixels rounds to 1.
    return static_cast<int>(RoundHalfEven(static_cast<double>(lTwips) / kTwipsPerPixel));
}

// The default floating-point rounding mode rounds halves to even.
long RoundHalfEven(double dValue) {
    // With that mode, 2.5 becomes 2 and 3.5 becomes 4.
    return std::lrint(dValue);
}

EditorAlign EditorAlignmentFor(int lAlignmentCode) {
    switch (lAlignmentCode) {
    case 0:
    case 1:
    case 2:
    // General (9) opens the editor left-aligned; a code outside 0..9 leaves the editor's alignment
    // as it is.
    case 9:
        return EditorAlign::Left;
    case 3:
    case 4:
    case 5:
        return EditorAlign::Centre;
    case 6:
    case 7:
    case 8:
        return EditorAlign::Right;
    default:
        return EditorAlign::Unchanged;
    }
}

ClipboardAction ClipboardActionFor(int lKeyCode, int lShift, bool bAllowCopyPaste) {
    if (!bAllowCopyPaste) return ClipboardAction::None;
    const bool bShift = (lShift & kShiftMask) != 0;
    const bool bCtrl = (lShift & kCtrlMask) != 0;
    if (lKeyCode == VKey::Insert) {
        // Shift wins over Ctrl when both are held on Insert; Ctrl+Delete and a bare Insert do
        // nothing.
        if (bShift) return ClipboardAction::Paste;
        if (bCtrl) return ClipboardAction::Copy;
    } else if (lKeyCode == VKey::Delete && bShift) {
        return ClipboardAction::Cut;
    }
    return ClipboardAction::None;
}

CellBlock OrderedBlock(int lRow, int lRowSel, int lCol, int lColSel) {
    // Anchor row 5, column 2 with far corner row 3, column 7 gives top 3, left 2, bottom 5, right
    // 7.
    return {std::min(lRow, lRowSel), std::min(lCol, lColSel), std::max(lRow, lRowSel),
            std::max(lCol, lColSel)};
}

int ClassifyCell(bool bColumnIsCombo, bool bCellIsLocked, int lGridCellType) {
    // A combo column outranks a lock, and either outranks the grid's own code.
    if (bColumnIsCombo) return kCellTypeCombo;
    if (bCellIsLocked) return kCellTypeLocked;
    return lGridCellType;
}

int GridCellType(int lRow, int lCol, int lFixedRows, int lFixedCols) {
    return (lRow < lFixedRows || lCol < lFixedCols) ? kCellTypeFixed : kCellTypeStandard;
}

SortRule SortRuleFor(int lSortCode) {
    SortRule rule;
    switch (lSortCode) {
    case 1:
    case 2:
        rule.bGeneric = rule.bIgnoreCase = true;
        break;
    case 3:
    case 4:
        rule.bNumeric = true;
        break;
    case 5:
    case 6:
        rule.bIgnoreCase = true;
        break;
    case 7:
    case 8:
        break;
    default:
        // Codes 0, 9 and any unknown value return with bSorts false.
        return rule;
    }
    rule.bSorts = true;
    // Odd codes sort ascending, even ones descending: 4 is numeric descending, 7 case-sensitive
    // text ascending.
    rule.bDescending = lSortCode % 2 == 0;
    return rule;
}

} // namespace vor
