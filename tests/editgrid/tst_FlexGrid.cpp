// The inner grid on its own: its model, sizes in twips, the current cell and
// selection, scrolling, sorting and its range errors.

#include "FlexGrid.h"
#include "core/VorEditableGridError.h"

#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <vector>

using vor::FlexGrid;
using vor::VorEditableGridError;

namespace {

// One call that must fail, and the error a host would read from it.
void ExpectGridError(const char* sWhat, const std::function<void()>& call, long lNumber,
                     const char* sDescription) {
    // The helper runs the call and fails by name if it returns normally. An exception of any other
    // type escapes to QtTest.
    try {
        call();
        QFAIL(qPrintable(QStringLiteral("no error from %1").arg(QLatin1String(sWhat))));
    } catch (const VorEditableGridError& e) {
        // On a mismatch, QCOMPARE returns from this helper only. The failure is still recorded
        // against the running test.
        QCOMPARE(e.Number(), lNumber);
        QCOMPARE(QString::fromStdString(e.Description()), QString::fromLatin1(sDescription));
    }
}

// Sizes the grid, shows it at 300 x 200 pixels and waits until it is on screen.
bool Shown(FlexGrid& grid, int lRows, int lCols) {
    // Rows and columns are set before the grid is shown, so it appears already sized. A false
    // result lets the caller's QVERIFY stop the test.
    grid.SetRows(lRows);
    grid.SetCols(lCols);
    grid.resize(300, 200);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

} // namespace

class tst_FlexGrid : public QObject {
    Q_OBJECT

private slots:
    void modelStaysConsistentThroughChanges() {
        FlexGrid grid;
        // The tester watches every model signal through the changes below and reports any broken
        // model rule as a test failure. That is why this test has no checks of its own.
        QAbstractItemModelTester tester(grid.Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.SetCols(5);
        grid.SetRows(40);
        grid.SetTextMatrix(3, 2, QStringLiteral("x"));
        grid.SetRow(3);
        grid.SetCol(2);
        grid.SetCellBackColor(0x0000FF);
        grid.SetCellFontBold(true);
        grid.SetCellAlignment(4);
        // Shrinking after styling and filling cell (3, 2) makes the model drop rows and columns
        // that carry data and styles.
        grid.SetCols(3);
        grid.SetRows(10);
        // Four sections reset the layout to four columns.
        grid.SetFormatString(QStringLiteral("a|b|c|d"));
        for (int r = 1; r < 10; ++r)
            grid.SetTextMatrix(r, 1, QString::number(10 - r));
        grid.SetRow(1);
        grid.SetCol(1);
        // Sort code 3 orders rows 1 to 9, keyed on column 1.
        grid.SetSort(3);
        grid.Clear();
        // Shrinking to no rows and no columns must still keep the model consistent.
        grid.SetRows(0);
        grid.SetCols(0);
    }

    void defaultsOfANewGrid() {
        FlexGrid grid;
        // A 2 x 2 grid with one fixed row and column puts the current cell at (1, 1), its only
        // non-fixed cell. CellType 0 there contrasts with 1 for a fixed cell.
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.FixedRows(), 1);
        QCOMPARE(grid.FixedCols(), 1);
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(grid.CellType(), 0);
        QCOMPARE(grid.ScrollTrack(), false);
    }

    void outOfRangeNumbersAreErrorsWithNumberAndText() {
        FlexGrid grid;
        grid.SetRows(5);
        grid.SetCols(4);
        // With 5 rows and 4 columns, row 5 and column 4 are each one past the end. The list covers
        // both getters and setters.
        const std::vector<std::pair<const char*, std::function<void()>>> calls = {
            {"TextMatrix row", [&] { grid.SetTextMatrix(5, 0, QString()); }},
            {"TextMatrix col", [&] { grid.TextMatrix(0, 4); }},
            {"Row", [&] { grid.SetRow(5); }},
            {"Col", [&] { grid.SetCol(-2); }},
            {"ColWidth", [&] { grid.ColWidth(4); }},
            {"RowHeight", [&] { grid.SetRowHeight(9, 300); }},
            {"TopRow", [&] { grid.SetTopRow(5); }},
            {"RowIsVisible", [&] { grid.RowIsVisible(5); }},
            {"negative row", [&] { grid.SetRow(-1); }},
        };
        // Every case must raise number 9 with the same description.
        for (const auto& [name, call] : calls)
            ExpectGridError(name, call, 9, "Subscript out of range");
        // None of the failed calls moved the current row.
        QCOMPARE(grid.Row(), 1); // nothing moved
    }

