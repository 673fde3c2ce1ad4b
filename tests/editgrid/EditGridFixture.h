/*
 * Builds a fresh editable grid in a shown, active window before each Qt test slot, and deletes it
 * after. It records every edit, combo-selection and expand signal the grid emits into four lists.
 * Derived tests move the cell with GoTo, find cell positions with CellCentre and inspect those
 * lists. Setting one of the cancel flags before acting makes the matching handler refuse that
 * event. g and grid point at widgets owned by m_window and are only valid between init and
 * cleanup.
 */
#pragma once
// The grid every editing test starts from: a 10 x 6 grid in an active window,
// filled with numbers, the current cell (2, 2) holding "12", and the edit
// events it raises recorded, each refused when the test says so.

#include "ctlVorEditableGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using vor::ctlVorEditableGrid;
using vor::FlexGrid;

// One recorded signal. newText stays empty for BeforeCellEdit and BeforeExpandCombo, and itemData
// is set only for combo selections.
struct EditEvent {
    int row, col;
    QString oldText, newText;
    int itemData = 0;
};

class EditGridFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<QWidget> m_window;
    // A Qt child of m_window, destroyed along with the window.
    ctlVorEditableGrid* g = nullptr;
    FlexGrid* grid = nullptr;
    QList<EditEvent> before, after, combos, expands;
    // Each flag is copied into its handler's cancel argument, so a test sets one before acting to
    // have that event refused.
    bool cancelBefore = false, cancelAfter = false, cancelCombo = false, cancelExpand = false;

    // Maps the centre of the cell's pixel rectangle from grid coordinates into the coordinates of
    // the grid's viewport.
    QPoint CellCentre(int row, int col) {
        return grid->viewport()->mapFrom(grid, grid->CellRectPx(row, col).center());
    }
    void GoTo(int row, int col) {
        g->SetCol(col);
        g->SetRow(row);
    }
    QLineEdit* Editor() const { return g->TextEditor(); }
    // The editor counts as open while it is not hidden.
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
        // Rows 1 to 9 and columns 1 to 5 hold r * 10 + c, so cell (3, 4) holds 34. Row 0 and
        // column 0 stay empty.
        for (int r = 1; r < 10; ++r)
            for (int c = 1; c < 6; ++c)
                g->SetTextMatrix(r, c, QString::number(r * 10 + c));
        // Replaces the 22 written at (2, 2) with 12.
        g->SetTextMatrix(2, 2, QStringLiteral("12"));
        before.clear();
        after.clear();
        combos.clear();
        expands.clear();
        // Lists and flags are reset so each slot starts with nothing recorded and nothing refused.
        cancelBefore = cancelAfter = cancelCombo = cancelExpand = false;
        connect(g, &ctlVorEditableGrid::BeforeCellEdit,
                [this](int r, int c, const QString& text, bool& cancel) {
                    // Each handler checks that it receives cancel as false before writing the
                    // test's flag into it.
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
        // The window must be active and the grid focused before key input reaches it; QTRY_VERIFY
        // waits until focus arrives.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        GoTo(2, 2);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }

    // Destroying the window deletes the grid with it. g and grid keep pointing at the freed
    // widgets until init runs again.
    void cleanup() { m_window.reset(); }
};
