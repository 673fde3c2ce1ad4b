// The right click and the clipboard keys of the grid, driven as a user drives
// them.

#include "EditGridFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// Drives the grid's context-menu and clipboard keys through real key and mouse events, then checks
// what the ctlVorEditableGrid signals report and what lands on the system clipboard and in the
// cells. Each slot connects lambdas to RightClick, KeyDown, BeforeCopy, BeforeCut or BeforePaste,
// either to record the arguments or to set the cancel flag. It then sends Shift+F10, Ctrl+Insert,
// Shift+Delete or Shift+Insert. Copy, cut and paste act only after SetAllowCopyPaste(true); before
// that the keys still raise KeyDown but leave the clipboard and the cells alone. The checks rely
// on cells holding their row digit followed by their column digit, as "12" at (2,2) and "52" at
// (5,2).
class tst_EditGridClipboard : public EditGridFixture {
    Q_OBJECT

private slots:
    void rightClickByKeyAndByMouse() {
        QList<std::tuple<short, float, float, int>> clicks;
        // Records each RightClick as shift, x, y and cell type, so the clicks below can be checked
        // by index.
        connect(g, &ctlVorEditableGrid::RightClick, [&](short shift, float x, float y, int type) {
            clicks.append({shift, x, y, type});
        });
        GoTo(3, 2);
        // Shift+F10 reports the centre of the current cell: the pixel rectangle is scaled by 15
        // and half its scaled width and height are added. For example, left 100 and width 60 give
        // x = 1500 + 450 = 1950. Shift is reported as 0 even though it is held for the key.
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(clicks.size(), 1);
        const QRect cell = grid->CellRectPx(3, 2);
        QCOMPARE(std::get<0>(clicks[0]), short(0));
        QCOMPARE(std::get<1>(clicks[0]), float(cell.left() * 15) + float(cell.width() * 15) / 2);
        QCOMPARE(std::get<2>(clicks[0]), float(cell.top() * 15) + float(cell.height() * 15) / 2);
        QCOMPARE(std::get<3>(clicks[0]), 0);

        const QPoint p = CellCentre(6, 5);
        // A mouse right click reports the click point itself, mapped from viewport to grid
        // coordinates and scaled by 15, with Ctrl reported as shift value 2.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::ControlModifier, p);
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(std::get<0>(clicks[1]), short(2));
        const QPoint inGrid = grid->viewport()->mapTo(grid, p);
        QCOMPARE(std::get<1>(clicks[1]), float(inGrid.x() * 15));
        QCOMPARE(std::get<2>(clicks[1]), float(inGrid.y() * 15));
        // The current cell (3,2) is locked while the click lands on (6,5), so the locked type
        // shows that the type comes from the current cell.
        g->SetCellIsLocked(3, 2, true);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, p);
        QCOMPARE(std::get<3>(clicks[2]), int(ctlVorEditableGrid::egrdCellTypeLocked));
        QCOMPARE(g->Row(), 3); // the current cell is reported, not the one clicked

