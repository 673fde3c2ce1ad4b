// The bytes window offscreen over a disk laid out in code: the dump at the
// Spectrum addresses, the read-only grid and its menus, going to an address,
// sizing and closing the window, and the opener's independent windows.

#include "CodeWindowFixture.h"

#include "MonospaceFont.h"
#include "OpusImageWriter.h"
#include "ProgramOpeners.h"
#include "ctlVorEditableGrid.h"
#include "frmCode.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace varnex;
using namespace codetest;
using vor::ctlVorEditableGrid;

class tst_frmCode : public codetest::CodeWindowFixture {
    Q_OBJECT

private slots:
    void dumpAtSpectrumAddresses_data() {
        QTest::addColumn<QString>("sFile");
        QTest::addColumn<int>("lRows");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<int>("lLastRowBytes");
        QTest::newRow("CODE at 32768") << "twenty" << 3 << QStringList{"8000", "8010"} << 4;
        QTest::newRow("BASIC from PROG") << "prog" << 2 << QStringList{"5CCB"} << 10;
        QTest::newRow("CODE wrapping at 64K") << "wrap" << 3 << QStringList{"FFF0", "0000"} << 16;
        QTest::newRow("array from 0") << "numbers" << 2 << QStringList{"0000"} << 8;
        QTest::newRow("empty: the header alone") << "empty" << 1 << QStringList{} << 0;
        QTest::newRow("4 KB") << "big" << 257 << QStringList{"8000", "8010"} << 16;
    }
    void dumpAtSpectrumAddresses() {
        QFETCH(QString, sFile);
        QFETCH(int, lRows);
        QFETCH(QStringList, addresses);
        QFETCH(int, lLastRowBytes);
        Open(sFile.toStdString());
        QCOMPARE(Grid().Rows(), lRows);
        for (int r = 0; r < addresses.size(); ++r)
            QCOMPARE(Cell(r + 1, 0), addresses[r]);
        if (lRows > 1) {
            for (int c = 1; c <= 16; ++c)
                QCOMPARE(Cell(lRows - 1, c).isEmpty(), c > lLastRowBytes);
            QCOMPARE(Cell(lRows - 1, 17).size(), lLastRowBytes);
        }
    }

