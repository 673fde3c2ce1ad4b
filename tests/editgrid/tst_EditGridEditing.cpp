// Editing in place and the keys of the grid and of its editors, driven as a
// user drives them.

#include "EditGridFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// Drives in-place editing through real key and mouse events on the grid and on its line editor or
// combo box, then checks the cell text and the notifications the fixture records. The before,
// after, expands and combos lists collect edit starts, commits, combo expands and combo picks. The
// cancelBefore, cancelAfter, cancelExpand and cancelCombo flags make the matching handlers refuse.
// A typical slot types or double-clicks to open the editor, acts in it, then polls with
// QTRY_VERIFY until the edit ends, because the commit and the focus change finish in the event
// loop. Where a slot does not move first, (2,2) is current and holds "12".
class tst_EditGridEditing : public EditGridFixture {
    Q_OBJECT

private slots:
    void typingReplacesTheTextAndEnterCommits() {
        // A printable key asks the host first, passing the old text. It then opens the editor
        // holding only that character, with the caret after it and nothing selected.
        QTest::keyClick(grid, 'A');
        QCOMPARE(before.size(), 1);
        QCOMPARE(before[0].row, 2);
        QCOMPARE(before[0].col, 2);
        QCOMPARE(before[0].oldText, QStringLiteral("12"));
        QVERIFY(Editing());
        QVERIFY(Editor()->hasFocus());
        QCOMPARE(Editor()->text(), QStringLiteral("A"));
        QCOMPARE(Editor()->cursorPosition(), 1);
        QVERIFY(!Editor()->hasSelectedText());
        // The editor lies over the cell, 8 twips short of its right and bottom edges.
        const QRect cell = grid->CellRectPx(2, 2);
        QCOMPARE(Editor()->geometry().topLeft(), cell.topLeft());
        QCOMPARE(Editor()->width(), cell.width() - 1);

        QTest::keyClick(Editor(), Qt::Key_Return);
        // The commit completes through the event loop, so this check polls until the editor is
        // gone.
        QTRY_VERIFY(!Editing());
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].oldText, QStringLiteral("12"));
        QCOMPARE(after[0].newText, QStringLiteral("A"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("A"));
        QVERIFY(grid->hasFocus());
    }

    void controlKeysStartFromTheCellText_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("esc") << int(Qt::Key_Escape);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }
    // Space, Enter, Esc and Backspace type nothing into the cell: they open the editor on the
    // existing text with all of it selected.
    void controlKeysStartFromTheCellText() {
        QFETCH(int, key);
        QTest::keyClick(grid, Qt::Key(key));
        QVERIFY(Editing());
        QCOMPARE(Editor()->text(), QStringLiteral("12"));
        QCOMPARE(Editor()->selectedText(), QStringLiteral("12"));
    }

    // Keys that type no character open nothing and ask the host nothing.
    void keysWithoutACharacterStartNoEdit() {
        const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_F2, Qt::NoModifier},
            {Qt::Key_Insert, Qt::NoModifier}, {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_Right, Qt::NoModifier},  {Qt::Key_Left, Qt::NoModifier}};
        // After all six keys, none has opened an editor or raised a start notification, and the
        // cell text is unchanged.
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(grid, key, modifiers);
        QVERIFY(!Editing());
        QVERIFY(before.isEmpty());
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }

    void doubleClickOpensTheEditor() {
        const QPoint p = CellCentre(3, 4);
        // The first click makes (3,4) current, and the double click then opens the editor on it
        // with its text selected. The release leaves no button held.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), 4);
        QVERIFY(Editing());
        QCOMPARE(Editor()->selectedText(), QStringLiteral("34"));
    }

    void lockedOrRefusedCellsOpenNoEditor() {
        g->SetCellIsLocked(2, 2, true);
        const QPoint p = CellCentre(2, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(before.size(), 1); // asked even for a locked cell
        QVERIFY(!Editing());

        g->SetCellIsLocked(2, 2, false);
        // With the start refused, typing still asks the host (the second entry) but opens nothing,
        // and the grid keeps focus.
        cancelBefore = true;
        QTest::keyClick(grid, 'B');
        QCOMPARE(before.size(), 2);
        QVERIFY(!Editing());
        QVERIFY(grid->hasFocus());
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }

    void escDropsTheEditAndCancelledCommitsKeepTheText() {
        QTest::keyClick(grid, 'X');
        QTest::keyClick(Editor(), 'Y');
        QCOMPARE(Editor()->text(), QStringLiteral("XY"));
        // Esc inside the editor drops "XY" without any commit notification.
        QTest::keyClick(Editor(), Qt::Key_Escape);
        QVERIFY(!Editing());
        QVERIFY(after.isEmpty());
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));

        // A refused commit is still reported with the typed text "Z", yet the cell keeps "12".
        cancelAfter = true;
        QTest::keyClick(grid, 'Z');
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTRY_VERIFY(!Editing());
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].newText, QStringLiteral("Z"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
        QVERIFY(grid->hasFocus());
    }

    void upAndDownCommitAndMove_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowAfter");
        // Rows 1 and 9 are the edges the current row can reach here. Up or Down there commits the
        // edit without moving.
        QTest::newRow("up inside") << 4 << int(Qt::Key_Up) << 3;
        QTest::newRow("up on the first row") << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("down inside") << 4 << int(Qt::Key_Down) << 5;
        QTest::newRow("down on the last row") << 9 << int(Qt::Key_Down) << 9;
    }
    void upAndDownCommitAndMove() {
        QFETCH(int, row);
        QFETCH(int, key);
        GoTo(row, 3);
        QTest::keyClick(grid, 'Q');
        QVERIFY(Editing());
        // Up or Down inside the editor commits on the row the text was typed in, then moves the
        // current row.
        QTest::keyClick(Editor(), Qt::Key(key));
        QTRY_VERIFY(!Editing());
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].row, row);
        QCOMPARE(g->TextMatrix(row, 3), QStringLiteral("Q"));
        QTEST(g->Row(), "rowAfter");
    }

    void leavingTheCellEndsTheEditOnIt() {
        QTest::keyClick(grid, 'N');
        // Setting the row in code ends the edit by committing it on the old cell (2,2), not on row
        // 6.
        g->SetRow(6);
        QVERIFY(!Editing());
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].row, 2);
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("N"));
        QCOMPARE(g->TextMatrix(6, 2), QStringLiteral("62"));

        // Rows or columns taken away under the edited cell end the edit on that
        // cell, before it goes; the edit never lands in the cell that becomes current.
        for (const bool bRows : {true, false}) {
            after.clear();
            GoTo(6, 5);
            QTest::keyClick(grid, 'Z');
            QVERIFY(Editing());
            if (bRows)
                g->SetRows(5);
            else
                g->SetCols(4);
            QVERIFY(!Editing());
            QCOMPARE(after.size(), 1);
            QCOMPARE(after[0].row, 6);
            QCOMPARE(after[0].col, 5);
            // Focusing the grid again must not commit a second time, and the cell that becomes
            // current must not receive "Z".
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus());
            QCOMPARE(after.size(), 1);
            QVERIFY(g->Text() != QStringLiteral("Z"));
            // Restores the 10 by 6 grid for the other pass of the loop.
            g->SetRows(10);
            g->SetCols(6);
        }
    }

    void manualStartEditOpensOnTheAskedCell() {
        // With true, the editor opens empty on (5,3) although that cell had text, and (5,3)
        // becomes the current cell.
        g->ManualStartEdit(true, 5, 3);
        QVERIFY(Editing());
        QCOMPARE(Editor()->text(), QString());
        QCOMPARE(g->Row(), 5);
        QCOMPARE(g->Col(), 3);
        QTest::keyClicks(Editor(), QStringLiteral("hi"));
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTRY_VERIFY(!Editing());
        QCOMPARE(g->TextMatrix(5, 3), QStringLiteral("hi"));

        // A refused edit leaves the user's cell where it was.
        cancelBefore = true;
        // A refused start on (7,4) leaves the current cell at (5,3).
        g->ManualStartEdit(false, 7, 4);
        QCOMPARE(g->Row(), 5);
        QCOMPARE(g->Col(), 3);
        cancelBefore = false;
        // With false and no cell given, the editor opens on the current cell with its text "hi"
        // selected.
        g->ManualStartEdit(false);
        QCOMPARE(Editor()->selectedText(), QStringLiteral("hi"));
    }

    void comboColumnsEditByPicking() {
        g->CreateComboInColumn(4, true);
        // The item data, 100 and 200, comes back in the pick notification.
        g->AddItemToCombo(4, QStringLiteral("Apple"), -1, 100);
        g->AddItemToCombo(4, QStringLiteral("Banana"), -1, 200);
        QComboBox* box = g->ComboBox(4);
        GoTo(3, 4);
        // In a combo column a letter opens neither the box nor the line editor and raises no edit
        // start.
        QTest::keyClick(grid, Qt::Key_A);
        QVERIFY(!Editing());
        QVERIFY(box->isHidden());
        QVERIFY(before.isEmpty());

        // Enter raises the expand notification with the cell's text, shows the box at the cell's
        // top-left corner and drops its list.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(expands.size(), 1);
        QCOMPARE(expands[0].oldText, QStringLiteral("34"));
        QVERIFY(box->isVisible());
        QCOMPARE(box->geometry().topLeft(), grid->CellRectPx(3, 4).topLeft());
        QTRY_VERIFY(box->view()->isVisible());
        const QModelIndex banana = box->model()->index(1, 0);
        // Clicking the second item (index 1) reports "Banana" with data 200 through the combo
        // notification rather than the commit list, writes it and hides the box.
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {},
                          box->view()->visualRect(banana).center());
        QTRY_COMPARE(combos.size(), 1);
        QCOMPARE(combos[0].row, 3);
        QCOMPARE(combos[0].oldText, QStringLiteral("34"));
        QCOMPARE(combos[0].newText, QStringLiteral("Banana"));
        QCOMPARE(combos[0].itemData, 200);
        QCOMPARE(g->TextMatrix(3, 4), QStringLiteral("Banana"));
        QTRY_VERIFY(box->isHidden());
        QVERIFY(after.isEmpty());
    }

    void comboPicksCanBeRefusedAndExpandsCancelled() {
        g->CreateComboInColumn(4, true);
        g->AddItemToCombo(4, QStringLiteral("Apple"), -1, 100);
        QComboBox* box = g->ComboBox(4);
        GoTo(3, 4);
        // With the expand refused, a double click on the combo cell asks once and shows nothing.
        cancelExpand = true;
        const QPoint p = CellCentre(3, 4);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(expands.size(), 1);
        QVERIFY(box->isHidden());

        cancelExpand = false;
        // A refused pick is still reported with data 100, but the cell keeps "34" and focus
        // returns to the grid.
        cancelCombo = true;
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Return); // picked by keyboard this time
        QTRY_COMPARE(combos.size(), 1);
        QCOMPARE(combos[0].itemData, 100);
        QCOMPARE(g->TextMatrix(3, 4), QStringLiteral("34"));
        QTRY_VERIFY(grid->hasFocus());

        // Esc takes the list and the editor away without a word.
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QTRY_VERIFY(box->isHidden());
        QCOMPARE(combos.size(), 1);
    }

    void keyDownReportsTheKeyAndTheCell() {
        QList<std::tuple<short, short, int, int>> keys;
        // Only code 40, which Down raises here, is recorded. Writing 0 to the row argument does
        // not move the current cell.
        connect(g, &ctlVorEditableGrid::KeyDown, [&](short& code, short& shift, int& r, int& c) {
            if (code == 40) keys.append({code, shift, r, c});
            r = 0; // ignored
        });
        GoTo(4, 3);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(keys.size(), 1);
        // Shift plus Ctrl arrives as 3, and the reported cell is the current one, (4,3).
        QCOMPARE(keys[0], std::make_tuple(short(40), short(3), 4, 3));
        QCOMPARE(g->Row(), 4);
        // Shift+Ctrl+Down extends the selection to row 5 and leaves the current row at 4.
        QCOMPARE(g->RowSel(), 5);
    }

    // ---- a grid without cells ----------------------------------------------------------

    // A grid emptied by its host has no current cell: keys and clicks must not
    // fail inside an event handler, where no host could catch the error.
    // KeyDown is still raised.
    void aGridWithoutCellsIgnoresEditingKeysAndClicks_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        // Zero rows or zero columns, once the fixed ones are removed, leave the grid without any
        // cell.
        QTest::newRow("no rows") << 0 << 6;
        QTest::newRow("no columns") << 10 << 0;
    }
    void aGridWithoutCellsIgnoresEditingKeysAndClicks() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        // An edit is open on (2,2) when the cells go, so its commit can be checked.
        QTest::keyClick(grid, Qt::Key_A);
        QVERIFY(Editing());
        g->SetAllowCopyPaste(true);
        int keyDowns = 0;
        QList<int> rightClicks;
        connect(g, &ctlVorEditableGrid::KeyDown, [&](short& code, short&, int&, int&) {
            if (code < 16 || code > 18) ++keyDowns; // not Shift or Ctrl on their own
        });
        connect(g, &ctlVorEditableGrid::RightClick,
                [&](short, float, float, int type) { rightClicks.append(type); });
        // Without fixed rows and columns, setting rows or columns to zero leaves no cell at all.
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        g->SetRows(rows);
        g->SetCols(cols);

        QVERIFY(!Editing()); // ended on its cell before the cell went
        QCOMPARE(after.size(), 1);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // Six keys that would type, edit, right-click, copy, paste and cut. Each raises KeyDown,
        // giving the count of 6, and none may throw or open an editor.
        QTest::keyClick(grid, Qt::Key_B);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(keyDowns, 6);
        // A click, a double click and a right click at a point with no cell under it. Only the
        // right click is reported.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(!Editing());
        // Only the mouse is reported: a cell without data; Shift+F10 has no cell to point at.
        QCOMPARE(rightClicks, QList<int>{ctlVorEditableGrid::egrdCellTypeUnpopulated});
        QCOMPARE(before.size(), 1); // only the edit opened before the cells went away
    }
};

// Creates the application object and runs every private slot, feeding each test from its _data
// slot.
QTEST_MAIN(tst_EditGridEditing)
#include "tst_EditGridEditing.moc"