        // A host that swallows the key in KeyDown gets no right click.
        connect(g, &ctlVorEditableGrid::KeyDown, [](short& code, short&, int&, int&) {
            if (code == 121) code = 0;
        });
        // The KeyDown handler has zeroed the code, so this Shift+F10 adds no entry and the count
        // stays at 3.
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(clicks.size(), 3);
    }

    // ---- clipboard keys ----------------------------------------------------------------

    void clipboardKeysNeedPermission_data() {
        // Each row is one clipboard key: Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert
        // pastes.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("copy") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
        QTest::newRow("cut") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
        QTest::newRow("paste") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    }
    // Without SetAllowCopyPaste(true), each key still reaches KeyDown exactly once, but the
    // clipboard keeps "before" and cell (2,2) keeps "12".
    void clipboardKeysNeedPermission() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        int keyDowns = 0;
        connect(g, &ctlVorEditableGrid::KeyDown, [&](short& code, short&, int&, int&) {
            // Maps the Qt key to the code KeyDown reports: Qt::Key_Insert gives 45, and
            // Qt::Key_Delete, one above it, gives 46.
            if (code == key - Qt::Key_Insert + 45) ++keyDowns;
        });
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(keyDowns, 1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }

    // The selection is stretched to row 5 and column 4, yet BeforeCopy gets only the current
    // cell's text and the clipboard receives "12". The range arrives as row, row selection,
    // column, column selection, that is 2, 5, 2, 4.
    void copyAndCutTakeTheCurrentCellOnly() {
        g->SetAllowCopyPaste(true);
        g->SetColSel(4);
        g->SetRowSel(5);
        QList<QList<int>> asked;
        connect(g, &ctlVorEditableGrid::BeforeCopy,
                [&](int r, int rs, int c, int cs, const QString& text, bool& cancel) {
                    QVERIFY(!cancel);
                    QCOMPARE(text, QStringLiteral("12"));
                    asked.append({r, rs, c, cs});
                });
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0], (QList<int>{2, 5, 2, 4}));
        QVERIFY(!Editing());

        g->SetCellIsLocked(2, 2, true); // a cut empties a locked cell too
        // Clearing first proves that the cut itself puts "12" on the clipboard. The cut empties
        // only (2,2), leaves (3,3) untouched and raises no edit notifications.
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        QCOMPARE(g->TextMatrix(2, 2), QString());
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("33"));
        QVERIFY(before.isEmpty());
        QVERIFY(after.isEmpty());
    }

    // Setting cancel in BeforeCopy and BeforeCut stops both keys: the clipboard still holds
    // "before" and the cell keeps its text.
    void cancelledCopyAndCutChangeNothing() {
        g->SetAllowCopyPaste(true);
        connect(g, &ctlVorEditableGrid::BeforeCopy,
                [](int, int, int, int, const QString&, bool& cancel) { cancel = true; });
        connect(g, &ctlVorEditableGrid::BeforeCut,
                [](int, int, int, int, const QString&, bool& cancel) { cancel = true; });
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }

    void pasteFillsTheWholeBlock_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("rowSel");
        QTest::addColumn<int>("colSel");
        QTest::addColumn<QString>("text");
        const QString tab = QStringLiteral("A\tB");
        // The current cell and the selection corner come in three corner orders, each spanning
        // rows 3 to 4 and columns 2 to 4, so the same six cells must fill.
        QTest::newRow("top left to bottom right") << 3 << 2 << 4 << 4 << tab;
        QTest::newRow("bottom right to top left") << 4 << 4 << 3 << 2 << tab;
        QTest::newRow("bottom left to top right") << 4 << 2 << 3 << 4 << tab;
        // Tabs and line breaks do not split the text into rows or columns: every cell of the block
        // gets the whole string.
        QTest::newRow("lines are not split either")
            << 3 << 2 << 4 << 4 << QStringLiteral("A\tB\r\nC\tD\r\n");
    }
    void pasteFillsTheWholeBlock() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, rowSel);
        QFETCH(int, colSel);
        QFETCH(QString, text);
        g->SetAllowCopyPaste(true);
        g->SetCellIsLocked(3, 4, true);  // overwritten all the same
        g->CreateComboInColumn(3, true); // and so is a combo column that is not current
        GoTo(row, col);
        g->SetRowSel(rowSel);
        g->SetColSel(colSel);
        QApplication::clipboard()->setText(text);
        QString offered;
        // BeforePaste gets the corners as they were set, not sorted, together with the clipboard
        // text it will paste.
        connect(g, &ctlVorEditableGrid::BeforePaste,
                [&](int r, int rs, int c, int cs, const QString& t, bool&) {
                    QCOMPARE(QList<int>({r, rs, c, cs}), QList<int>({row, rowSel, col, colSel}));
                    offered = t;
                });
        // The hourglass shows while the cells fill; the host's own pointer
        // (a cross here) comes back afterwards.
        grid->SetMousePointer(2);
        QList<int> pointersWhileFilling;
        // Records the mouse pointer at each dataChanged, that is while each cell is being written.
        connect(grid->Model(), &QAbstractItemModel::dataChanged,
                [&] { pointersWhileFilling.append(grid->MousePointer()); });
        // Holding Ctrl along with Shift+Insert still pastes.
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(offered, text);
        for (int r = 3; r <= 4; ++r)
            for (int c = 2; c <= 4; ++c)
                QCOMPARE(g->TextMatrix(r, c), text);
        // Cells just below, to the right of and above the block keep their own text.
        QCOMPARE(g->TextMatrix(5, 2), QStringLiteral("52"));
        QCOMPARE(g->TextMatrix(3, 5), QStringLiteral("35"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
        // Six entries of 11, one for each cell of the 2 by 3 block, followed by the host's pointer
        // 2 once the paste is done.
        QCOMPARE(pointersWhileFilling, QList<int>(6, 11));
        QCOMPARE(grid->MousePointer(), 2);
    }

    // When a BeforePaste handler replaces the clipboard text, the new text is what gets pasted.
    // With cancel set, the next paste leaves the cell unchanged.
    void pasteTakesWhatTheHandlerLeftOnTheClipboard() {
        g->SetAllowCopyPaste(true);
        QApplication::clipboard()->setText(QStringLiteral("old"));
        bool cancel = false;
        connect(g, &ctlVorEditableGrid::BeforePaste,
                [&](int, int, int, int, const QString&, bool& c) {
                    QApplication::clipboard()->setText(QStringLiteral("new"));
                    c = cancel;
                });
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("new"));
        cancel = true;
        // Moves to row 3 so that the cancelled paste has an untouched cell to check, "32".
        g->SetRow(3);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("32"));
    }

    // While the current column holds a combo, all three keys still raise KeyDown (codes 45 and
    // 46), but copy, cut and paste all do nothing.
    void clipboardKeysDoNothingInAComboColumn() {
        g->SetAllowCopyPaste(true);
        g->CreateComboInColumn(2, true);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        int keyDowns = 0;
        connect(g, &ctlVorEditableGrid::KeyDown, [&](short& code, short&, int&, int&) {
            if (code == 45 || code == 46) ++keyDowns;
        });
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(keyDowns, 3);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }
};

// Creates the application object and runs every private slot, feeding each test from its _data
// slot.
QTEST_MAIN(tst_EditGridClipboard)
#include "tst_EditGridClipboard.moc"
