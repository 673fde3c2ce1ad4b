#pragma once
// The small decisions of the grid control that do not need a window: how an
// editor is aligned, what a key does, how a selected block is ordered, how a
// cell is classified and how sizes turn into twips.

#include <cstdint>

namespace vor {

constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels and back (the grid draws on whole pixels).
int PixelsFromTwips(int lTwips);
constexpr int TwipsFromPixels(int lPixels) {
    return lPixels * kTwipsPerPixel;
}

// Nearest integer, halves to the even neighbour.
long RoundHalfEven(double dValue);

// Virtual key codes and the Shift state bits the control works with.
namespace VKey {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F10 = 121;
} // namespace VKey
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

enum class EditorAlign { Left, Centre, Right, Unchanged };
EditorAlign EditorAlignmentFor(int lAlignmentCode);

// A text edit opened by a control character (1..32: Enter, space, Esc,
// Backspace...) starts from the cell's text, all selected; any other code
// replaces the text by that character (or by nothing for 0).
constexpr bool StartEditKeepsCellText(int lCharCode) {
    return lCharCode >= 1 && lCharCode <= 32;
}

enum class ClipboardAction { None, Paste, Copy, Cut };
ClipboardAction ClipboardActionFor(int lKeyCode, int lShift, bool bAllowCopyPaste);

struct CellBlock {
    int lTop = 0, lLeft = 0, lBottom = 0, lRight = 0;
};
// The block between an anchor and a far corner, from top left to bottom right.
CellBlock OrderedBlock(int lRow, int lRowSel, int lCol, int lColSel);

// Cell classification: the control's own codes win over the grid's (0..4).
constexpr int kCellTypeStandard = 0, kCellTypeFixed = 1, kCellTypeLocked = 5, kCellTypeCombo = 6;
int ClassifyCell(bool bColumnIsCombo, bool bCellIsLocked, int lGridCellType);
int GridCellType(int lRow, int lCol, int lFixedRows, int lFixedCols);

// How rows are compared for one sort code (0..9).
struct SortRule {
    bool bSorts = false;      // 0 (none) and 9 (custom, no compare handler) leave rows alone
    bool bGeneric = false;    // numbers as numbers when both are numbers, else text
    bool bNumeric = false;    // always as numbers (text counts as 0)
    bool bIgnoreCase = false; // text comparison ignores letter case
    bool bDescending = false;
};
SortRule SortRuleFor(int lSortCode);

// Colours as 0x00BBGGRR.
constexpr std::int32_t PackColour(int r, int g, int b) {
    return static_cast<std::int32_t>((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF));
}
constexpr int RedOf(std::int32_t c) {
    return c & 0xFF;
}
constexpr int GreenOf(std::int32_t c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(std::int32_t c) {
    return (c >> 16) & 0xFF;
}

} // namespace vor
