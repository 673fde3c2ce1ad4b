// The bytes window offscreen over a disk laid out in code: the dump at the
// Spectrum addresses, the read-only grid, copying a selection, searching,
// printing to a PDF and saving as raw and tape files.

#include "CodeCommonDialog.h"
#include "MonospaceFont.h"
#include "OpusImageWriter.h"
#include "PdfText.h"
#include "ProgramOpeners.h"
#include "WindowTestContext.h"
#include "ctlVorEditableGrid.h"
#include "frmCode.h"
#include "frmSearch.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace varnex;
using vor::ctlVorEditableGrid;

namespace {

// 31, 32, 127 and 128 first, then "A" to "P".
std::string TwentyBytes() {
    std::string s("\x1F\x20\x7F\x80", 4);
    for (char c = 'A'; c <= 'P'; ++c)
        s += c;
    return s;
}

// Three rows for the searches: "llo" in rows 1 and 2, 3E 01 at byte 5, a
// "#" as the last byte of row 1.
const std::string kSearchBytes =
    std::string("Hello\x3E\x01zzzzzzzz#", 16) + "qqqHelloqqqqqqqq" + "rrrrrrrrrrrrrrrr";

std::string Ramp(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = char(i & 0xFF);
    return s;
}

ByteString DemoImage() {
    OpusImageWriter w("tests");
    w.AddFile(3, 32768, 0, "twenty", TwentyBytes());
    w.AddFile(0, 10, 10, "prog", std::string("\x00\x0A\x05\x00\xF5\x22\x41\x22\x0D\x80", 10));
    w.AddFile(3, 65520, 0, "wrap", Ramp(32));
    w.AddFile(1, 0x8E00, 0, "numbers", Ramp(8));
    w.AddFile(3, 40000, 0, "empty", "");
    w.AddFile(3, 30000, 0, "search", kSearchBytes);
    w.AddFile(3, 32768, 0, "big", Ramp(4096));
    w.AddFile(3, 16384, 0, "abc", "abc");
    return w.Build();
}

// A save dialog that answers as scripted and a printer dialog that sends
// the print-out to a PDF file.
struct ScriptedDialogs : ICodeCommonDialog {
    QString sChosen;  // empty: the user cancels
    QString sPdfPath; // empty: the printer dialog is cancelled
    QList<CodeSaveRequest> requests;
    bool ShowSave(QWidget*, const CodeSaveRequest& request, QString& sOut) override {
        requests << request;
        sOut = sChosen;
        return !sChosen.isEmpty();
    }
    bool ShowPrinter(QWidget*, QPrinter& printer) override {
        if (sPdfPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sPdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
};

} // namespace

class tst_frmCode : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowTestContext> t;
    std::unique_ptr<frmCode> w;
    ScriptedDialogs* dialogs = nullptr;

    int IndexOf(const std::string& sName) const {
        for (std::size_t i = 0; i < t->ctx.DiskFiles.size(); ++i)
            if (t->ctx.DiskFiles[i].EntryKind == 1 &&
                t->ctx.DiskFiles[i].Entry.Name.rfind(sName + " ", 0) == 0)
                return int(i);
        qFatal("no file %s", sName.c_str());
    }
    ctlVorEditableGrid& Grid() const { return *w->degBytes(); }
    QString Cell(int r, int c) const { return Grid().TextMatrix(r, c); }
    QAction* Menu(const char* sName) const { return w->findChild<QAction*>(QLatin1String(sName)); }

    void Open(const std::string& sName) {
        w = std::make_unique<frmCode>(t->ctx);
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        w->SetCommonDialog(std::move(d));
        QVERIFY(w->ShowOpusBytes(IndexOf(sName)));
        // Shortcuts reach the active window only.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // Runs the search command with the dialog answered: the pattern typed
    // over the pre-filled one, the type chosen, OK. Returns the pre-filled text.
    QString Search(const QString& sPattern, int eType = 0) {
        QString sPrefilled;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<frmSearch*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            auto* txt = dlg->findChild<QLineEdit*>("txtSearch");
            sPrefilled = txt->text();
            txt->setText(sPattern);
            dlg->findChild<QRadioButton*>(QStringLiteral("optSearchType%1").arg(eType))->click();
            dlg->findChild<QPushButton*>("cmdOK")->click();
        });
        Menu("mnuEditSearch")->trigger();
        return sPrefilled;
    }
    struct Shown {
        int lRow, lCol, lRowSel, lColSel;
    };
    Shown Selection() const {
        const vor::FlexGrid& g = *Grid().Grid();
        return {g.Row(), g.Col(), g.RowSel(), g.ColSel()};
    }

private slots:
    void init() {
        t = std::make_unique<test::WindowTestContext>();
        QVERIFY(t->LoadDisk(DemoImage()));
    }
    void cleanup() {
        w.reset();
        t.reset();
    }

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

