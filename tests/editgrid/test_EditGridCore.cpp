// The grid control's rules that need no window.

#include "core/FormatString.h"
#include "core/GridRules.h"
#include "core/KeyedCollection.h"
#include "core/VorEditableGridError.h"
#include "core/clsCell.h"
#include "core/clsColumn.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vor;

// A cell key is row, comma, column, and a column key is the number with a trailing underscore. So
// (1, 23) and (12, 3) differ, column 12 never matches a cell key, and negative rows keep their
// minus sign.
TEST(EditGridKeys, CellAndColumnKeysNeverCollide) {
    clsCell a, b;
    a.SetPosition(1, 23);
    b.SetPosition(12, 3);
    EXPECT_EQ(a.Key(), "1,23");
    EXPECT_EQ(b.Key(), "12,3");
    clsColumn c;
    c.SetColumn(12);
    EXPECT_EQ(c.Key(), "12_");
    clsCell negative;
    negative.SetPosition(-1, 5);
    EXPECT_EQ(negative.Key(), "-1,5");
}

// A new column is not a combo; index 0 already counts as one, and -1 clears it.
TEST(EditGridKeys, IsComboFollowsComboIndex) {
    clsColumn c;
    EXPECT_FALSE(c.IsCombo());
    c.SetComboIndex(0);
    EXPECT_TRUE(c.IsCombo());
    c.SetComboIndex(-1);
    EXPECT_FALSE(c.IsCombo());
}

TEST(EditGridCollection, FindsByKeyWalksInInsertionOrderAndRefusesDuplicates) {
    KeyedCollection<clsCell> cells;
    // Cells are added under their own keys in the order 5, 1, 3.
    for (int r : {5, 1, 3}) {
        auto cell = std::make_unique<clsCell>();
        cell->SetPosition(r, 0);
        const std::string key = cell->Key();
        cells.Add(std::move(cell), key);
    }
    ASSERT_NE(cells.Find("1,0"), nullptr);
    EXPECT_EQ(cells.Find("1,0")->CellRow(), 1);
    EXPECT_EQ(cells.Find("2,0"), nullptr);
    std::vector<int> order;
    // ForEach visits items in insertion order, not in key or row order.
    cells.ForEach([&](const clsCell& c) { order.push_back(c.CellRow()); });
    EXPECT_EQ(order, (std::vector<int>{5, 1, 3}));
    try {
        // The new cell's position does not matter; only the key argument collides with the stored
        // 1,0.
        cells.Add(std::make_unique<clsCell>(), "1,0");
        FAIL() << "a duplicate key was accepted";
    } catch (const VorEditableGridError& e) {
        EXPECT_EQ(e.Number(), VorErrorNumber::DuplicateKey);
    }
    // Clear drops every item and key, so a former key is no longer found.
    cells.Clear();
    EXPECT_EQ(cells.Count(), 0u);
    EXPECT_EQ(cells.Find("5,0"), nullptr);
}

// Columns are split at each bar, so n bars give n + 1 columns and an empty string gives none. A
// leading ^, < or > sets centre, left or right alignment and is taken off the header. A header
// without one is General.
TEST(EditGridFormatString, SplitsHeadersAndTakesAlignmentMarksOff) {
    const auto cols = ParseFormatString("^Address|00|0F|<     ASCII      |>Right|^|<");
    ASSERT_EQ(cols.size(), 7u);
    EXPECT_EQ(cols[0].sHeader, "Address");
    EXPECT_EQ(cols[0].eAlign, ColumnAlign::Centre);
    EXPECT_EQ(cols[1].sHeader, "00");
    EXPECT_EQ(cols[1].eAlign, ColumnAlign::General);
    EXPECT_EQ(cols[3].sHeader, "     ASCII      "); // spaces kept: they widen the column
    EXPECT_EQ(cols[3].eAlign, ColumnAlign::Left);
    EXPECT_EQ(cols[4].eAlign, ColumnAlign::Right);
    EXPECT_EQ(cols[5].sHeader, "");
    EXPECT_EQ(cols[6].sHeader, "");
    EXPECT_TRUE(ParseFormatString("").empty());
    EXPECT_EQ(ParseFormatString("|").size(), 2u);
    // The numeric alignment codes for Centre and General are 4 and 9.
    EXPECT_EQ(AlignmentCodeFor(ColumnAlign::Centre), 4);
    EXPECT_EQ(AlignmentCodeFor(ColumnAlign::General), 9);
}

