// Editing in place, the keys of the grid and of its editors, the right click
// and the clipboard keys, driven as a user drives them.

#include "ctlVorEditableGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using vor::ctlVorEditableGrid;
using vor::FlexGrid;

namespace {

struct EditEvent {
    int row, col;
    QString oldText, newText;
    int itemData = 0;
};

} // namespace

class tst_EditGridEditing : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    ctlVorEditableGrid* g = nullptr;
    FlexGrid* grid = nullptr;
    QList<EditEvent> before, after, combos, expands;
    bool cancelBefore = false, cancelAfter = false, cancelCombo = false, cancelExpand = false;

    QPoint CellCentre(int row, int col) {
        return grid->viewport()->mapFrom(grid, grid->CellRectPx(row, col).center());
    }
    void GoTo(int row, int col) {
        g->SetCol(col);
        g->SetRow(row);
    }
    QLineEdit* Editor() const { return g->TextEditor(); }
    bool Editing() const { return !Editor()->isHidden(); }

private slots:
    void init() {
        m_window = std::make_unique<QWidget>();
        g = new ctlVorEditableGrid(m_window.get());
        grid = g->Grid();
        g->resize(480, 320);
        m_window->resize(500, 340);
        g->SetRows(10);
        g->SetCols(6);
        for (int r = 1; r < 10; ++r)
            for (int c = 1; c < 6; ++c)
                g->SetTextMatrix(r, c, QString::number(r * 10 + c));
        g->SetTextMatrix(2, 2, QStringLiteral("12"));
        before.clear();
        after.clear();
        combos.clear();
        expands.clear();
        cancelBefore = cancelAfter = cancelCombo = cancelExpand = false;
        connect(g, &ctlVorEditableGrid::BeforeCellEdit,
                [this](int r, int c, const QString& text, bool& cancel) {
                    QVERIFY(!cancel);
                    before.append({r, c, text, {}});
                    cancel = cancelBefore;
                });
        connect(g, &ctlVorEditableGrid::AfterCellEdit,
                [this](int r, int c, const QString& o, const QString& n, bool& cancel) {
                    QVERIFY(!cancel);
                    after.append({r, c, o, n});
                    cancel = cancelAfter;
                });
        connect(g, &ctlVorEditableGrid::AfterComboSelection,
                [this](int r, int c, const QString& o, const QString& n, int data, bool& cancel) {
                    QVERIFY(!cancel);
                    combos.append({r, c, o, n, data});
                    cancel = cancelCombo;
                });
        connect(g, &ctlVorEditableGrid::BeforeExpandCombo,
                [this](int r, int c, const QString& o, bool& cancel) {
                    QVERIFY(!cancel);
                    expands.append({r, c, o, {}});
                    cancel = cancelExpand;
                });
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        GoTo(2, 2);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    void cleanup() { m_window.reset(); }

    void typingReplacesTheTextAndEnterCommits() {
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
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(grid, key, modifiers);
        QVERIFY(!Editing());
        QVERIFY(before.isEmpty());
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }

    void doubleClickOpensTheEditor() {
        const QPoint p = CellCentre(3, 4);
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
        QTest::keyClick(Editor(), Qt::Key_Escape);
        QVERIFY(!Editing());
        QVERIFY(after.isEmpty());
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));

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
        QTest::keyClick(Editor(), Qt::Key(key));
        QTRY_VERIFY(!Editing());
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].row, row);
        QCOMPARE(g->TextMatrix(row, 3), QStringLiteral("Q"));
        QTEST(g->Row(), "rowAfter");
    }

    void leavingTheCellEndsTheEditOnIt() {
        QTest::keyClick(grid, 'N');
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
            grid->setFocus();
            QTRY_VERIFY(grid->hasFocus());
            QCOMPARE(after.size(), 1);
            QVERIFY(g->Text() != QStringLiteral("Z"));
            g->SetRows(10);
            g->SetCols(6);
        }
    }

    void manualStartEditOpensOnTheAskedCell() {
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
        g->ManualStartEdit(false, 7, 4);
        QCOMPARE(g->Row(), 5);
        QCOMPARE(g->Col(), 3);
        cancelBefore = false;
        g->ManualStartEdit(false);
        QCOMPARE(Editor()->selectedText(), QStringLiteral("hi"));
    }

    void comboColumnsEditByPicking() {
        g->CreateComboInColumn(4, true);
        g->AddItemToCombo(4, QStringLiteral("Apple"), -1, 100);
        g->AddItemToCombo(4, QStringLiteral("Banana"), -1, 200);
        QComboBox* box = g->ComboBox(4);
        GoTo(3, 4);
        QTest::keyClick(grid, Qt::Key_A);
        QVERIFY(!Editing());
        QVERIFY(box->isHidden());
        QVERIFY(before.isEmpty());

        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(expands.size(), 1);
        QCOMPARE(expands[0].oldText, QStringLiteral("34"));
        QVERIFY(box->isVisible());
        QCOMPARE(box->geometry().topLeft(), grid->CellRectPx(3, 4).topLeft());
        QTRY_VERIFY(box->view()->isVisible());
        const QModelIndex banana = box->model()->index(1, 0);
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
        cancelExpand = true;
        const QPoint p = CellCentre(3, 4);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(expands.size(), 1);
        QVERIFY(box->isHidden());

        cancelExpand = false;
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

    void rightClickByKeyAndByMouse() {
        QList<std::tuple<short, float, float, int>> clicks;
        connect(g, &ctlVorEditableGrid::RightClick, [&](short shift, float x, float y, int type) {
            clicks.append({shift, x, y, type});
        });
        GoTo(3, 2);
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(clicks.size(), 1);
        const QRect cell = grid->CellRectPx(3, 2);
        QCOMPARE(std::get<0>(clicks[0]), short(0));
        QCOMPARE(std::get<1>(clicks[0]), float(cell.left() * 15) + float(cell.width() * 15) / 2);
        QCOMPARE(std::get<2>(clicks[0]), float(cell.top() * 15) + float(cell.height() * 15) / 2);
        QCOMPARE(std::get<3>(clicks[0]), 0);

        const QPoint p = CellCentre(6, 5);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::ControlModifier, p);
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(std::get<0>(clicks[1]), short(2));
        const QPoint inGrid = grid->viewport()->mapTo(grid, p);
        QCOMPARE(std::get<1>(clicks[1]), float(inGrid.x() * 15));
        QCOMPARE(std::get<2>(clicks[1]), float(inGrid.y() * 15));
        g->SetCellIsLocked(3, 2, true);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, p);
        QCOMPARE(std::get<3>(clicks[2]), int(ctlVorEditableGrid::egrdCellTypeLocked));
        QCOMPARE(g->Row(), 3); // the current cell is reported, not the one clicked

        // A host that swallows the key in KeyDown gets no right click.
        connect(g, &ctlVorEditableGrid::KeyDown, [](short& code, short&, int&, int&) {
            if (code == 121) code = 0;
        });
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(clicks.size(), 3);
    }

    void keyDownReportsTheKeyAndTheCell() {
        QList<std::tuple<short, short, int, int>> keys;
        connect(g, &ctlVorEditableGrid::KeyDown, [&](short& code, short& shift, int& r, int& c) {
            if (code == 40) keys.append({code, shift, r, c});
            r = 0; // ignored
        });
        GoTo(4, 3);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys[0], std::make_tuple(short(40), short(3), 4, 3));
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->RowSel(), 5);
    }

    // ---- clipboard keys ----------------------------------------------------------------

    void clipboardKeysNeedPermission_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("copy") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
        QTest::newRow("cut") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
        QTest::newRow("paste") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    }
    void clipboardKeysNeedPermission() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        int keyDowns = 0;
        connect(g, &ctlVorEditableGrid::KeyDown, [&](short& code, short&, int&, int&) {
            if (code == key - Qt::Key_Insert + 45) ++keyDowns;
        });
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(keyDowns, 1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
    }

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
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        QCOMPARE(g->TextMatrix(2, 2), QString());
        QCOMPARE(g->TextMatrix(3, 3), QStringLiteral("33"));
        QVERIFY(before.isEmpty());
        QVERIFY(after.isEmpty());
    }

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
        QTest::newRow("top left to bottom right") << 3 << 2 << 4 << 4 << tab;
        QTest::newRow("bottom right to top left") << 4 << 4 << 3 << 2 << tab;
        QTest::newRow("bottom left to top right") << 4 << 2 << 3 << 4 << tab;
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
        connect(g, &ctlVorEditableGrid::BeforePaste,
                [&](int r, int rs, int c, int cs, const QString& t, bool&) {
                    QCOMPARE(QList<int>({r, rs, c, cs}), QList<int>({row, rowSel, col, colSel}));
                    offered = t;
                });
        // The hourglass shows while the cells fill; the host's own pointer
        // (a cross here) comes back afterwards.
        grid->SetMousePointer(2);
        QList<int> pointersWhileFilling;
        connect(grid->Model(), &QAbstractItemModel::dataChanged,
                [&] { pointersWhileFilling.append(grid->MousePointer()); });
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(offered, text);
        for (int r = 3; r <= 4; ++r)
            for (int c = 2; c <= 4; ++c)
                QCOMPARE(g->TextMatrix(r, c), text);
        QCOMPARE(g->TextMatrix(5, 2), QStringLiteral("52"));
        QCOMPARE(g->TextMatrix(3, 5), QStringLiteral("35"));
        QCOMPARE(g->TextMatrix(2, 2), QStringLiteral("12"));
        QCOMPARE(pointersWhileFilling, QList<int>(6, 11));
        QCOMPARE(grid->MousePointer(), 2);
    }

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
        g->SetRow(3);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("32"));
    }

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

    // ---- a grid without cells ----------------------------------------------------------

    // A grid emptied by its host has no current cell: keys and clicks must not
    // fail inside an event handler, where no host could catch the error.
    // KeyDown is still raised.
    void aGridWithoutCellsIgnoresEditingKeysAndClicks_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("no rows") << 0 << 6;
        QTest::newRow("no columns") << 10 << 0;
    }
    void aGridWithoutCellsIgnoresEditingKeysAndClicks() {
        QFETCH(int, rows);
        QFETCH(int, cols);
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
        g->SetFixedRows(0);
        g->SetFixedCols(0);
        g->SetRows(rows);
        g->SetCols(cols);

        QVERIFY(!Editing()); // ended on its cell before the cell went
        QCOMPARE(after.size(), 1);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_B);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(keyDowns, 6);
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

QTEST_MAIN(tst_EditGridEditing)
#include "tst_EditGridEditing.moc"