    void printsTheDump() {
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
        Open("big");
        dialogs->sPdfPath = QString::fromStdString(t->PathInFolder("dump.pdf"));
        Menu("mnuFilePrint")->trigger();
        QVERIFY(t->log.entries.empty());
        const QStringList pages = test::PdfPages(dialogs->sPdfPath);
        QVERIFY(pages.size() > 1);
        QVERIFY2(pages[0].contains(
                     QRegularExpression("Address \\| 00 \\| 01 \\| 02 \\|.*0F \\| +ASCII +\\|")),
                 qPrintable(pages[0]));
        QVERIFY(pages[0].contains("big"));
        QVERIFY(pages[0].contains("4096 bytes - Varnex v2.0.0 - Page 1"));
        QVERIFY(pages[0].contains(QRegularExpression("8000 \\| 00 \\| 01 \\| 02 \\|")));
        QVERIFY(pages.last().contains(QRegularExpression("8FF0 \\| F0 \\| F1 .* FF \\|")));
        // Every row once, in order.
        const QString all = pages.join('\n');
        int lLast = -1, lRows = 0;
        for (const auto& m : QRegularExpression("\\b([89][0-9A-F]{2}0) \\|").globalMatch(all)) {
            const int lAddress = m.captured(1).toInt(nullptr, 16);
            QVERIFY(lAddress > lLast);
            lLast = lAddress;
            ++lRows;
        }
        QCOMPARE(lRows, 256);
    }

    void cancelledPrinterPrintsNothing() {
        Open("twenty");
        Menu("mnuFilePrint")->trigger();
        QVERIFY(t->log.entries.empty());
        QVERIFY(t->prompt.shown.empty());
    }

    void saveAs_data() {
        QTest::addColumn<QString>("sName");
        QTest::addColumn<QString>("sWritten"); // "tap", "bin" or "" for nothing
        QTest::addColumn<QString>("sMessage");
        QTest::newRow("tap") << "out.tap"
                             << "tap"
                             << "";
        QTest::newRow("TAP with a space") << "OUT.Tap "
                                          << "tap"
                                          << "";
        QTest::newRow("bin") << "out.BIN"
                             << "bin"
                             << "";
        QTest::newRow("txt") << "out.txt"
                             << ""
                             << "Extension [TXT] not recognized. Command ignored.";
        QTest::newRow("no dot") << "noext"
                                << ""
                                << "Extension [%PATH%] not recognized. Command ignored.";
    }
    void saveAs() {
        QFETCH(QString, sName);
        QFETCH(QString, sWritten);
        QFETCH(QString, sMessage);
        Open("twenty");
        const QString sPath = QString::fromStdString(t->PathInFolder(sName.toStdString()));
        dialogs->sChosen = sPath;
        Menu("mnuFileSaveAs")->trigger();

        QCOMPARE(dialogs->requests.size(), 1);
        const CodeSaveRequest& r = dialogs->requests[0];
        QCOMPARE(r.sTitle, QStringLiteral("Save current CODE as..."));
        // The name without its padding.
        QCOMPARE(r.sFileName, QStringLiteral("twenty"));
        QCOMPARE(r.sFilter, QStringLiteral("ZX Spectrum Tape Files (*.tap)|*.tap|ZX Spectrum "
                                           "Binary Files (*.bin)|*.bin|"));
        QCOMPARE(r.lFilterIndex, 1);

        const std::string sBytes = test::ReadFile(sPath.toStdString());
        if (sWritten == "bin") {
            QCOMPARE(sBytes, TwentyBytes());
        } else if (sWritten == "tap") {
            // A 19-byte header block for CODE "twenty" at 32768, then the data block.
            QCOMPARE(sBytes.size(), std::size_t(21 + 2 + 20 + 2));
            QCOMPARE(sBytes.substr(0, 4), std::string("\x13\x00\x00\x03", 4));
            QCOMPARE(sBytes.substr(4, 10), std::string("twenty    "));
            QCOMPARE(sBytes.substr(24, 20), TwentyBytes());
        } else {
            QVERIFY(!QFileInfo::exists(sPath));
            QCOMPARE(t->prompt.shown.size(), std::size_t(1));
            sMessage.replace("%PATH%", sPath.toUpper());
            QCOMPARE(QString::fromStdString(t->prompt.shown[0].sText), sMessage);
            QCOMPARE(t->prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
            QCOMPARE(t->prompt.shown[0].sTitle, std::string("Varnex v2.0.0"));
        }
    }

    void cancelledSaveSaysNothing() {
        Open("twenty");
        Menu("mnuFileSaveAs")->trigger();
        QCOMPARE(dialogs->requests.size(), 1);
        QVERIFY(t->prompt.shown.empty());
        QVERIFY(t->log.entries.empty());
    }

    void goToAddress_data() {
        QTest::addColumn<QString>("sTyped");
        QTest::addColumn<int>("lByte"); // -1: refused with a message
        QTest::newRow("hex") << "8012" << 0x12;
        QTest::newRow("with #") << "#8010" << 0x10;
        QTest::newRow("decimal") << "32769d" << 1;
        QTest::newRow("before the file") << "7FFF" << -1;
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