// Parsing then writing gives back every input exactly, including the empty and bar-only layouts.
// Writing then parsing keeps each header and alignment.
TEST(EditGridFormatString, WrittenLayoutsReadBackAsTheyWere) {
    for (const char* sFormat :
         {"^Address|00|0F|<     ASCII      |>Right|^|<", "", "|", "one", ">a|b"})
        EXPECT_EQ(MakeFormatString(ParseFormatString(sFormat)), sFormat);
    const std::vector<FormatColumn> columns{
        {"Name", ColumnAlign::Left}, {"", ColumnAlign::General}, {"n", ColumnAlign::Right}};
    const auto back = ParseFormatString(MakeFormatString(columns));
    ASSERT_EQ(back.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(back[i].sHeader, columns[i].sHeader) << i;
        EXPECT_EQ(back[i].eAlign, columns[i].eAlign) << i;
    }
}

// Codes 0 to 2 put the editor left, 3 to 5 centre, 6 to 8 right and 9 left. Any code outside 0 to
// 9 leaves the alignment unchanged.
TEST(EditGridRules, EditorAlignmentFollowsTheCellCode) {
    const EditorAlign expected[] = {EditorAlign::Left,   EditorAlign::Left,   EditorAlign::Left,
                                    EditorAlign::Centre, EditorAlign::Centre, EditorAlign::Centre,
                                    EditorAlign::Right,  EditorAlign::Right,  EditorAlign::Right,
                                    EditorAlign::Left};
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(EditorAlignmentFor(code), expected[code]) << code;
    EXPECT_EQ(EditorAlignmentFor(10), EditorAlign::Unchanged);
    EXPECT_EQ(EditorAlignmentFor(-1), EditorAlign::Unchanged);
}

