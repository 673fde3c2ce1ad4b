// The BASIC program window offscreen: what it shows, its menus, tabs and
// keys, copying, finding, the hidden-number line and the opener, over a real
// settings file and scripted message boxes and dialogs.

#include "BasicWindowFixture.h"

#include "BasicTokenizer.h"
#include "ListingFontDialog.h"
#include "OpusImageWriter.h"
#include "ProgramOpeners.h"
#include "VariableEncoder.h"
#include "WindowTestContext.h"
#include "frmBasic.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

#include <memory>

using namespace varnex;
using namespace basictest;

namespace {

// Portable text gives the same "Ctrl+S" form on every platform. A null action yields "(missing)",
// so a wrong name fails the comparison readably instead of dereferencing null.
QString Shortcut(QAction* action) {
    return action ? action->shortcut().toString(QKeySequence::PortableText) : QString("(missing)");
}

} // namespace

// The fixture members used here are t (settings context, recorded log and prompts), the scripted
// dialogs with their findText answer and lFindAsked count, and the Open, OpenDemo, OneProgramDisk
// and Rows helpers.
class TestFrmBasic : public basictest::BasicWindowFixture {
    Q_OBJECT

private slots:
    void showsTheDemoProgram() {
        auto w = OpenDemo();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Varnex v2.0.0 - demo      "));
        QVERIFY(w->isVisible());
        const QStringList lines = w->ListingView()->toPlainText().split('\n');
        QCOMPARE(lines.first(), QString::fromUtf8("  10 REM \u00A9 2026 Varnex demo disk"));
        QVERIFY(lines.contains("  30 PRINT \"VARNEX demo\""));
        // Line numbers are right-aligned in four columns, so 9999 fills them and the listing keeps
        // the space after the final keyword.
        QVERIFY(lines.contains("9999 STOP "));
        QVERIFY(w->ListingView()->isReadOnly());
        QVERIFY(w->ListingView()->isVisible());
        QVERIFY(!w->VariablesView()->isVisible());
        // The window opens on the Program tab with the listing focused.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->ListingView()));
        QCOMPARE(w->ProgVarsTabs()->currentIndex(), 0);
        // The status bar stays hidden because the demo has no line whose hidden number differs;
        // hiddenNumbersInTheStatusBar shows the opposite case.
        QVERIFY(!w->statusBar()->isVisible());

        // Rows joins each row's columns with " | ". Row 5 shows how a FOR-NEXT control variable is
        // spelled out.
        const QStringList rows = Rows(w->VariablesView());
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows[0], QString("a$ | String | Opus Discovery"));
        QCOMPARE(rows[5], QString("i | FOR-NEXT | Value: 4; Limit: 3; Step: 1; Line: 70:2"));
        const QAbstractItemModel* vars = w->VariablesView()->model();
        QCOMPARE(vars->headerData(0, Qt::Horizontal).toString() +
                     vars->headerData(1, Qt::Horizontal).toString() +
                     vars->headerData(2, Qt::Horizontal).toString(),
                 QString("NameTypeContents"));
        // At least an inch each, wider where the font's text needs it.
        for (int i = 0; i < 2; ++i)
            QVERIFY(w->VariablesView()->columnWidth(i) >= w->VariablesView()->logicalDpiX());
        // No error was logged while the demo was read and shown.
        QVERIFY(t->log.entries.empty());
    }

    // The table's model holds to the contract item views rely on, through a
    // program with variables and then one without.
    void variablesModelKeepsItsContract() {
        QVERIFY(t->LoadDisk(ReadBytes(kDemo)));
        frmBasic w(t->ctx, dialogs.Make());
        QAbstractItemModel* vars = w.VariablesView()->model();
        // In QtTest mode the tester turns any breach of the model contract into a test failure,
        // including breaches during the reload further down.
        QAbstractItemModelTester tester(vars,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(w.ShowOpusProgram(1));
        QCOMPARE(vars->rowCount(), 10);
        QCOMPARE(vars->columnCount(), 3);
        QCOMPARE(vars->index(0, 2).data().toString(), QString("Opus Discovery"));
        // The Contents column is display-only and has no edit value. Past the ten rows, no valid
        // index exists.
        QVERIFY(!vars->index(0, 2).data(Qt::EditRole).isValid());
        QVERIFY(!vars->index(10, 0).isValid());

        // Reloading into the same window with a program that has no variables must empty the model
        // rather than keep the old rows.
        QVERIFY(t->LoadDisk(OneProgramDisk(zxbuild::TokenizeBasicProgram("10 STOP\n"))));
        QVERIFY(w.ShowOpusProgram(1));
        QCOMPARE(vars->rowCount(), 0);
    }

    void pictureOfTheDemo() {
        auto w = OpenDemo();
        QVERIFY(w);
        // The short wait lets the layout and first paint settle before grabbing, otherwise the
        // listing area could still be blank.
        QTest::qWait(50);
        const QImage picture = w->grab().toImage();
        QCOMPARE(picture.size(), w->size() * picture.devicePixelRatio());
        // Text in the listing: dark pixels on the light page, in its rows.
        const QRect listing(w->ListingView()->mapTo(w.get(), QPoint(8, 8)), QSize(200, 40));
        int lDark = 0;
        for (int y = listing.top(); y <= listing.bottom(); ++y)
            for (int x = listing.left(); x <= listing.right(); ++x)
                lDark += qGray(picture.pixel(x, y)) < 96;
        QVERIFY2(lDark > 100, qPrintable(QString::number(lDark)));
        // Kept in the build folder for a look.
        QVERIFY(picture.save(VARNEX_BINARY_DIR "/basic-window.png"));
        w->SelectTab("VARIABLES");
        QTest::qWait(20);
        QVERIFY(w->grab().save(VARNEX_BINARY_DIR "/basic-window-variables.png"));
        // The font dialog is built on its own with the default font, only to save its picture
        // beside the window's.
        ListingFontDialog font(ListingFont{}, "Varnex v2.0.0 - Select listing font...");
        font.show();
        QTest::qWait(20);
        QVERIFY(font.grab().save(VARNEX_BINARY_DIR "/basic-font-dialog.png"));
    }

    void menusAndTabs() {
        auto w = OpenDemo();
        QVERIFY(w);
        // Each entry pairs an object name with its caption (the & marks the mnemonic) and its
        // portable shortcut text.
        const struct {
            const char* sName;
            const char* sCaption;
            const char* sKeys;
        } items[] = {
            {"mnuFileSaveAs", "&Save As...", "Ctrl+S"},
            {"mnuFilePrint", "&Print...", "Ctrl+P"},
            {"mnuEditCopy", "&Copy", "Ctrl+C"},
            {"mnuEditFind", "&Find...", "Ctrl+F"},
            {"mnuEditFindNext", "Find &Next", "F3"},
            {"mnuEditListingFont", "Listing Fon&t...", "Ctrl+T"},
            {"mnuEditExpandControlCodes", "Expand Control Co&des", "Ctrl+D"},
        };
        for (const auto& item : items) {
            QAction* action = w->Action(item.sName);
            QVERIFY2(action, item.sName);
            QCOMPARE(action->text(), QString(item.sCaption));
            QCOMPARE(Shortcut(action), QString(item.sKeys));
        }
        // Expand Control Codes is a toggle and starts off.
        QVERIFY(w->Action("mnuEditExpandControlCodes")->isCheckable());
        QVERIFY(!w->Action("mnuEditExpandControlCodes")->isChecked());
        // The Edit menu in its order, separators where they belong.
        QStringList order;
        QMenu* edit = w->findChild<QMenu*>("mnuEdit");
        QVERIFY(edit);
        QCOMPARE(edit->title(), QString("&Edit"));
        QCOMPARE(w->findChild<QMenu*>("mnuFile")->title(), QString("&File"));
        // Separators are recorded as "-", so the comparison also pins where the separators stand.
        for (QAction* a : edit->actions())
            order << (a->isSeparator() ? QString("-") : a->objectName());
        QCOMPARE(order, QStringList({"mnuEditCopy", "mnuEditFind", "mnuEditFindNext", "-",
                                     "mnuEditListingFont", "-", "mnuEditExpandControlCodes"}));

        QTabBar* tabs = w->ProgVarsTabs();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("&Program"));
        // Each tab carries a data key, the same keys that SelectTab is given elsewhere in these
        // tests.
        QCOMPARE(tabs->tabData(0).toString(), QString("PROGRAM"));
        QCOMPARE(tabs->tabToolTip(0), QString("Shows the program listing"));
        QCOMPARE(tabs->tabText(1), QString("&Variables"));
        QCOMPARE(tabs->tabData(1).toString(), QString("VARIABLES"));
        QCOMPARE(tabs->tabToolTip(1), QString("Shows the program's saved variables"));
    }

    void tabsSwapTheViews() {
        auto w = OpenDemo();
        QVERIFY(w);
        const QRect listingPlace = w->ListingView()->geometry();
        // Changing the tab bar's index directly must swap the views and move the focus just as
        // SelectTab does.
        w->ProgVarsTabs()->setCurrentIndex(1);
        QVERIFY(w->VariablesView()->isVisible());
        QVERIFY(!w->ListingView()->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->VariablesView()));
        // The table takes exactly the listing's place, so switching tabs never shifts the view.
        QCOMPARE(w->VariablesView()->geometry(), listingPlace);
        w->SelectTab("PROGRAM");
        QVERIFY(w->ListingView()->isVisible());
        QVERIFY(!w->VariablesView()->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->ListingView()));
    }

    void viewsFillTheWindowBelowTheTabs() {
        auto w = OpenDemo();
        QVERIFY(w);
        for (const QSize size : {QSize(900, 640), QSize(400, 260)}) {
            w->resize(size);
            // A zero wait processes the pending resize, so the geometries below reflect the new
            // size.
            QTest::qWait(0);
            QWidget* central = w->centralWidget();
            const QRect listing = w->ListingView()->geometry();
            QCOMPARE(listing.left(), 4);
            QCOMPARE(listing.width(), central->width() - 8);
            // QRect::bottom is top plus height minus one, so this leaves a 4-pixel gap at the
            // bottom, matching the 4-pixel gaps at left and right; the top starts on the row just
            // under the tab bar.
            QCOMPARE(listing.bottom(), central->height() - 5);
            QCOMPARE(listing.top(), w->ProgVarsTabs()->geometry().bottom() + 1);
        }
    }

    void expandingTwiceGivesTheSameListing() {
        auto w = OpenDemo();
        QVERIFY(w);
        const QString plain = w->ListingView()->toPlainText();
        // Turning expansion on shows control bytes in braces, as in "BORDER 1{1}", and ends every
        // line with {ENTER}. The line count stays the same, and turning it off restores the plain
        // text exactly.
        w->ToggleExpandControlCodes();
        QVERIFY(w->Action("mnuEditExpandControlCodes")->isChecked());
        const QString expanded = w->ListingView()->toPlainText();
        QVERIFY(expanded.contains("  20 BORDER 1{1}:PAPER 7{7}:INK 0{0}:CLS {ENTER}"));
        const QStringList lines = expanded.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), plain.split('\n', Qt::SkipEmptyParts).size());
        for (const QString& line : lines)
            QVERIFY2(line.endsWith("{ENTER}"), qPrintable(line));
        w->ToggleExpandControlCodes();
        QCOMPARE(w->ListingView()->toPlainText(), plain);
    }

    void keysOfTheWindow() {
        auto w = OpenDemo();
        QVERIFY(w);
        w->activateWindow();
        // Shortcuts only reach the listing once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QPlainTextEdit* listing = w->ListingView();
        const QString whole = listing->toPlainText();

        // Ctrl+A (on its release) selects the whole listing.
        QTest::keyRelease(listing, Qt::Key_A, Qt::ControlModifier);
        // The select-all reacts to the key release, so only a release is sent.
        QCOMPARE(listing->textCursor().selectedText().size(), whole.size());

        // Ctrl+C copies what is selected (here all of it)...
        QApplication::clipboard()->setText("old");
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), whole);
        // ... a part across lines as it reads...
        QTextCursor cursor = listing->textCursor();
        cursor.setPosition(2);
        // The selection runs from 2 to four characters into the second line, so it is idx+3
        // characters long. The copy must hold the same characters as toPlainText, line break
        // included.
        cursor.setPosition(whole.indexOf('\n') + 5, QTextCursor::KeepAnchor);
        listing->setTextCursor(cursor);
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), whole.mid(2, whole.indexOf('\n') + 3));
        // ... and the whole listing when nothing is selected, from the menu too.
        cursor.clearSelection();
        listing->setTextCursor(cursor);
        // With no selection, the Copy menu item copies the whole listing.
        w->Action("mnuEditCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), whole);

        // Ctrl+D toggles the expansion.
        QTest::keyClick(listing, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(w->Action("mnuEditExpandControlCodes")->isChecked());
        QVERIFY(listing->toPlainText().contains("{ENTER}"));
    }

    void copyTakesTheListingFromEitherTab() {
        auto w = OpenDemo();
        QVERIFY(w);
        w->SelectTab("VARIABLES");
        QApplication::clipboard()->setText("old");
        // On the Variables tab Copy still takes the listing, not the table rows.
        w->Copy();
        QCOMPARE(QApplication::clipboard()->text(), w->ListingView()->toPlainText());
        QVERIFY(QApplication::clipboard()->text().startsWith("  10 REM"));
    }

    void duplicateVariableNamesInTheTable() {
        // The program's variable area holds n twice, then the string variable n, which shows as
        // n$.
        auto w = Open(OneProgramDisk(
            zxbuild::TokenizeBasicProgram("10 STOP\n") + zxbuild::EncodeNumberVariable("n", 1) +
            zxbuild::EncodeNumberVariable("n", 2) + zxbuild::EncodeStringVariable('n', "s")));
        QVERIFY(w);
        QCOMPARE(Rows(w->VariablesView()), QStringList({"n | Numeric | 1", "n$ | String | s"}));
        // Only the first n (value 1) reaches the table. The second is reported as error 457 in
        // ShowVariables and logged, not shown.
        QCOMPARE(t->log.Texts(),
                 std::vector<std::string>{"Error 457 (This key is already associated with an "
                                          "element of this collection) happened in "
                                          "ShowVariables at line 2"});
    }

    void findsInEitherView() {
        auto w = OpenDemo();
        QVERIFY(w);
        QPlainTextEdit* listing = w->ListingView();
        // findText scripts the Find dialog's answer. lFindAsked counts how often the dialog was
        // asked, so it proves that FindNext reuses the needle.
        dialogs.findText = QString("print");
        w->Find();
        QCOMPARE(dialogs.lFindAsked, 1);
        QCOMPARE(listing->textCursor().selectedText(), QString("PRINT"));
        QVERIFY(listing->textCursor().block().text().startsWith("  30 "));
        w->FindNext(); // F3: no question asked
        QCOMPARE(dialogs.lFindAsked, 1);
        QVERIFY(listing->textCursor().block().text().startsWith("  40 "));
        // F3 is repeated at most ten times until the wrap prompt appears, so a listing that never
        // wraps fails on the count instead of looping forever.
        for (int i = 0; i < 10 && t->prompt.shown.empty(); ++i)
            w->FindNext();
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].sText,
                 std::string("Reached the end of the listing; the search went on from the top."));
        QVERIFY(listing->textCursor().block().text().startsWith("  30 "));

        dialogs.findText = QString("nowhere to be found");
        w->Find();
        QCOMPARE(t->prompt.shown.back().sText, std::string("Cannot find \"nowhere to be found\"."));
        QCOMPARE(t->prompt.shown.back().eStyle, MessageStyle::InformationOK);

        // On the Variables tab Find searches the rows: "numeric" first lands on x, and F3 moves to
        // total.
        w->SelectTab("VARIABLES");
        dialogs.findText = QString("numeric");
        w->Find();
        const auto currentName = [&] {
            return w->VariablesView()->currentIndex().siblingAtColumn(0).data().toString();
        };
        QCOMPARE(currentName(), QString("x"));
        w->FindNext();
        QCOMPARE(currentName(), QString("total"));

        // F3 before any search asks what to find.
        auto fresh = OpenDemo();
        // The dialogs object is shared with the first window, so its count is reset. Clearing
        // findText scripts an empty answer, because F3 with no earlier search must open the
        // dialog.
        dialogs.lFindAsked = 0;
        dialogs.findText.reset();
        fresh->FindNext();
        QCOMPARE(dialogs.lFindAsked, 1);
    }

    void hiddenNumbersInTheStatusBar() {
        ByteString body = zxbuild::TokenizeBasicLine("GO TO");
        // The tokenized body ends in ENTER (0x0D). It is removed so the hidden number shown as 10
        // but worth 9000 can follow GO TO, and the ENTER is then put back.
        body.pop_back();
        const ByteString program =
            zxbuild::TokenizeBasicProgram("10 CLS\n") +
            zxbuild::EncodeBasicLine(20, body + zxbuild::HiddenNumber("10", 9000) + "\x0D");
        auto w = Open(OneProgramDisk(program));
        QVERIFY(w);
        QVERIFY(w->statusBar()->isVisible());
        // Whole where the window is wide enough for it, shortened with "..."
        // where the font is wider, and always whole in the tool tip.
        const QString sWhole("Hidden numbers differ from the text in line 20");
        const QString sShown = w->HiddenNumbersLabel()->text();
        // U+2026 is the ellipsis that marks a shortened label. A shortened text must be a prefix
        // of the whole line.
        QVERIFY2(sShown == sWhole ||
                     (sShown.endsWith(QChar(0x2026)) && sWhole.startsWith(sShown.chopped(1))),
                 qPrintable(sShown));
        QCOMPARE(w->HiddenNumbersLabel()->toolTip(), sWhole);
        QVERIFY(w->grab().save(VARNEX_BINARY_DIR "/basic-window-hidden-numbers.png"));

        // A narrow window shortens the line and keeps all of it in the tool tip.
        w->resize(200, w->height());
        // The narrower width takes effect through the event loop, so the check retries until the
        // label is shortened.
        QTRY_VERIFY(w->HiddenNumbersLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(w->HiddenNumbersLabel()->toolTip(),
                 QString("Hidden numbers differ from the text in line 20"));
        // The window really shrank, so a minimum width did not hide the shortening.
        QVERIFY(w->width() < 300);
    }

    void openerMakesAnIndependentWindow() {
        QVERIFY(ProgramOpeners({}).program);
        QVERIFY(t->LoadDisk(ReadBytes(kDemo)));
        // The lambda collects the top-level frmBasic windows, so the count shows whether the
        // opener added one.
        const auto windows = [] {
            QList<frmBasic*> found;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<frmBasic*>(w)) found << b;
            return found;
        };
        const int lBefore = int(windows().size());
        // The opened window has no parent and deletes itself on close. Clearing ctx.DiskFiles
        // afterwards leaves its listing intact, showing that it kept its own program.
        QVERIFY(ProgramOpeners({}).program(t->ctx, 1));
        QCOMPARE(int(windows().size()), lBefore + 1);
        frmBasic* opened = windows().last();
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(opened->parent() == nullptr);
        t->ctx.DiskFiles.clear(); // another disk does not touch it
        QVERIFY(opened->ListingView()->toPlainText().startsWith("  10 REM"));
        QPointer<frmBasic> guard(opened);
        // Deletion on close is deferred, so QTRY_VERIFY spins the event loop until the guard sees
        // the window gone.
        opened->close();
        QTRY_VERIFY(guard.isNull());

        // The demo has no program 7: the opener returns false, opens no window and shows exactly
        // one message.
        QVERIFY(!ProgramOpeners({}).program(t->ctx, 7));
        QCOMPARE(int(windows().size()), lBefore);
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
    }
};

// QTEST_MAIN makes the QApplication and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestFrmBasic)
#include "tst_frmBasic.moc"