    void invalidValuesAreErrors() {
        FlexGrid grid;
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError, grid.SetRows(-1));
        // SetFixedRows(3) fails on a grid of only 2 rows.
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError, grid.SetFixedRows(3));
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError, grid.SetFontSize(0));
        QCOMPARE(grid.Rows(), 2);
    }

    // A wild size is refused as an error the host can log, before any memory
    // is taken; the grid keeps its size.
    void hugeSizesAreRefusedNotAllocated() {
        FlexGrid grid;
        // 2147483647 is the largest int, for rows and then for columns alone.
        ExpectGridError(
            "Rows", [&] { grid.SetRows(2147483647); }, 7, "Out of memory");
        ExpectGridError(
            "Cols", [&] { grid.SetCols(2147483647); }, 7, "Out of memory");
        // 3,000,000 rows times the current 2 columns is 6,000,000 cells, and that is also refused.
        // The limit is on cells, not only on one dimension.
        ExpectGridError(
            "cells", [&] { grid.SetRows(3'000'000); }, 7, "Out of memory");
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 2);
        // 18 columns by 65536 rows is 1,179,648 cells, which is accepted.
        grid.SetCols(18);
        grid.SetRows(65536); // a dump of any byte count a file can hold still fits
        QCOMPARE(grid.Rows(), 65536);
        // A layout string the grid cannot take leaves the layout as it was.
        QVERIFY_THROWS_EXCEPTION(VorEditableGridError,
                                 grid.SetFormatString(QStringLiteral("|").repeated(100)));
        QCOMPARE(grid.FormatString(), QString());
        QCOMPARE(grid.Cols(), 18);
    }

    void formatStringSetsHeadersAlignmentAndWidths() {
        FlexGrid grid;
        grid.SetFontName(QStringLiteral("Courier New"));
        grid.SetFontSize(8);
        // Sections are split at '|'. A leading '^', '<' or '>' gives alignment 4, 1 or 7 and is
        // stripped from the header. A section without one gets 9. Everything else, spaces
        // included, stays as header text.
        grid.SetFormatString(QStringLiteral("^Address|00|<     ASCII      |>R"));
        QCOMPARE(grid.Cols(), 4);
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("Address"));
        QCOMPARE(grid.TextMatrix(0, 2), QStringLiteral("     ASCII      "));
        QCOMPARE(grid.ColAlignment(0), 4);
        QCOMPARE(grid.ColAlignment(1), 9);
        QCOMPARE(grid.ColAlignment(2), 1);
        QCOMPARE(grid.ColAlignment(3), 7);
        // The format string reads back exactly as it was set, prefixes included.
        QCOMPARE(grid.FormatString(), QStringLiteral("^Address|00|<     ASCII      |>R"));
        // Columns are as wide as their header text; the spaces count.
        const QFontMetrics m(grid.font());
        QVERIFY(grid.ColWidth(2) >= m.horizontalAdvance(QStringLiteral("     ASCII      ")) * 15);
        QVERIFY(grid.ColWidth(2) > grid.ColWidth(0));
        QVERIFY(grid.ColWidth(1) < grid.ColWidth(0));
        // Both strings have 16 characters, so in the fixed-pitch Courier New set above they
        // measure the same width.
        QVERIFY(grid.ColWidth(2) >= m.horizontalAdvance(QStringLiteral("0123456789ABCDEF")) * 15);
    }

    void sizesAreTwipsAndReadBackAsSet() {
        FlexGrid grid;
        grid.SetCols(3);
        grid.SetRows(3);
        // Widths and heights are set in twips. A pixel size is then taken from them: 1000 / 15 =
        // 66.7 rounds to 67, and 400 / 15 = 26.7 rounds to 27.
        grid.SetColWidth(2, 1000);
        grid.SetRowHeight(2, 400);
        // The twips read back exactly as set, 1000 and not 67 * 15 = 1005.
        QCOMPARE(grid.ColWidth(2), 1000);
        QCOMPARE(grid.RowHeight(2), 400);
        QCOMPARE(grid.ColWidthPx(2), 67);
        QCOMPARE(grid.horizontalHeader()->sectionSize(2), 67);
        QCOMPARE(grid.verticalHeader()->sectionSize(2), 27);
        grid.SetRow(2);
        grid.SetCol(2);
        // The cell size is worked out from the pixel sections, so it gives 1005 and 405 rather
        // than 1000 and 400.
        QCOMPARE(grid.CellWidth(), 67 * 15);
        QCOMPARE(grid.CellHeight(), 27 * 15);
        // The fixed column and row lie before the current cell.
        QCOMPARE(grid.CellLeft(), grid.ColWidth(0) + grid.ColWidth(1) + 15 * grid.frameWidth());
        QCOMPARE(grid.CellTop(), grid.RowHeight(0) + grid.RowHeight(1) + 15 * grid.frameWidth());
    }

    void settingRowOrColCollapsesTheSelectionAndLeavesTheCell() {
        FlexGrid grid;
        grid.SetRows(10);
        grid.SetCols(10);
        int leaves = 0;
        // LeaveCell fires once per change of current cell. SetCol(2) from 1 and SetRow(3) from 1
        // make two; setting the far corner adds none.
        connect(&grid, &FlexGrid::LeaveCell, [&] { ++leaves; });
        grid.SetCol(2);
        grid.SetRow(3);
        grid.SetColSel(6);
        grid.SetRowSel(8);
        QCOMPARE(leaves, 2);
        QCOMPARE(grid.RowSel(), 8);
        // Setting the same row again fires nothing, but it still collapses the selection onto (3,
        // 2).
        grid.SetRow(3); // the same cell: not left
        QCOMPARE(leaves, 2);
        QCOMPARE(grid.RowSel(), 3);
        QCOMPARE(grid.ColSel(), 2);
        // Writing text to another cell moves neither the current cell nor the selection.
        grid.SetTextMatrix(5, 5, QStringLiteral("x")); // writing elsewhere does not move
        QCOMPARE(leaves, 2);
    }

    void keysMoveAndExtendTheSelection_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("rowSel");
        QTest::addColumn<int>("colSel");
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 4 << 3 << 4 << 3;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << 2 << 3 << 2 << 3;
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << 3 << 4 << 3 << 4;
        // Shift extends only the far corner. The anchor stays at (3, 3).
        QTest::newRow("shift right")
            << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 3 << 3 << 3 << 4;
        // Home goes to column 1, the first non-fixed column, not to column 0.
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 3 << 1 << 3 << 1;
        // Ctrl+End goes to the last row, 19, of 20 and keeps column 3.
        QTest::newRow("ctrl end") << int(Qt::Key_End) << int(Qt::ControlModifier) << 19 << 3 << 19
                                  << 3;
    }
    void keysMoveAndExtendTheSelection() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FlexGrid grid;
        // The grid is shown at a known size before keys are sent.
        QVERIFY(Shown(grid, 20, 6));
        grid.SetRow(3);
        grid.SetCol(3);
        QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(grid.Row(), "row");
        QTEST(grid.Col(), "col");
        QTEST(grid.RowSel(), "rowSel");
        QTEST(grid.ColSel(), "colSel");
    }

    void keyDownCanChangeOrSwallowTheKey() {
        FlexGrid grid;
        grid.SetRows(20);
        grid.SetRow(5);
        short replacement = 40; // Down instead of Up
        // The handler receives the key code by reference. Whatever it writes replaces the key, so
        // row 5 becomes 6.
        connect(&grid, &FlexGrid::KeyDown, [&](short& code, short&) { code = replacement; });
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.Row(), 6);
        // `replacement` is captured by reference, so the same handler now writes 0. A code of 0
        // swallows the key.
        replacement = 0;
        int presses = 0;
        connect(&grid, &FlexGrid::KeyPress, [&](int&) { ++presses; });
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_A);
        QCOMPARE(grid.Row(), 6);
        // The swallowed Down leaves the row at 6, and the swallowed 'A' emits no KeyPress.
        QCOMPARE(presses, 0);
    }

    void topRowScrollsAndVisibilityFollows() {
        FlexGrid grid;
        // 500 rows and 30 columns in a 300 x 200 pixel view give room to scroll both ways.
        QVERIFY(Shown(grid, 500, 30));
        QCOMPARE(grid.TopRow(), 1);
        QVERIFY(grid.RowIsVisible(2));
        QVERIFY(!grid.RowIsVisible(400));
        grid.SetTopRow(400);
        QCOMPARE(grid.TopRow(), 400);
        QVERIFY(grid.RowIsVisible(400));
        QVERIFY(!grid.RowIsVisible(2));
        QVERIFY(grid.RowIsVisible(0)); // the fixed row never scrolls away
        grid.SetTopRow(499);
        QVERIFY(grid.RowIsVisible(499));
        QVERIFY(grid.TopRow() < 499); // the last page stays full
        // Columns scroll the same way, and the fixed column stays visible.
        grid.SetLeftCol(20);
        QCOMPARE(grid.LeftCol(), 20);
        QVERIFY(grid.ColIsVisible(20));
        QVERIFY(!grid.ColIsVisible(2));
        QVERIFY(grid.ColIsVisible(0));
        // ScrollTrack is carried through to the vertical scroll bar's tracking.
        grid.SetScrollTrack(true);
        QVERIFY(grid.verticalScrollBar()->hasTracking());
    }

    void sortOrdersTheSelectedRows_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        const QStringList input{"b", "10", "B", "9", "a"};
        // Codes 0 and 9 leave the rows in their input order.
        QTest::newRow("none") << 0 << input;
        // Generic ascending puts numbers first in numeric order, 9 before 10, and text after them.
        QTest::newRow("generic ascending") << 1 << QStringList{"9", "10", "a", "b", "B"};
        QTest::newRow("generic descending") << 2 << QStringList{"b", "B", "a", "10", "9"};
        // Numeric ascending puts the text values first in their input order, then the numbers in
        // numeric order.
        QTest::newRow("numeric ascending") << 3 << QStringList{"b", "B", "a", "9", "10"};
        // String ascending compares as text: "10" before "9", and "B" before "a" and "b".
        QTest::newRow("string ascending") << 7 << QStringList{"10", "9", "B", "a", "b"};
        QTest::newRow("string descending") << 8 << QStringList{"b", "a", "B", "9", "10"};
        QTest::newRow("custom") << 9 << input;
    }
    void sortOrdersTheSelectedRows() {
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        FlexGrid grid;
        grid.SetRows(6);
        grid.SetCols(3);
        const QStringList input{"b", "10", "B", "9", "a"};
        for (int r = 1; r <= 5; ++r) {
            grid.SetTextMatrix(r, 1, input[r - 1]);
            grid.SetTextMatrix(r, 2, QStringLiteral("tag ") + input[r - 1]);
        }
        // The current cell (1, 1) makes column 1 the sort key for rows 1 to 5.
        grid.SetRow(1);
        grid.SetCol(1);
        grid.SetSort(short(code));
        QCOMPARE(grid.Sort(), code);
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(grid.TextMatrix(r, 1), expected[r - 1]);
            // Whole rows move, so each "tag" in column 2 stays next to its value.
            QCOMPARE(grid.TextMatrix(r, 2), QStringLiteral("tag ") + expected[r - 1]);
        }
    }

    void cellColoursAndFontsBelongToOneCell() {
        FlexGrid grid;
        grid.SetRows(4);
        grid.SetCols(4);
        grid.SetRow(2);
        grid.SetCol(2);
        const int plain = grid.CellBackColor();
        // An unstyled cell reports the grid's BackColor.
        QCOMPARE(plain, grid.BackColor());
        grid.SetCellBackColor(0x00FF00);
        grid.SetCellFontBold(true);
        QCOMPARE(grid.CellBackColor(), 0x00FF00);
        QVERIFY(grid.CellFontBold());
        grid.SetCol(3);
        QCOMPARE(grid.CellBackColor(), plain);
        QVERIFY(!grid.CellFontBold());
        // Row 0 is fixed. It reports type 1 and the fixed back colour.
        grid.SetRow(0);
        QCOMPARE(grid.CellBackColor(), grid.BackColorFixed());
        QCOMPARE(grid.CellType(), 1);
        grid.SetRow(2);
        grid.SetCol(2);
        // Only the colours are reset. The bold set on (2, 2) stays.
        grid.ResetCellColors();
        QCOMPARE(grid.CellBackColor(), plain);
        QVERIFY(grid.CellFontBold());
    }

    // Dragging past the bottom or right edge keeps scrolling and extends the
    // selection to cells that were out of view; the anchor stays.
    void draggingPastAnEdgeScrollsAndExtendsTheSelection() {
        FlexGrid grid;
        QVERIFY(Shown(grid, 200, 30));
        QWidget* body = grid.viewport();
        // The press at (2, 2) sets the anchor that the drag must keep.
        QTest::mousePress(body, Qt::LeftButton, {},
                          body->mapFrom(&grid, grid.CellRectPx(2, 2).center()));
        // The move event is built by hand so that the left button is reported as held during the
        // move.
        auto dragTo = [&](const QPoint& where) {
            QMouseEvent move(QEvent::MouseMove, where, body->mapToGlobal(where), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(body, &move);
        };
        // 20 pixels past the bottom-right corner of the body starts the scrolling. qWaitFor polls
        // until both the top row and the left column have passed 6.
        dragTo(QPoint(body->width() + 20, body->height() + 20));
        QVERIFY(QTest::qWaitFor([&] { return grid.TopRow() > 6 && grid.LeftCol() > 6; }));
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Col(), 2);
        // The far corner reaches rows that were out of view at the start, and it stays on screen.
        QVERIFY(grid.RowSel() > 12 && grid.RowIsVisible(grid.RowSel()));
        QVERIFY(grid.ColSel() > 8 && grid.ColIsVisible(grid.ColSel()));

        // Back inside the body the scrolling stops and the far corner follows the pointer.
        const QPoint inside =
            body->mapFrom(&grid, grid.CellRectPx(grid.TopRow() + 1, grid.LeftCol()).center());
        dragTo(inside);
        const int top = grid.TopRow();
        // If the top row is the same after 200 ms, the scrolling has stopped.
        QTest::qWait(200);
        QCOMPARE(grid.TopRow(), top);
        QCOMPARE(grid.RowSel(), top + 1);
        QTest::mouseRelease(body, Qt::LeftButton, {}, inside);
        // Releasing the button keeps the anchor at row 2.
        QCOMPARE(grid.Row(), 2);
    }

    void mouseReportsTwipsAndTheCellUnderIt() {
        FlexGrid grid;
        QVERIFY(Shown(grid, 10, 5));
        const QRect cell = grid.CellRectPx(3, 2);
        short button = 0;
        float x = 0, y = 0;
        // Coordinates are reported in twips in the grid's own frame, which is the frame CellRectPx
        // uses: pixels times 15.
        connect(&grid, &FlexGrid::MouseDown, [&](short b, short, float fx, float fy) {
            button = b;
            x = fx;
            y = fy;
        });
        const QPoint inViewport = grid.viewport()->mapFrom(&grid, cell.center());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inViewport);
        // The left button is reported as 1, and the click makes (3, 2) current and the cell under
        // the mouse.
        QCOMPARE(button, short(1));
        QCOMPARE(x, float(cell.center().x() * 15));
        QCOMPARE(y, float(cell.center().y() * 15));
        QCOMPARE(grid.Row(), 3);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(grid.MouseRow(), 3);
        QCOMPARE(grid.MouseCol(), 2);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                          grid.viewport()->mapFrom(&grid, grid.CellRectPx(5, 4).center()));
        // The right button is reported as 2.
        QCOMPARE(button, short(2));
        QCOMPARE(grid.Row(), 3); // a right click does not move the current cell
    }
};

// The moc output is included because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_FlexGrid)
#include "tst_FlexGrid.moc"