    // The grid's model holds to the contract item views rely on while the
    // window lays out and fills a dump, then the header alone of an empty file.
    void gridModelKeepsItsContract() {
        w = std::make_unique<frmCode>(t->ctx);
        QAbstractItemModelTester tester(Grid().Grid()->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(w->ShowOpusBytes(IndexOf("big")));
        QCOMPARE(Grid().Grid()->Model()->rowCount(), 257);
        QVERIFY(w->ShowOpusBytes(IndexOf("empty")));
        QCOMPARE(Grid().Grid()->Model()->rowCount(), 1);
        QCOMPARE(Cell(0, 17), QStringLiteral("     ASCII      "));
    }

    void bytesAndCharacters() {
        Open("twenty");
        QCOMPARE(w->windowTitle(), QStringLiteral("Varnex v2.0.0 - twenty    "));
        const QStringList firstRow = {"1F", "20", "7F", "80", "41", "42"};
        for (int c = 0; c < firstRow.size(); ++c)
            QCOMPARE(Cell(1, c + 1), firstRow[c]);
        // 127 is drawn as the Spectrum's copyright sign, as it is printed.
        QCOMPARE(Cell(1, 17), QStringLiteral(". \u00A9.ABCDEFGHIJKL"));
        QCOMPARE(Cell(2, 17), QStringLiteral("MNOP"));
    }

    void gridLaidOutForADump() {
        Open("twenty");
        ctlVorEditableGrid& g = Grid();
        QCOMPARE(g.Cols(), 18);
        QCOMPARE(g.FixedCols(), 1);
        QCOMPARE(g.FixedRows(), 1);
        QVERIFY(g.Grid()->ScrollTrack());
        // Courier New where the machine has it (or a fixed-pitch stand-in),
        // otherwise the system's fixed-pitch font.
        QCOMPARE(g.FontName(), InstalledFamilyOrMonospace(QStringLiteral("Courier New")));
        // A machine with no fixed-pitch font at all (Wine ships none) has
        // nothing better to offer than the name asked for.
        if (QFontDatabase::hasFamily(QStringLiteral("Courier New")) ||
            QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch())
            QVERIFY(QFontInfo(g.Grid()->font()).fixedPitch());
        // No byte cell is clipped, whatever font was found.
        const int lWidest = QFontMetrics(g.Grid()->font()).horizontalAdvance(QStringLiteral("FF"));
        for (int c = 1; c <= 16; ++c)
            QVERIFY2(g.Grid()->ColWidthPx(c) > lWidest, qPrintable(QString::number(c)));
        QCOMPARE(g.FontSize(), 8.0);
        QVERIFY(!g.FontBold() && !g.FontItalic() && !g.FontUnderLine() && !g.FontStrikeThrough());
        QVERIFY(!g.AllowCopyPaste());
        QCOMPARE(Cell(0, 0), QStringLiteral("Address"));
        QCOMPARE(Cell(0, 1), QStringLiteral("00"));
        QCOMPARE(Cell(0, 16), QStringLiteral("0F"));
        QCOMPARE(Cell(0, 17), QStringLiteral("     ASCII      "));
        QCOMPARE(g.geometry(), QRect(4, 4, 517, 293));
        // The dump fits across: no column is out of sight. The widths are
        // those of Courier New; a Windows without it (Wine ships none) draws
        // a wider stand-in that pushes the last column out, which says
        // nothing of the window. (Elsewhere the font matcher's metric-
        // compatible stand-in is used, as users see it.)
#ifdef Q_OS_WIN
        if (!QFontInfo(g.Grid()->font()).exactMatch())
            QSKIP("Courier New is not installed, so the dump's widths cannot be checked");
#endif
        QVERIFY(g.ColIsVisible(17));
    }

    void menus_data() {
        QTest::addColumn<QString>("sName");
        QTest::addColumn<QString>("sCaption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("bEnabled");
        QTest::newRow("save") << "mnuFileSaveAs"
                              << "&Save As..." << QKeySequence("Ctrl+S") << true;
        QTest::newRow("print") << "mnuFilePrint"
                               << "&Print..." << QKeySequence("Ctrl+P") << true;
        QTest::newRow("copy") << "mnuEditCopySelection"
                              << "&Copy Selection" << QKeySequence("Ctrl+C") << true;
        QTest::newRow("search") << "mnuEditSearch"
                                << "&Search..." << QKeySequence("F3") << true;
        QTest::newRow("replace") << "mnuEditReplace"
                                 << "&Replace..." << QKeySequence("Shift+F3") << false;
    }
    void menus() {
        QFETCH(QString, sName);
        QFETCH(QString, sCaption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, bEnabled);
        Open("twenty");
        QAction* a = Menu(qPrintable(sName));
        QVERIFY(a);
        QCOMPARE(a->text(), sCaption);
        QCOMPARE(a->shortcut(), shortcut);
        QCOMPARE(a->isEnabled(), bEnabled);
    }

    void replaceDoesNothing() {
        Open("search");
        Grid().Grid()->SetFocus();
        QTest::keyClick(Grid().Grid(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(t->prompt.shown.empty());
    }

    void noEditorOpens() {
        Open("twenty");
        vor::FlexGrid* grid = Grid().Grid();
        grid->SetFocus();
        Grid().SetCol(2);
        Grid().SetRow(1);
        const QPoint p = grid->viewport()->mapFrom(grid, grid->CellRectPx(1, 2).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_5, Qt::Key_Return, Qt::Key_F2, Qt::Key_Space})
            QTest::keyClick(grid, key);
        QTest::qWait(20);
        QVERIFY(Grid().TextEditor()->isHidden());
        QCOMPARE(Cell(1, 2), QStringLiteral("20"));
    }

    void goToAddress_data() {
        QTest::addColumn<QString>("sTyped");
        QTest::addColumn<int>("lByte"); // -1: refused with a message
        QTest::newRow("0x") << "0x8012" << 0x12;
        QTest::newRow("with #") << "#8010" << 0x10;
        QTest::newRow("decimal") << "32769" << 1;
        QTest::newRow("before the file") << "#7FFF" << -1;
        QTest::newRow("bare digits are decimal") << "8012" << -1;
    }
    void goToAddress() {
        QFETCH(QString, sTyped);
        QFETCH(int, lByte);
        Open("twenty");
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY2(dlg->labelText().contains("#8000 to #8013"), qPrintable(dlg->labelText()));
            dlg->setTextValue(sTyped);
            dlg->accept();
        });
        QTest::keyClick(Grid().Grid(), Qt::Key_L, Qt::ControlModifier);
        if (lByte < 0) {
            QCOMPARE(t->prompt.shown.size(), std::size_t(1));
            QCOMPARE(t->prompt.shown[0].sText, "[" + sTyped.toStdString() +
                                                   "] is not an address of this file (#8000 to "
                                                   "#8013).");
            return;
        }
        QVERIFY(t->prompt.shown.empty());
        QCOMPARE(Selection().lRow, lByte / 16 + 1);
        QCOMPARE(Selection().lCol, lByte % 16 + 1);
        QVERIFY2(w->StatusText().startsWith(QStringLiteral("Offset %1 ").arg(lByte)),
                 qPrintable(w->StatusText()));
    }

    // The window can be sized and maximised; the grid follows it and shows
    // more rows.
    void growsWithTheWindow() {
        Open("big");
        QVERIFY(w->maximumSize().width() > 2000 && w->minimumSize().width() < 400);
        const int lRowsBefore = Grid().Grid()->viewport()->height();
        const QSize gridBefore = Grid().size();
        w->resize(w->width() + 200, w->height() + 300);
        QTRY_COMPARE(Grid().size(), gridBefore + QSize(200, 300));
        QVERIFY(Grid().Grid()->viewport()->height() > lRowsBefore + 250);
        QVERIFY(w->statusBar()->isVisible());
    }

    // Ctrl+W closes the window; Esc does not (it closes dialogs only).
    void closeKeys() {
        Open("twenty");
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(Menu("mnuFileClose")->shortcut(), QKeySequence("Ctrl+W"));
        QVERIFY(!Menu("mnuFileShowDiskWindow")->isVisible()); // no main window to show
        QTest::keyClick(Grid().Grid(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QTest::keyClick(Grid().Grid(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
    }

    void openerMakesIndependentWindows() {
        const auto& open = ProgramOpeners({}).bytes;
        QVERIFY(open);
        QVERIFY(open(t->ctx, IndexOf("twenty")));
        QVERIFY(open(t->ctx, IndexOf("twenty")));
        QList<frmCode*> windows;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmCode*>(top); f && f->isVisible()) windows << f;
        QCOMPARE(windows.size(), 2);
        // Each keeps its own record: a new disk does not reach them.
        QVERIFY(t->LoadDisk(OpusImageWriter("other").Build()));
        for (frmCode* f : windows) {
            QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(f->FileRecord().Data, TwentyBytes());
            QPointer<frmCode> gone(f);
            f->close();
            QTRY_VERIFY(gone.isNull());
        }
    }

    void openerRefusesAMissingFile() {
        QVERIFY(!ProgramOpeners({}).bytes(t->ctx, 999));
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].eStyle, MessageStyle::CriticalOK);
        QCOMPARE(t->log.entries.size(), std::size_t(1));
        QVERIFY2(t->log.entries[0].sWhat.find("Error 9 (Subscript out of range) happened in "
                                              "frmCode.ShowOpusBytes") == 0,
                 t->log.entries[0].sWhat.c_str());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmCode*>(top));
    }

    // The demo disk's program viewed as bytes, with a search's highlight, as
    // the documentation shows it.
    void grabForTheDocs() {
        const std::string sDemo = VARNEX_SOURCE_DIR "/samples/demo.opd";
        QVERIFY(t->LoadDisk(test::ReadFile(sDemo)));
        Open("demo");
        Grid().Grid()->SetCol(5);
        Grid().Grid()->SetRow(2);
        Grid().Grid()->SetColSel(17);
        QTest::qWait(50);
        const QImage picture = w->grab().toImage();
        // The highlight is drawn: the selected cells differ from the plain ones.
        const QRect selected = Grid().Grid()->CellRectPx(2, 8);
        const QRect plain = Grid().Grid()->CellRectPx(3, 8);
        const QPoint origin = Grid().Grid()->mapTo(w.get(), QPoint(0, 0));
        QVERIFY(picture.pixel(origin + selected.topLeft() + QPoint(2, 2)) !=
                picture.pixel(origin + plain.topLeft() + QPoint(2, 2)));
        const QString path = QStringLiteral(VARNEX_BINARY_DIR "/pictures/bytes-window.png");
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(picture.save(path));
    }
};

QTEST_MAIN(tst_frmCode)
#include "tst_frmCode.moc"
