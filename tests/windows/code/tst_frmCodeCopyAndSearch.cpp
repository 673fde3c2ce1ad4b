// The bytes window's selection: copying the highlighted bytes, made by the
// menu, the mouse or the keys, and searching for text, hex or decimal bytes
// with the search dialog, repeated and cancelled.

#include "CodeWindowFixture.h"

#include "ctlVorEditableGrid.h"
#include "frmCode.h"
#include "frmSearch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace varnex;
using namespace codetest;
using vor::ctlVorEditableGrid;

class tst_frmCodeCopyAndSearch : public codetest::CodeWindowFixture {
    Q_OBJECT

private slots:
    void copySelection_data() {
        QTest::addColumn<int>("lRow");
        QTest::addColumn<int>("lCol");
        QTest::addColumn<int>("lRowSel");
        QTest::addColumn<int>("lColSel");
        QTest::addColumn<QString>("sCopied");
        QTest::newRow("0E of row 1 to 0F of row 2") << 1 << 15 << 2 << 16 << "4B 4C ";
        QTest::newRow("three in one row") << 1 << 2 << 1 << 4 << "20 7F 80 ";
        // The highlighted block whichever way it was made.
        QTest::newRow("upwards") << 2 << 1 << 1 << 3 << "1F 20 7F 4D 4E 4F ";
        QTest::newRow("leftwards") << 1 << 6 << 1 << 3 << "7F 80 41 42 ";
    }
    void copySelection() {
        QFETCH(int, lRow);
        QFETCH(int, lCol);
        QFETCH(int, lRowSel);
        QFETCH(int, lColSel);
        QFETCH(QString, sCopied);
        Open("twenty");
        QApplication::clipboard()->setText(QStringLiteral("left over"));
        Grid().SetCol(lCol);
        Grid().SetRow(lRow);
        Grid().SetColSel(lColSel);
        Grid().SetRowSel(lRowSel);
        Menu("mnuEditCopySelection")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), sCopied);
    }

    // Nothing selected: the clipboard keeps what it had.
    void copyOfNothingLeavesTheClipboard() {
        for (const char* sFile : {"empty", "twenty"}) {
            Open(sFile);
            if (w->degBytes()->Rows() > 1) { // only the address column
                Grid().SetCol(0);
                Grid().SetRow(1);
                Grid().SetRowSel(2);
            }
            QApplication::clipboard()->setText(QStringLiteral("left over"));
            Menu("mnuEditCopySelection")->trigger();
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("left over"));
        }
    }

    void selectAllCopiesEveryByte() {
        Open("twenty");
        QTest::keyClick(Grid().Grid(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Grid().Grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("1F 20 7F 80 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 "));
        QVERIFY2(w->StatusText().contains("Selection: 20 bytes from offset 0"),
                 qPrintable(w->StatusText()));
    }

    // Made with the mouse or the keys, downwards or upwards: the copy holds
    // the cells the grid highlights.
    void copyByKeyAndMouse_data() {
        QTest::addColumn<bool>("bUpwards");
        QTest::newRow("downwards") << false;
        QTest::newRow("upwards") << true;
    }
    void copyByKeyAndMouse() {
        QFETCH(bool, bUpwards);
        Open("twenty");
        vor::FlexGrid* grid = Grid().Grid();
        const auto at = [&](int r, int c) {
            return grid->viewport()->mapFrom(grid, grid->CellRectPx(r, c).center());
        };
        // Dragged between the bytes at offsets 0D of row 1 and 0E of row 2.
        const QPoint from = bUpwards ? at(2, 15) : at(1, 14), to = bUpwards ? at(1, 14) : at(2, 15);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid->viewport(), to);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("4A 4B "));
        QTRY_VERIFY2(w->StatusText().contains("Selection: 2 bytes from offset 13"),
                     qPrintable(w->StatusText()));

        // By keys from the last byte, up a row and left one (Shift+arrows).
        Grid().SetCol(4);
        Grid().SetRow(2);
        QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7F 80 4F 50 "));
    }

    void search_data() {
        QTest::addColumn<QString>("sPattern");
        QTest::addColumn<int>("eType");
        QTest::addColumn<int>("lByte");
        QTest::newRow("text llo") << "llo" << 0 << 2;
        QTest::newRow("text LLO") << "LLO" << 0 << 2;
        QTest::newRow("hex 3e 01") << " 3e 01" << 2 << 5;
        QTest::newRow("decimal 062 001") << "062 001" << 1 << 5;
        QTest::newRow("last byte of a row") << "#" << 0 << 15;
        // Short numbers, by spaces or commas, are the same byte values.
        QTest::newRow("decimal 62 1") << "62 1" << 1 << 5;
        QTest::newRow("decimal 62,1") << "62,1" << 1 << 5;
        QTest::newRow("decimal 62 2") << "62 2" << 1 << -1;
    }
    void search() {
        QFETCH(QString, sPattern);
        QFETCH(int, eType);
        QFETCH(int, lByte);
        Open("search");
        QCOMPARE(Search(sPattern, eType), QString());
        if (lByte < 0) {
            QCOMPARE(t->prompt.shown.size(), std::size_t(1));
            QCOMPARE(t->prompt.shown[0].sText, std::string("Target string [062 002] not found!"));
            QCOMPARE(t->prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
            QCOMPARE(t->prompt.shown[0].sTitle, std::string("Varnex v2.0.0"));
            QCOMPARE(w->LastSearchText(), std::string());
            return;
        }
        QVERIFY(t->prompt.shown.empty());
        const Shown s = Selection();
        QCOMPARE(s.lCol, lByte % 16 + 1);
        QCOMPARE(s.lRow, lByte / 16 + 1);
        QCOMPARE(s.lRowSel, s.lRow);
        QCOMPARE(s.lColSel, 17);
    }

    void repeatedSearch() {
        Open("search");
        QCOMPARE(Search("llo"), QString());
        QCOMPARE(Selection().lRow, 1);
        QCOMPARE(Search("llo"), QStringLiteral("llo"));
        QCOMPARE(Selection().lRow, 2);
        QCOMPARE(Selection().lCol, 6);
        QCOMPARE(w->LastSearchPos(), 22);
        QVERIFY(t->prompt.shown.empty());
        QCOMPARE(Search("llo"), QStringLiteral("llo"));
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].sText, std::string("Target string [llo] not found!"));
        // Not found forgets the pattern: the dialog comes up empty, and the
        // next search starts from the first byte.
        QCOMPARE(Search("llo"), QString());
        QCOMPARE(Selection().lRow, 1);
        QCOMPARE(Selection().lCol, 3);
        // Another pattern after a success starts from the first byte too.
        QCOMPARE(Search("q"), QStringLiteral("llo"));
        QCOMPARE(Selection().lRow, 2);
        QCOMPARE(Selection().lCol, 1);
    }

    // F3 brings the last search back with its kind: Enter repeats it and
    // finds the next match of the same bytes.
    void repeatKeepsTheKind_data() {
        QTest::addColumn<QString>("sPattern");
        QTest::addColumn<int>("eType");
        QTest::addColumn<QString>("sShown");
        QTest::newRow("hex") << "d0 d1" << 2 << "D0 D1";
        QTest::newRow("decimal") << "208,209" << 1 << "208 209";
    }
    void repeatKeepsTheKind() {
        QFETCH(QString, sPattern);
        QFETCH(int, eType);
        QFETCH(QString, sShown);
        Open("big");
        Search(sPattern, eType);
        QCOMPARE(Selection().lRow, 0xD0 / 16 + 1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QString sPrefilled;
        bool bKind = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<frmSearch*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            sPrefilled = dlg->findChild<QLineEdit*>("txtSearch")->text();
            bKind = dlg->findChild<QRadioButton*>(QStringLiteral("optSearchType%1").arg(eType))
                        ->isChecked();
            QTest::keyClick(dlg->findChild<QLineEdit*>("txtSearch"), Qt::Key_Return);
        });
        QTest::keyClick(Grid().Grid(), Qt::Key_F3);
        QCOMPARE(sPrefilled, sShown);
        QVERIFY(bKind);
        QVERIFY(t->prompt.shown.empty());
        QCOMPARE(Selection().lRow, (256 + 0xD0) / 16 + 1);
    }

    void emptyPatternStepsToTheEnd() {
        Open("abc");
        for (int b = 0; b < 3; ++b) {
            Search(QString());
            QCOMPARE(Selection().lCol, b + 1);
        }
        QVERIFY(t->prompt.shown.empty());
        Search(QString());
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].sText, std::string("Target string [] not found!"));
    }

    void cancelledSearchChangesNothing() {
        Open("search");
        Search("llo");
        // Back to the window, as the desktop does when the dialog closes.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        bool bAnswered = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = QApplication::activeModalWidget();
            QVERIFY(dlg);
            dlg->findChild<QLineEdit*>("txtSearch")->setText("zzz");
            dlg->findChild<QPushButton*>("cmdCancel")->click();
            bAnswered = true;
        });
        QTest::keyClick(Grid().Grid(), Qt::Key_F3);
        QVERIFY(bAnswered);
        QCOMPARE(w->LastSearchText(), std::string("llo"));
        QCOMPARE(Selection().lCol, 3);
        QVERIFY(t->prompt.shown.empty());
    }

    void matchScrolledToTheTop() {
        Open("big");
        // 0x07D0 (2000) is the first byte of "D0 D1" in the ramp: row 126.
        Search("d0 d1", 2);
        QCOMPARE(Selection().lRow, 0xD0 / 16 + 1);
        Search("d0 d1", 2);
        QCOMPARE(Selection().lRow, (256 + 0xD0) / 16 + 1);
        QCOMPARE(Grid().TopRow(), Selection().lRow);
        QVERIFY(Grid().RowIsVisible(Selection().lRow));
    }
};

QTEST_MAIN(tst_frmCodeCopyAndSearch)
#include "tst_frmCodeCopyAndSearch.moc"