// The cases bracket the range 1 to 32. Codes in it keep the cell's text when editing starts; 0,
// 33, letters and negatives do not.
TEST(EditGridRules, ControlCharactersKeepTheCellText) {
    const struct {
        int lCharCode;
        bool bKeeps;
    } cases[] = {{0, false}, {1, true},   {8, true},    {13, true}, {27, true},
                 {32, true}, {33, false}, {'A', false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(StartEditKeepsCellText(c.lCharCode), c.bKeeps) << c.lCharCode;
}

// A key code, a modifier mask and whether clipboard actions are allowed, with the action expected
// for them.
struct ClipboardCase {
    int key, shift;
    bool allow;
    ClipboardAction action;
};

class EditGridClipboardKeys : public ::testing::TestWithParam<ClipboardCase> {};

// With both Shift and Ctrl held, Insert pastes rather than copies, because Shift is checked first.
// Shift+Delete cuts, while Ctrl+Delete, Ctrl+C and Ctrl+V do nothing. When the clipboard is
// disallowed, every key gives None.
TEST_P(EditGridClipboardKeys, ShiftIsTestedBeforeCtrl) {
    const ClipboardCase& c = GetParam();
    EXPECT_EQ(ClipboardActionFor(c.key, c.shift, c.allow), c.action);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditGridClipboardKeys,
    ::testing::Values(ClipboardCase{VKey::Insert, kShiftMask, true, ClipboardAction::Paste},
                      ClipboardCase{VKey::Insert, kCtrlMask, true, ClipboardAction::Copy},
                      ClipboardCase{VKey::Insert, kShiftMask | kCtrlMask, true,
                                    ClipboardAction::Paste},
                      ClipboardCase{VKey::Delete, kShiftMask, true, ClipboardAction::Cut},
                      ClipboardCase{VKey::Delete, kCtrlMask, true, ClipboardAction::None},
                      ClipboardCase{VKey::Insert, 0, true, ClipboardAction::None},
                      ClipboardCase{'C', kCtrlMask, true, ClipboardAction::None},
                      ClipboardCase{'V', kCtrlMask, true, ClipboardAction::None},
                      ClipboardCase{VKey::Insert, kShiftMask, false, ClipboardAction::None},
                      ClipboardCase{VKey::Delete, kShiftMask, false, ClipboardAction::None}));

// The first two arguments are rows and the last two columns, each pair in either order. The block
// sorts each pair, so (5, 2, 7, 3) gives top 2, bottom 5, left 3, right 7.
TEST(EditGridRules, BlocksRunFromTopLeftToBottomRight) {
    const CellBlock reversed = OrderedBlock(5, 2, 7, 3);
    EXPECT_EQ(reversed.lTop, 2);
    EXPECT_EQ(reversed.lBottom, 5);
    EXPECT_EQ(reversed.lLeft, 3);
    EXPECT_EQ(reversed.lRight, 7);
    const CellBlock forward = OrderedBlock(2, 5, 3, 7);
    EXPECT_EQ(forward.lTop, reversed.lTop);
    EXPECT_EQ(forward.lRight, reversed.lRight);
}

// A combo cell wins over a lock, and a lock over the type passed in. GridCellType gives Fixed when
// either of its first two arguments is below its matching count. So (3, 0, 1, 1) is fixed through
// its second argument, and nothing is fixed when both counts are zero.
TEST(EditGridRules, ComboBeatsLockBeatsTheGridsOwnType) {
    EXPECT_EQ(ClassifyCell(true, true, kCellTypeFixed), kCellTypeCombo);
    EXPECT_EQ(ClassifyCell(false, true, kCellTypeStandard), kCellTypeLocked);
    EXPECT_EQ(ClassifyCell(false, false, kCellTypeFixed), kCellTypeFixed);
    EXPECT_EQ(GridCellType(0, 0, 1, 1), kCellTypeFixed);
    EXPECT_EQ(GridCellType(3, 0, 1, 1), kCellTypeFixed);
    EXPECT_EQ(GridCellType(3, 2, 1, 1), kCellTypeStandard);
    EXPECT_EQ(GridCellType(0, 0, 0, 0), kCellTypeStandard);
}

// Halves round to the even neighbour, negatives included. Fifteen twips make a pixel: 3000 / 15 =
// 200, 2000 / 15 = 133.3 rounds to 133, 22 / 15 = 1.47 rounds to 1, and 16 pixels give 240 twips.
TEST(EditGridSizes, TwipsAndHalvesToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(PixelsFromTwips(3000), 200);
    EXPECT_EQ(PixelsFromTwips(2000), 133);
    EXPECT_EQ(PixelsFromTwips(22), 1);
    EXPECT_EQ(TwipsFromPixels(16), 240);
}

struct SortCase {
    int lCode;
    SortRule rule;
};

// Lets gtest name a failing parameter by its sort code.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << "sort code " << c.lCode;
}

// Compares all five flags, for the check in the sort test.
bool operator==(const SortRule& a, const SortRule& b) {
    return a.bSorts == b.bSorts && a.bGeneric == b.bGeneric && a.bNumeric == b.bNumeric &&
           a.bIgnoreCase == b.bIgnoreCase && a.bDescending == b.bDescending;
}

class EditGridSort : public ::testing::TestWithParam<SortCase> {};

// Codes 1 and 2 sort generically ignoring case, 3 and 4 numerically, 5 and 6 as text ignoring
// case, and 7 and 8 as text with case. In each pair the odd code ascends and the even one
// descends. 0, 9 and 42 do not sort.
TEST_P(EditGridSort, CodesMapToComparisons) {
    const SortCase& c = GetParam();
    const SortRule rule = SortRuleFor(c.lCode);
    EXPECT_TRUE(rule == c.rule) << "sorts " << rule.bSorts << " generic " << rule.bGeneric
                                << " numeric " << rule.bNumeric << " ignore case "
                                << rule.bIgnoreCase << " descending " << rule.bDescending;
}

// sorts, generic, numeric, ignore case, descending
INSTANTIATE_TEST_SUITE_P(Codes, EditGridSort,
                         ::testing::Values(SortCase{0, {false, false, false, false, false}},
                                           SortCase{1, {true, true, false, true, false}},
                                           SortCase{2, {true, true, false, true, true}},
                                           SortCase{3, {true, false, true, false, false}},
                                           SortCase{4, {true, false, true, false, true}},
                                           SortCase{5, {true, false, false, true, false}},
                                           SortCase{6, {true, false, false, true, true}},
                                           SortCase{7, {true, false, false, false, false}},
                                           SortCase{8, {true, false, false, false, true}},
                                           SortCase{9, {false, false, false, false, false}},
                                           SortCase{42, {false, false, false, false, false}}));

// Red is the lowest byte, then green, then blue, with the top byte zero; each getter pulls its
// byte back out.
TEST(EditGridColours, PackedAsBlueGreenRed) {
    EXPECT_EQ(PackColour(0x12, 0x34, 0x56), 0x00563412);
    EXPECT_EQ(RedOf(0x00563412), 0x12);
    EXPECT_EQ(GreenOf(0x00563412), 0x34);
    EXPECT_EQ(BlueOf(0x00563412), 0x56);
}
