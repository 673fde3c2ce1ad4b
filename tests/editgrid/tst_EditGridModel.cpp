// The control's own state: cell locks and their colours, combo columns and
// their editors, cell classification, and the property surface with sizing.

#include "ctlVorEditableGrid.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QtTest>

#include <cmath>

using vor::ctlVorEditableGrid;
using vor::VorEditableGridError;

namespace {

// Twips from a measure in pixels, rounded as the control rounds: halves to even.
int Twips(double dPixels) {
    // Pixels are multiplied by 15 and rounded by the current rounding mode, which by default sends
    // halves to the even neighbour: 1.5 px gives 22.5 and becomes 22, while 0.5 px gives 7.5 and
    // becomes 8.
    return int(std::nearbyint(dPixels * 15));
}

// The tests only compare these three colours for equality with what the grid reports, so they just
// need to differ from each other and from the default colours.
constexpr int kRed = 0x0000FF;
constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xFF0000;

// The defaulted == lets one QCOMPARE check all four coordinates at once. A failed operation or a
// colour change must leave all four as they were.
struct SelectionState {
    int row, col, rowSel, colSel;
    bool operator==(const SelectionState&) const = default;
};

// The brace initialiser follows the field order: row, col, rowSel, colSel.
SelectionState SelectionOf(const ctlVorEditableGrid& g) {
    return {g.Row(), g.Col(), g.RowSel(), g.ColSel()};
}

// A grid of 10 x 8 with the user's selection from (4, 2) to (6, 5).
void SetUp(ctlVorEditableGrid& g) {
    // Row and Col are set before ColSel and RowSel on purpose. Setting Row or Col collapses the
    // selection onto the current cell, so in any other order the far corner would be lost.
    g.SetRows(10);
    g.SetCols(8);
    g.SetCol(2);
    g.SetRow(4);
    g.SetColSel(5);
    g.SetRowSel(6);
}

// Grid()->CellBackColor reads only the current cell. So the helper moves the current cell to (row,
// col), reads the colour, and then puts the whole selection back.
int CellBackAt(ctlVorEditableGrid& g, int row, int col) {
    const SelectionState before = SelectionOf(g);
    g.SetCol(col);
    g.SetRow(row);
    const int colour = g.Grid()->CellBackColor();
    // Col and Row are restored first because restoring them collapses the selection. ColSel and
    // RowSel are then set again to bring back the far corner.
    g.SetCol(before.col);
    g.SetRow(before.row);
    g.SetColSel(before.colSel);
    g.SetRowSel(before.rowSel);
    return colour;
}

} // namespace

// Each slot builds its own control, so no lock, combo or colour carries over from one test to the
// next.
class tst_EditGridModel : public QObject {
    Q_OBJECT

private slots:
    void creationDefaults() {
        ctlVorEditableGrid g;
        QCOMPARE(g.AllowCopyPaste(), false);
        // Code 1 is egrdSortGenericAscending, as sortCodeIsStoredAndSent checks by name.
        QCOMPARE(int(g.Sort()), 1);
        // The locked colours start out equal to the ordinary cell colours. A locked cell therefore
        // looks like any other until SetBackColorLocked or SetForeColorLocked is called.
        QCOMPARE(g.BackColorLocked(), g.Grid()->CellBackColor());
        QCOMPARE(g.ForeColorLocked(), g.Grid()->CellForeColor());
        QCOMPARE(g.CellBackColor(), g.BackColorLocked());
        QCOMPARE(g.FontName(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(g.FontSize(), 8.25);
        QVERIFY(!g.FontBold());
        // 2115 / 15 = 141 and 1035 / 15 = 69.
        QCOMPARE(g.size(), QSize(141, 69)); // 2115 x 1035 twips
        QVERIFY(g.TextEditor()->isHidden());
        // No column has a combo yet, so even the current-column form returns null.
        QVERIFY(g.ComboBox(-1) == nullptr);
        // The children in their places, in twips: the text editor at 0, 780
        // (795 x 255), combo editor 0 at 1020, 720 (1095 x 315).
        QCOMPARE(g.TextEditor()->geometry(), QRect(0, 52, 53, 17));
        QCOMPARE(g.CellForeColor(), g.ForeColorLocked());
        QCOMPARE(g.BackColorLocked(), 0xFFFFFF);
        QCOMPARE(g.ForeColorLocked(), 0);
        QCOMPARE(g.FontItalic() || g.FontUnderLine() || g.FontStrikeThrough(), false);
        // Only column 1 becomes a combo column. The second argument is not consulted, as
        // comboColumnsGetEditorsInOrder shows.
        g.CreateComboInColumn(1, true);
        QVERIFY(g.ComboBox(1)->isHidden());
        // Combo editor 0 in pixels: 1020 / 15 = 68, 720 / 15 = 48, 1095 / 15 = 73, 315 / 15 = 21.
        // It starts hidden and with no items.
        QCOMPARE(g.ComboBox(1)->geometry(), QRect(68, 48, 73, 21));
        QCOMPARE(g.ComboBox(1)->count(), 0);
    }

    void lockingColoursTheCellAndKeepsTheSelection() {
        ctlVorEditableGrid g;
        SetUp(g);
        // The locked colours are set before any cell is locked, so the lock itself must apply
        // them.
        g.SetBackColorLocked(kRed);
        g.SetForeColorLocked(kYellow);
        // The plain colour is read before locking. It is the reference for the unlocked neighbour
        // and for the cell once it is unlocked again.
        const int plain = CellBackAt(g, 2, 3);
        QVERIFY(!g.CellIsLocked(2, 3));
        const SelectionState before = SelectionOf(g);

        // The three-argument form names its cell, so it must not move the current cell or change
        // the selection.
        g.SetCellIsLocked(2, 3, true);
        QVERIFY(g.CellIsLocked(2, 3));
        QCOMPARE(SelectionOf(g), before);
        QCOMPARE(CellBackAt(g, 2, 3), kRed);
        // The neighbour keeps its colour, so a lock paints only its own cell.
        QCOMPARE(CellBackAt(g, 2, 4), plain);

        // Unlocking makes the cell editable and gives it the ordinary colours back.
        g.SetCellIsLocked(2, 3, false);
        QVERIFY(!g.CellIsLocked(2, 3));
        QCOMPARE(CellBackAt(g, 2, 3), plain);
        // A round trip of lock and unlock also leaves the selection untouched.
        QCOMPARE(SelectionOf(g), before);
    }

    void lockingTheCurrentCellRecordsItsRealPosition() {
        ctlVorEditableGrid g;
        SetUp(g);
        // The one-argument form locks the current cell. SetUp put that cell at row 4, column 2, so
        // the lock must be found under (4, 2).
        g.SetCellIsLocked(true);
        QVERIFY(g.CellIsLocked(4, 2));
        QVERIFY(g.CellIsLocked());
        // A locked cell that is not in a combo column is reported as Locked. When the cell is in a
        // combo column, Combo wins, as comboColumnsGetEditorsInOrder shows.
        QCOMPARE(g.CellType(4, 2), int(ctlVorEditableGrid::egrdCellTypeLocked));
    }

    void newLockedColoursRecolourLockedCellsOnly() {
        ctlVorEditableGrid g;
        SetUp(g);
        const int plain = CellBackAt(g, 1, 1);
        g.SetCellIsLocked(1, 1, true);
        g.SetCellIsLocked(3, 6, true);
        g.SetCellIsLocked(7, 7, true);
        // After this call, (1, 1) and (7, 7) are locked and (3, 6) has been unlocked. A new locked
        // colour must reach only the first two.
        g.SetCellIsLocked(3, 6, false);
        const SelectionState before = SelectionOf(g);
        // Changing a locked colour repaints every recorded lock and still restores the selection.
        g.SetBackColorLocked(kBlue);
        QCOMPARE(SelectionOf(g), before);
        QCOMPARE(CellBackAt(g, 1, 1), kBlue);
        QCOMPARE(CellBackAt(g, 7, 7), kBlue);
        QCOMPARE(CellBackAt(g, 3, 6), plain);
        QCOMPARE(g.BackColorLocked(), kBlue);

        // Locks left behind by a grid that shrank are skipped, not errors.
        g.SetRows(5);
        // With 5 rows, the lock at (7, 7) lies outside the grid. The repaint skips it, and the
        // colour is still stored.
        g.SetForeColorLocked(kRed);
        QCOMPARE(g.ForeColorLocked(), kRed);
    }

    void resetAndClearDropLocksButNotForeignColours() {
        ctlVorEditableGrid g;
        SetUp(g);
        g.SetBackColorLocked(kRed);
        g.SetCellIsLocked(2, 2, true);
        g.SetTextMatrix(2, 2, QStringLiteral("kept"));
        // This drops the lock records only. The cell's text stays, and so does the colour it was
        // painted with.
        g.ResetAllCellsLocks();
        QVERIFY(!g.CellIsLocked(2, 2));
        QCOMPARE(CellBackAt(g, 2, 2), kRed); // colours are not touched
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("kept"));
        g.SetCellIsLocked(2, 2, true);
        g.CreateComboInColumn(3, true);
        // Clear drops the text, the locks and the combo columns, but the grid keeps its 10 rows.
        g.Clear();
        QVERIFY(!g.CellIsLocked(2, 2));
        QVERIFY(!g.ColumnIsCombo(3));
        QCOMPARE(g.TextMatrix(2, 2), QString());
        QCOMPARE(g.Rows(), 10);
    }

    void lockingACellOutsideTheGridIsAnError() {
        ctlVorEditableGrid g;
        SetUp(g);
        const SelectionState before = SelectionOf(g);
        try {
            // With 10 rows the valid indices are 0 to 9, so row 10 is one past the end and raises
            // error 9.
            g.SetCellIsLocked(10, 1, true);
            QFAIL("no error");
        } catch (const VorEditableGridError& e) {
            QCOMPARE(e.Number(), 9L);
        }
        // The failed call leaves no lock behind, and the selection stays as SetUp left it.
        QVERIFY(!g.CellIsLocked(10, 1));
        QCOMPARE(SelectionOf(g), before);
        g.SetBackColorLocked(kRed); // no broken record left to trip over
    }

    void comboColumnsGetEditorsInOrder() {
        ctlVorEditableGrid g;
        SetUp(g);
        g.CreateComboInColumn(4, false); // the flag is not consulted
        QVERIFY(g.ColumnIsCombo(4));
        // ComboBox(4) hands out the editor created for column 4. Asking again after a second
        // CreateComboInColumn call returns the same pointer.
        QComboBox* first = g.ComboBox(4);
        QVERIFY(first);
        g.CreateComboInColumn(4, true); // a second call adds nothing
        QCOMPARE(g.ComboBox(4), first);
        g.CreateComboInColumn(7, true);
        QComboBox* second = g.ComboBox(7);
        QVERIFY(second && second != first);
        // Two combo columns have three editors, one per column plus a spare held for the next
        // column.
        QCOMPARE(g.findChildren<QComboBox*>().size(), 3); // the newest is spare
        QVERIFY(first->isHidden());

        // The locked cell is in combo column 4, and CellType reports Combo rather than Locked.
        g.SetCellIsLocked(2, 4, true);
        QCOMPARE(g.CellType(2, 4), int(ctlVorEditableGrid::egrdCellTypeCombo));
        QCOMPARE(g.CellType(2, 3), int(ctlVorEditableGrid::egrdCellTypeStandard));
        QCOMPARE(g.CellType(), int(ctlVorEditableGrid::egrdCellTypeFixed)); // cell (0, 0)
        g.SetCol(4);
        // -1 stands for the current column, which SetCol has just made column 4.
        QVERIFY(g.ColumnIsCombo(-1));

        // An item is added first so the test can show that the editor kept for reuse is emptied by
        // the reset.
        g.AddItemToCombo(4, QStringLiteral("one"), -1, 11);
        // The reset unmarks every combo column and takes their editors away, so ComboBox(4)
        // becomes null.
        g.ResetAllColumnCombos();
        QVERIFY(!g.ColumnIsCombo(4));
        QVERIFY(!g.ColumnIsCombo(7));
        QVERIFY(g.ComboBox(4) == nullptr);
        // The removed editors disappear only when deferred deletions run, so those events are
        // flushed before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QComboBox*> left = g.findChildren<QComboBox*>();
        // A single editor survives. It is emptied and hidden, ready to be handed out again.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.front()->count(), 0);
        QVERIFY(left.front()->isHidden());

        g.CreateComboInColumn(2, true); // editor 0 is used again
        // The surviving editor is the one the new column receives.
        QCOMPARE(g.ComboBox(2), left.front());
    }

    void comboItemsKeepTheirDataAndPlace() {
        ctlVorEditableGrid g;
        SetUp(g);
        g.CreateComboInColumn(4, true);
        // Index -1 appends the item. The last argument is stored as the item's data.
        g.AddItemToCombo(4, QStringLiteral("second"), -1, 22);
        // Index 0 inserts at the front. Without a data argument, the item's data reads back as 0.
        g.AddItemToCombo(4, QStringLiteral("first"), 0);
        g.AddItemToCombo(4, QStringLiteral("third"), -1, 33);
        QComboBox* box = g.ComboBox(4);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("first"));
        QCOMPARE(box->itemData(0).toInt(), 0);
        // "second" has moved to index 1 and keeps its data 22.
        QCOMPARE(box->itemData(1).toInt(), 22);
        QCOMPARE(box->itemText(2), QStringLiteral("third"));
        // Index 9 lies beyond the three items, so the call throws instead of appending.
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError,
                                 g.AddItemToCombo(4, QStringLiteral("far"), 9));
        // A column without a combo takes no items and reports nothing.
        g.AddItemToCombo(9, QStringLiteral("lost"));
        QVERIFY(g.ComboBox(9) == nullptr);
        // ClearCombo is also silent on a column without a combo.
        g.ClearCombo(9);
        g.ClearCombo(4);
        // Clearing the real combo leaves its editor in place but with no items.
        QCOMPARE(box->count(), 0);
    }

    void sortCodeIsStoredAndSent() {
        ctlVorEditableGrid g;
        QCOMPARE(g.Sort(), ctlVorEditableGrid::egrdSortGenericAscending);
        // Four rows give the fixed row 0 plus data rows 1 to 3 in column 1 of the default two
        // columns.
        g.SetRows(4);
        g.SetTextMatrix(1, 1, QStringLiteral("c"));
        g.SetTextMatrix(2, 1, QStringLiteral("a"));
        g.SetTextMatrix(3, 1, QStringLiteral("b"));
        // Setting the code also sorts at once. From the default current cell (1, 1), rows 1 to 3
        // are ordered by column 1, so "c, a, b" becomes "a, b, c".
        g.SetSort(ctlVorEditableGrid::egrdSortStringAscending);
        QCOMPARE(int(g.Sort()), 7);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("a"));
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("c"));
        // The same code can be read through the property system, so Sort is a declared property.
        QCOMPARE(g.property("Sort").toInt(), 7);
    }

    void cellBackColorReadsTheLastValueSet() {
        ctlVorEditableGrid g;
        SetUp(g);
        // Right after the set, the inner grid's current cell (4, 2) shows the new colour.
        g.SetCellBackColor(kRed);
        QCOMPARE(g.Grid()->CellBackColor(), kRed);
        g.SetRow(7);
        // The inner grid reads the new current cell (7, 2). The control keeps returning the last
        // value set.
        QVERIFY(g.Grid()->CellBackColor() != kRed);
        QCOMPARE(g.CellBackColor(), kRed);
        // The fore colour is checked before the current cell moves, so both readings agree.
        g.SetCellForeColor(kBlue);
        QCOMPARE(g.CellForeColor(), kBlue);
        QCOMPARE(g.Grid()->CellForeColor(), kBlue);
    }

    void cellFontReachesAnOpenEditorGridFontDoesNot() {
        ctlVorEditableGrid g;
        SetUp(g);
        // The argument false opens the text editor on the current cell (4, 2).
        g.ManualStartEdit(false);
        QVERIFY(!g.TextEditor()->isHidden());
        QVERIFY(!g.TextEditor()->font().bold());
        // Cell font setters apply to the cell and also to an editor that is already open.
        g.SetCellFontBold(true);
        QVERIFY(g.TextEditor()->font().bold());
        QVERIFY(g.CellFontBold());
        // A grid-wide font change is stored and reported, but the open editor keeps its font.
        g.SetFontItalic(true);
        QVERIFY(!g.TextEditor()->font().italic());
        QVERIFY(g.FontItalic());
        g.SetCellFontSize(14.5);
        QCOMPARE(g.CellFontSize(), 14.5);
        // The editor takes the fractional size 14.5 unchanged.
        QCOMPARE(g.TextEditor()->font().pointSizeF(), 14.5);
        g.SetCellFontName(QStringLiteral("Courier New"));
        QCOMPARE(g.CellFontName(), QStringLiteral("Courier New"));
        g.SetCellFontUnderLine(true);
        g.SetCellFontStrikeThrough(true);
        QVERIFY(g.TextEditor()->font().underline());
        QVERIFY(g.TextEditor()->font().strikeOut());
        // Only the current cell has the font.
        g.SetRow(5);
        // At (5, 2) the bold set on (4, 2) is absent, so cell fonts do not spread to other cells.
        QVERIFY(!g.CellFontBold());
        g.SetFontStrikeThrough(true);
        QVERIFY(g.FontStrikeThrough());
        // The grid-wide setting lands on the inner grid's own font.
        QVERIFY(g.Grid()->font().strikeOut());
    }

    void autoSizeColFitsTheLongestTextAndAW() {
        ctlVorEditableGrid g;
        g.SetRows(5);
        g.SetCols(4);
        // The header text in row 0 is measured too, but "ABC" in row 2 is the longest text in
        // column 2.
        g.SetTextMatrix(0, 2, QStringLiteral("A"));
        g.SetTextMatrix(2, 2, QStringLiteral("ABC"));
        g.SetTextMatrix(3, 2, QStringLiteral("AB"));
        // Text in another column plays no part in the width of column 2.
        g.SetTextMatrix(1, 1, QStringLiteral("a much longer text elsewhere"));
        // A selection is built here so the test can check that AutoSizeCol leaves it as it was.
        g.SetCol(1);
        g.SetRow(3);
        g.SetColSel(3);
        g.SetRowSel(4);
        // The width is the longest text plus one "W", measured in the grid font and converted with
        // Twips. Here that is "ABC" + "W".
        const int expected = Twips(QFontMetricsF(g.Grid()->font()).horizontalAdvance("ABCW"));
        QCOMPARE(g.AutoSizeCol(2), expected);
        QCOMPARE(g.Grid()->ColWidth(2), expected);
        // These are the values set above: row 3, col 1, rowSel 4, colSel 3.
        QCOMPARE(SelectionOf(g), (SelectionState{3, 1, 4, 3}));
        // An empty column still gets the width of "W"; -1 means the current column.
        g.SetCol(3);
        // With no text, only the "W" margin is left.
        const int w = Twips(QFontMetricsF(g.Grid()->font()).horizontalAdvance("W"));
        QCOMPARE(g.AutoSizeCol(), w);
        // Column 4 is one past the last of 4 columns. The error leaves the current column at 3.
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError, g.AutoSizeCol(4));
        QCOMPARE(g.Col(), 3);
    }

    void autoSizeColMeasuresEachCellInItsOwnFont() {
        ctlVorEditableGrid g;
        g.SetRows(3);
        g.SetCols(3);
        g.SetTextMatrix(1, 1, QStringLiteral("ABC"));
        g.SetRow(1);
        g.SetCol(1);
        // Only cell (1, 1) gets the 20-point size, and AutoSizeCol measures that cell with it.
        g.SetCellFontSize(20);
        QFont big = g.Grid()->font();
        big.setPointSizeF(20);
        const int expected = Twips(QFontMetricsF(big).horizontalAdvance("ABCW"));
        QCOMPARE(g.AutoSizeCol(1), expected);
    }

    void autoSizeRowFitsTheTallestText() {
        ctlVorEditableGrid g;
        g.SetRows(3);
        g.SetCols(3);
        g.SetRow(2);
        g.SetCol(2);
        // Cell (2, 2) gets a 24-point size. The current cell is then moved to row 1 so the test
        // can check that AutoSizeRow(2) does not move it.
        g.SetCellFontSize(24);
        g.SetRow(1);
        QFont big = g.Grid()->font();
        big.setPointSizeF(24);
        // The expected height is the line height of the 24-point font, in twips.
        const int expected = Twips(QFontMetricsF(big).height());
        QCOMPARE(g.AutoSizeRow(2), expected);
        QCOMPARE(g.Grid()->RowHeight(2), expected);
        // AutoSizeRow leaves the current row where it was.
        QCOMPARE(g.Row(), 1);
    }

    void resizingTheControlResizesTheGrid() {
        ctlVorEditableGrid g;
        g.show(); // a hidden widget hears of its new size only when shown
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // 3000 / 15 = 200 and 2000 / 15 = 133 pixels with integer division. The grid must fill the
        // control exactly, starting at its origin.
        g.resize(3000 / 15, 2000 / 15);
        QCOMPARE(g.Grid()->size(), g.size());
        QCOMPARE(g.Grid()->width(), 200);
        QCOMPARE(g.Grid()->pos(), QPoint(0, 0));
        g.resize(500, 400);
        QCOMPARE(g.Grid()->size(), QSize(500, 400));
    }

    void propertiesAreReachableByName() {
        ctlVorEditableGrid g;
        // QObject::setProperty returns true only for a declared property. A false result would
        // mean a dynamic property was made instead.
        QVERIFY(g.setProperty("Rows", 12));
        QVERIFY(g.setProperty("AllowCopyPaste", true));
        // Enum-typed properties accept their values as plain ints.
        QVERIFY(g.setProperty("TextStyle", int(ctlVorEditableGrid::egrdTextInset)));
        QVERIFY(g.setProperty("MergeCells", int(ctlVorEditableGrid::egrdMergeFree)));
        QCOMPARE(g.Rows(), 12);
        QVERIFY(g.AllowCopyPaste());
        QCOMPARE(g.TextStyle(), ctlVorEditableGrid::egrdTextInset);
        QCOMPARE(g.MergeCells(), ctlVorEditableGrid::egrdMergeFree);
        g.SetMergeCol(1, true);
        QVERIFY(g.MergeCol(1));
        // Setting column 1 to merge does not touch row 1.
        QVERIFY(!g.MergeRow(1));
        // A grid with 12 rows has rows 0 to 11, so row 12 is out of range.
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError, g.SetMergeRow(12, true));
        bool locked = true;
        // Calling by name needs CellIsLocked to be invokable. `locked` starts as true, so the
        // false result can only come from the call.
        QVERIFY(QMetaObject::invokeMethod(&g, "CellIsLocked", Q_RETURN_ARG(bool, locked),
                                          Q_ARG(int, 1), Q_ARG(int, 1)));
        QVERIFY(!locked);
    }
};

// The moc output is included because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_EditGridModel)
#include "tst_EditGridModel.moc"
