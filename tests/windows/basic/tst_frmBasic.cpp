// The BASIC program window offscreen: what it shows, its menus and keys,
// fonts, copying, printing to PDF, saving and finding, over a real settings
// file and scripted message boxes and dialogs.

#include "BasicTokenizer.h"
#include "BenchProgram.h"
#include "ListingFontDialog.h"
#include "MonospaceFont.h"
#include "OpusImageWriter.h"
#include "PdfText.h"
#include "ProgramOpeners.h"
#include "TextEncoding.h"
#include "VariableEncoder.h"
#include "WindowTestContext.h"
#include "frmBasic.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace varnex;

namespace {

const QString kDemo = QStringLiteral(VARNEX_SOURCE_DIR "/samples/demo.opd");

ByteString ReadBytes(const QString& path) {
    return test::ReadFile(path.toStdString());
}

ByteString OneProgramDisk(const ByteString& data, const ByteString& sName = "prog") {
    OpusImageWriter writer;
    writer.AddFile(0, 10, static_cast<std::uint16_t>(data.size()), sName, data);
    return writer.Build();
}

// What the scripted dialogs answer and what they were asked.
struct Dialogs {
    QString sSavePath;
    bool bSaveUnicode = false; // the dialog ended on the Unicode listing's choice
    QString sSuggested;
    int lSaveAsked = 0;
    std::optional<ListingFont> fontChoice;
    std::optional<ListingFont> fontStart;
    QString sFontTitle;
    QString sPdfPath; // empty: the printer dialog is cancelled
    std::optional<QString> findText;
    int lFindAsked = 0;

    BasicWindowDialogs Make() {
        BasicWindowDialogs d;
        d.saveAs = [this](QWidget*, const QString& sName) {
            ++lSaveAsked;
            sSuggested = sName;
            return sSavePath;
        };
        d.savedAsUnicodeListing = [this] { return bSaveUnicode; };
        d.chooseFont = [this](QWidget*, const ListingFont& start, const QString& sTitle) {
            fontStart = start;
            sFontTitle = sTitle;
            return fontChoice;
        };
        d.setUpPrinter = [this](QWidget*, QPrinter& printer) {
            if (sPdfPath.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(sPdfPath);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        d.askFindText = [this](QWidget*, const QString&, const QString&) {
            ++lFindAsked;
            return findText;
        };
        return d;
    }
};

QString Shortcut(QAction* action) {
    return action ? action->shortcut().toString(QKeySequence::PortableText) : QString("(missing)");
}

} // namespace

class TestFrmBasic : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WindowTestContext> t;
    Dialogs dialogs;
    QTemporaryDir m_dir;

    std::unique_ptr<frmBasic> Open(const ByteString& image, int lIndex = 1) {
        if (!t->LoadDisk(image)) return nullptr;
        auto w = std::make_unique<frmBasic>(t->ctx, dialogs.Make());
        if (!w->ShowOpusProgram(lIndex)) return nullptr;
        return w;
    }

    std::unique_ptr<frmBasic> OpenDemo() { return Open(ReadBytes(kDemo)); }

    static QString Text(QTreeView* view, int lRow, int lCol) {
        return view->model()->index(lRow, lCol).data().toString();
    }

    QStringList Rows(QTreeView* view) {
        QStringList rows;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            rows << Text(view, i, 0) + " | " + Text(view, i, 1) + " | " + Text(view, i, 2);
        return rows;
    }

private slots:
    void init() {
        t = std::make_unique<test::WindowTestContext>();
        dialogs = Dialogs{};
    }
    void cleanup() { t.reset(); }

    void showsTheDemoProgram() {
        auto w = OpenDemo();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Varnex v2.0.0 - demo      "));
        QVERIFY(w->isVisible());
        const QStringList lines = w->ListingView()->toPlainText().split('\n');
        QCOMPARE(lines.first(), QString::fromUtf8("  10 REM \u00A9 2026 Varnex demo disk"));
        QVERIFY(lines.contains("  30 PRINT \"VARNEX demo\""));
        QVERIFY(lines.contains("9999 STOP "));
        QVERIFY(w->ListingView()->isReadOnly());
        QVERIFY(w->ListingView()->isVisible());
        QVERIFY(!w->VariablesView()->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->ListingView()));
        QCOMPARE(w->ProgVarsTabs()->currentIndex(), 0);
        QVERIFY(!w->statusBar()->isVisible());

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
        QVERIFY(t->log.entries.empty());
    }

    // The table's model holds to the contract item views rely on, through a
    // program with variables and then one without.
    void variablesModelKeepsItsContract() {
        QVERIFY(t->LoadDisk(ReadBytes(kDemo)));
        frmBasic w(t->ctx, dialogs.Make());
        QAbstractItemModel* vars = w.VariablesView()->model();
        QAbstractItemModelTester tester(vars,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(w.ShowOpusProgram(1));
        QCOMPARE(vars->rowCount(), 10);
        QCOMPARE(vars->columnCount(), 3);
        QCOMPARE(vars->index(0, 2).data().toString(), QString("Opus Discovery"));
        QVERIFY(!vars->index(0, 2).data(Qt::EditRole).isValid());
        QVERIFY(!vars->index(10, 0).isValid());

        QVERIFY(t->LoadDisk(OneProgramDisk(zxbuild::TokenizeBasicProgram("10 STOP\n"))));
        QVERIFY(w.ShowOpusProgram(1));
        QCOMPARE(vars->rowCount(), 0);
    }

    void pictureOfTheDemo() {
        auto w = OpenDemo();
        QVERIFY(w);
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
        ListingFontDialog font(ListingFont{}, "Varnex v2.0.0 - Select listing font...");
        font.show();
        QTest::qWait(20);
        QVERIFY(font.grab().save(VARNEX_BINARY_DIR "/basic-font-dialog.png"));
    }

    void menusAndTabs() {
        auto w = OpenDemo();
        QVERIFY(w);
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
        QVERIFY(w->Action("mnuEditExpandControlCodes")->isCheckable());
        QVERIFY(!w->Action("mnuEditExpandControlCodes")->isChecked());
        // The Edit menu in its order, separators where they belong.
        QStringList order;
        QMenu* edit = w->findChild<QMenu*>("mnuEdit");
        QVERIFY(edit);
        QCOMPARE(edit->title(), QString("&Edit"));
        QCOMPARE(w->findChild<QMenu*>("mnuFile")->title(), QString("&File"));
        for (QAction* a : edit->actions())
            order << (a->isSeparator() ? QString("-") : a->objectName());
        QCOMPARE(order, QStringList({"mnuEditCopy", "mnuEditFind", "mnuEditFindNext", "-",
                                     "mnuEditListingFont", "-", "mnuEditExpandControlCodes"}));

        QTabBar* tabs = w->ProgVarsTabs();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("&Program"));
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
        w->ProgVarsTabs()->setCurrentIndex(1);
        QVERIFY(w->VariablesView()->isVisible());
        QVERIFY(!w->ListingView()->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->VariablesView()));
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
            QTest::qWait(0);
            QWidget* central = w->centralWidget();
            const QRect listing = w->ListingView()->geometry();
            QCOMPARE(listing.left(), 4);
            QCOMPARE(listing.width(), central->width() - 8);
            QCOMPARE(listing.bottom(), central->height() - 5);
            QCOMPARE(listing.top(), w->ProgVarsTabs()->geometry().bottom() + 1);
        }
    }

    void expandingTwiceGivesTheSameListing() {
        auto w = OpenDemo();
        QVERIFY(w);
        const QString plain = w->ListingView()->toPlainText();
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
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QPlainTextEdit* listing = w->ListingView();
        const QString whole = listing->toPlainText();

        // Ctrl+A (on its release) selects the whole listing.
        QTest::keyRelease(listing, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(listing->textCursor().selectedText().size(), whole.size());

        // Ctrl+C copies what is selected (here all of it)...
        QApplication::clipboard()->setText("old");
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), whole);
        // ... a part across lines as it reads...
        QTextCursor cursor = listing->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(whole.indexOf('\n') + 5, QTextCursor::KeepAnchor);
        listing->setTextCursor(cursor);
        QTest::keyClick(listing, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), whole.mid(2, whole.indexOf('\n') + 3));
        // ... and the whole listing when nothing is selected, from the menu too.
        cursor.clearSelection();
        listing->setTextCursor(cursor);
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
        w->Copy();
        QCOMPARE(QApplication::clipboard()->text(), w->ListingView()->toPlainText());
        QVERIFY(QApplication::clipboard()->text().startsWith("  10 REM"));
    }

    void listingFontFromTheSettingsFile_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("strike");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("color");
        QTest::newRow("no file") << ""
                                 << "Courier New" << 8.25 << false << false << false << false
                                 << QColor(0, 0, 0);
        QTest::newRow("every key")
            << "[Basic Listing]\nFont Name=DejaVu Sans Mono\nFont Bold=True\n"
               "Font Italic=-1\nFont Size=10\nFont Strikethru=1\n"
               "Font Underline=False\nFont Color=&HFF&\n"
            << "DejaVu Sans Mono" << 10.0 << true << true << true << false << QColor(255, 0, 0);
        QTest::newRow("unreadable")
            << "[Basic Listing]\nFont Name=\nFont Bold=yes please\n"
               "Font Size=ten\nFont Color=blue\nFont Underline=1\n"
            << "Courier New" << 8.25 << false << false << false << true << QColor(0, 0, 0);
        // A font the machine lacks gives way to its fixed-pitch font.
        QTest::newRow("missing font, decimal colour")
            << "[basic listing]\nfont name=No Such Font At All\nfont color=16711680\n"
            << InstalledFamilyOrMonospace(QStringLiteral("No Such Font At All")) << 8.25 << false
            << false << false << false << QColor(0, 0, 255);
    }

    void listingFontFromTheSettingsFile() {
        QFETCH(QString, ini);
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, strike);
        QFETCH(bool, underline);
        QFETCH(QColor, color);
        if (!ini.isEmpty()) test::WriteFile(t->ctx.IniFilePath(), ini.toStdString());
        auto w = OpenDemo();
        QVERIFY(w);
        for (QWidget* view :
             {static_cast<QWidget*>(w->ListingView()), static_cast<QWidget*>(w->VariablesView())}) {
            const QFont f = view->font();
            QCOMPARE(f.family(), family);
            QCOMPARE(f.pointSizeF(), size);
            QCOMPARE(f.bold(), bold);
            QCOMPARE(f.italic(), italic);
            QCOMPARE(f.strikeOut(), strike);
            QCOMPARE(f.underline(), underline);
            QCOMPARE(view->palette().color(QPalette::Text), color);
        }
        // Whatever the file says, the listing is drawn in a fixed-pitch
        // font when the named one is not on the system.
        const QFontMetricsF metrics(w->ListingView()->font());
        QCOMPARE(metrics.horizontalAdvance("iiiiii"), metrics.horizontalAdvance("WWWWWW"));
    }

    void fontDialogCancelledWritesNothing() {
        auto w = OpenDemo();
        QVERIFY(w);
        const QFont before = w->ListingView()->font();
        dialogs.fontChoice.reset();
        w->ChooseListingFont();
        QCOMPARE(dialogs.sFontTitle, QString("Varnex v2.0.0 - Select listing font..."));
        QVERIFY(dialogs.fontStart);
        QCOMPARE(*dialogs.fontStart, ListingFont{});
        QVERIFY(!QFile::exists(QString::fromStdString(t->ctx.IniFilePath())));
        QCOMPARE(w->ListingView()->font(), before);
        QVERIFY(t->prompt.shown.empty());
    }

    void fontDialogConfirmedIsSavedAndApplied() {
        test::WriteFile(t->ctx.IniFilePath(), "[Basic Listing]\r\nFont Color=&H8000&\r\n");
        auto w = OpenDemo();
        QVERIFY(w);
        dialogs.fontChoice = ListingFont{"DejaVu Sans Mono", false, true, 10.5, false, true, 0xFF};
        w->ChooseListingFont();
        QVERIFY(dialogs.fontStart);
        QCOMPARE(dialogs.fontStart->lColor, std::uint32_t(0x8000)); // from the current colour
        const std::string ini = test::ReadFile(t->ctx.IniFilePath());
        for (const char* entry :
             {"Font Name=DejaVu Sans Mono", "Font Bold=False", "Font Italic=True", "Font Size=10.5",
              "Font Strikethru=False", "Font Underline=True", "Font Color=&HFF&"})
            QVERIFY2(ini.find(entry) != std::string::npos, entry);
        for (QWidget* view :
             {static_cast<QWidget*>(w->ListingView()), static_cast<QWidget*>(w->VariablesView())}) {
            QCOMPARE(view->font().family(), QString("DejaVu Sans Mono"));
            QCOMPARE(view->font().pointSizeF(), 10.5);
            QVERIFY(view->font().italic());
            QVERIFY(view->font().underline());
            QCOMPARE(view->palette().color(QPalette::Text), QColor(255, 0, 0));
        }
        // A second window opens in the saved font.
        auto second = OpenDemo();
        QCOMPARE(second->ListingView()->font().pointSizeF(), 10.5);
    }

    void theFontDialogItself() {
        ListingFont start; // "Courier New" is not on every system
        start.lColor = 0x123456;
        ListingFontDialog dialog(start, "T - Select listing font...");
        QCOMPARE(dialog.windowTitle(), QString("T - Select listing font..."));
        QCOMPARE(dialog.Choice(), start); // unchanged, the missing font name kept
        auto* styles = dialog.findChild<QListWidget*>("lstStyle");
        auto* colors = dialog.findChild<QComboBox*>("cboColor");
        auto* families = dialog.findChild<QListWidget*>("lstFamily");
        QVERIFY(styles && colors && families);
        QCOMPARE(colors->currentText(), QString("Custom"));
        styles->setCurrentRow(3);
        colors->setCurrentIndex(colors->findText("Red"));
        QListWidgetItem* mono = families->findItems("DejaVu Sans Mono", Qt::MatchExactly).value(0);
        if (mono) families->setCurrentItem(mono);
        const ListingFont chosen = dialog.Choice();
        QVERIFY(chosen.bBold && chosen.bItalic);
        QCOMPARE(chosen.lColor, std::uint32_t(0x0000FF));
        QCOMPARE(chosen.dSize, 8.25);
        if (mono) QCOMPARE(chosen.sName, std::string("DejaVu Sans Mono"));

        // The platform's chooser: cancelling gives nothing back.
        bool bSeen = false;
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                bSeen = d->windowTitle() == "T - Font";
                d->reject();
            }
        });
        QVERIFY(!PlatformBasicWindowDialogs().chooseFont(nullptr, start, "T - Font"));
        QVERIFY(bSeen);
    }

    void thePlatformSaveDialog() {
        // Set up as the window asks, then cancelled: an empty path.
        QString sTitle, sFilter, sName;
        QStringList filters;
        bool bConfirms = true;
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                sTitle = d->windowTitle();
                filters = d->nameFilters();
                sFilter = d->selectedNameFilter();
                bConfirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
                sName = d->findChild<QLineEdit*>("fileNameEdit")
                            ? d->findChild<QLineEdit*>("fileNameEdit")->text()
                            : QString();
                d->reject();
            }
        });
        QCOMPARE(PlatformBasicWindowDialogs().saveAs(nullptr, QString::fromUtf8("\u00A9demo")),
                 QString());
        QCOMPARE(sTitle, QString("Save current BASIC as..."));
        QCOMPARE(filters, QStringList({"ZX Spectrum Tape Files (*.tap)",
                                       "Windows Text File (*.txt)", "Listing, Unicode (*.txt)"}));
        QCOMPARE(sFilter, QString("ZX Spectrum Tape Files (*.tap)"));
        QVERIFY(!bConfirms);
        QCOMPARE(sName, QString::fromUtf8("\u00A9demo"));
    }

    void printsTheLongProgramToPdf() {
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
        const ByteString data = bench::BenchProgramArea() + bench::BenchVariablesArea();
        auto w = Open(OneProgramDisk(data, "longprog"));
        QVERIFY(w);
        dialogs.sPdfPath = m_dir.filePath("long.pdf");
        // The two arrays' lines are wider than the page: print them wrapped.
        t->prompt.answers = {MessageButton::Yes};
        w->Print();
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].sTitle, std::string("Varnex v2.0.0 - Wrapping Needed!"));
        QVERIFY(t->prompt.shown[0].sText.find("t$(10,20) - Char Array - x; x;") !=
                std::string::npos);
        // Nothing logged but the table's one repeated name (i).
        QCOMPARE(t->log.entries.size(), std::size_t(1));
        const QStringList pages = test::PdfPages(dialogs.sPdfPath);
        QVERIFY2(pages.size() > 5, qPrintable(QString::number(pages.size())));
        const QString footer = QString("%1 bytes - Varnex v2.0.0 - Page ").arg(data.size());
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains("longprog"), qPrintable(QString("page %1").arg(p + 1)));
            QVERIFY2(pages[p].contains(footer + QString::number(p + 1)),
                     qPrintable(pages[p].right(200)));
        }
        QVERIFY(pages.first().contains("PROGRAM------------------------"));
        QVERIFY(pages.first().contains("  10 LET b=10:PRINT AT 1,1;\"Line 10\";b:IF b>=.5 THEN "
                                       "GOTO 20"));
        // In order across the pages: the last line, the heading, the variables.
        const QString all = pages.join('\f');
        const qsizetype lLastLine = all.indexOf("6000 LET c=6000:PRINT AT 6,24;\"Line 6000\"");
        const qsizetype lHeading = all.indexOf("VARIABLES----------------------");
        QVERIFY(lLastLine > 0);
        QVERIFY(lHeading > lLastLine);
        QVERIFY(all.indexOf("a - Numeric - 339.5") > lHeading);
        QVERIFY(all.indexOf("ratio - Numeric - .125") > lHeading);
        QVERIFY(
            pages.last().contains("i - FOR-NEXT - Value: 5; Limit: 600; Step: 1; Line: 6000:2"));
    }

    void printsTheVariablesHeadingWithoutVariables() {
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
        auto w = Open(OneProgramDisk(zxbuild::TokenizeBasicProgram("10 PRINT \"HI\"\n")));
        QVERIFY(w);
        QCOMPARE(w->VariablesView()->model()->rowCount(), 0);
        dialogs.sPdfPath = m_dir.filePath("short.pdf");
        w->Print();
        const QStringList pages = test::PdfPages(dialogs.sPdfPath);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("PROGRAM------------------------"));
        QVERIFY(pages[0].contains("10 PRINT \"HI\""));
        QVERIFY(pages[0].contains("VARIABLES----------------------"));

        // Cancelled at the printer dialog: nothing at all.
        dialogs.sPdfPath.clear();
        w->Print();
        QVERIFY(t->prompt.shown.empty());
        QVERIFY(t->log.entries.empty());
    }

    void copyrightNameInCaptionAndSaveName() {
        auto w = Open(OneProgramDisk(zxbuild::TokenizeBasicProgram("10 STOP\n"), "\x7F"
                                                                                 "1982"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Varnex v2.0.0 - \u00A91982     "));
        w->SaveAs(); // cancelled: nothing happens
        QCOMPARE(dialogs.sSuggested, QString::fromUtf8("\u00A91982"));
        QVERIFY(t->prompt.shown.empty());
    }

    void savesTheListingAsShown() {
        auto w = OpenDemo();
        QVERIFY(w);
        w->ToggleExpandControlCodes();
        dialogs.sSavePath = m_dir.filePath("demo.txt");
        w->SaveAs();
        const std::string saved = test::ReadFile(dialogs.sSavePath.toStdString());
        // A listing is written in the system's encoding for text files.
        QVERIFY(saved.starts_with(
            varnex::ToSystemText("  10 REM \xA9 2026 Varnex demo disk{ENTER}\r\n")));
        QVERIFY(saved.ends_with("9999 STOP {ENTER}\r\n\r\n"));
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(t->prompt.shown[0].sText),
                 "File successfully saved as [" + QDir::toNativeSeparators(dialogs.sSavePath) +
                     "].");

        // A tape: the record appended as two blocks.
        dialogs.sSavePath = m_dir.filePath("demo.Tap");
        w->SaveAs();
        QCOMPARE(test::ReadFile(dialogs.sSavePath.toStdString()).size(), std::size_t(21 + 674 + 4));
    }

    void savesTheUnicodeListingWhenChosen() {
        auto w = OpenDemo();
        QVERIFY(w);
        dialogs.sSavePath = m_dir.filePath("demo-unicode.txt");
        dialogs.bSaveUnicode = true;
        w->SaveAs();
        const std::string saved = test::ReadFile(dialogs.sSavePath.toStdString());
        // UTF-8 on every system; the window's plain listing with its
        // graphics and colours in place.
        QVERIFY(saved.starts_with("  10 REM \u00A9 2026 Varnex demo disk\r\n"));
        QVERIFY(saved.find("\r\n  40 PRINT \"{PAPER 6}Graphics {A}{B}{C}{PAPER 7} and {FLASH "
                           "1}FLASH{FLASH 0}\"\r\n") != std::string::npos);
        QVERIFY(saved.ends_with("9999 STOP \r\n\r\n"));
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
    }

    void textFileThatCannotBeWritten() {
        auto w = OpenDemo();
        QVERIFY(w);
        dialogs.sSavePath = m_dir.filePath("no such folder/listing.txt");
        w->SaveAs();
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].sText,
                 std::string("Could not save the file. Please check the program's log."));
        QCOMPARE(t->log.entries.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(t->log.entries[0].sWhat)
                    .contains(QRegularExpression("^Error \\d+ \\(.+\\) happened in mnuFileSaveAs "
                                                 "at line 3$")));
        QVERIFY(!QFile::exists(dialogs.sSavePath));
    }

    void duplicateVariableNamesInTheTable() {
        auto w = Open(OneProgramDisk(
            zxbuild::TokenizeBasicProgram("10 STOP\n") + zxbuild::EncodeNumberVariable("n", 1) +
            zxbuild::EncodeNumberVariable("n", 2) + zxbuild::EncodeStringVariable('n', "s")));
        QVERIFY(w);
        QCOMPARE(Rows(w->VariablesView()), QStringList({"n | Numeric | 1", "n$ | String | s"}));
        QCOMPARE(t->log.Texts(),
                 std::vector<std::string>{"Error 457 (This key is already associated with an "
                                          "element of this collection) happened in "
                                          "ShowVariables at line 2"});
    }

    void findsInEitherView() {
        auto w = OpenDemo();
        QVERIFY(w);
        QPlainTextEdit* listing = w->ListingView();
        dialogs.findText = QString("print");
        w->Find();
        QCOMPARE(dialogs.lFindAsked, 1);
        QCOMPARE(listing->textCursor().selectedText(), QString("PRINT"));
        QVERIFY(listing->textCursor().block().text().startsWith("  30 "));
        w->FindNext(); // F3: no question asked
        QCOMPARE(dialogs.lFindAsked, 1);
        QVERIFY(listing->textCursor().block().text().startsWith("  40 "));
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
        dialogs.lFindAsked = 0;
        dialogs.findText.reset();
        fresh->FindNext();
        QCOMPARE(dialogs.lFindAsked, 1);
    }

    void hiddenNumbersInTheStatusBar() {
        ByteString body = zxbuild::TokenizeBasicLine("GO TO");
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
        QVERIFY2(sShown == sWhole ||
                     (sShown.endsWith(QChar(0x2026)) && sWhole.startsWith(sShown.chopped(1))),
                 qPrintable(sShown));
        QCOMPARE(w->HiddenNumbersLabel()->toolTip(), sWhole);
        QVERIFY(w->grab().save(VARNEX_BINARY_DIR "/basic-window-hidden-numbers.png"));

        // A narrow window shortens the line and keeps all of it in the tool tip.
        w->resize(200, w->height());
        QTRY_VERIFY(w->HiddenNumbersLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(w->HiddenNumbersLabel()->toolTip(),
                 QString("Hidden numbers differ from the text in line 20"));
        QVERIFY(w->width() < 300);
    }

    // After a larger font the variables' columns still show their texts whole.
    void variableColumnsFitTheFont() {
        auto w = OpenDemo();
        QVERIFY(w);
        w->SelectTab("VARIABLES");
        dialogs.fontChoice = ListingFont{"DejaVu Sans Mono", false, false, 20, false, false, 0};
        w->ChooseListingFont();
        QTreeView* vars = w->VariablesView();
        const QFontMetrics metrics(vars->font());
        for (int i = 0; i < vars->model()->rowCount(); ++i)
            for (int c = 0; c < 2; ++c)
                QVERIFY2(vars->columnWidth(c) >= metrics.horizontalAdvance(Text(vars, i, c)),
                         qPrintable(Text(vars, i, c)));
    }

    void openerMakesAnIndependentWindow() {
        QVERIFY(ProgramOpeners({}).program);
        QVERIFY(t->LoadDisk(ReadBytes(kDemo)));
        const auto windows = [] {
            QList<frmBasic*> found;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<frmBasic*>(w)) found << b;
            return found;
        };
        const int lBefore = int(windows().size());
        QVERIFY(ProgramOpeners({}).program(t->ctx, 1));
        QCOMPARE(int(windows().size()), lBefore + 1);
        frmBasic* opened = windows().last();
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(opened->parent() == nullptr);
        t->ctx.DiskFiles.clear(); // another disk does not touch it
        QVERIFY(opened->ListingView()->toPlainText().startsWith("  10 REM"));
        QPointer<frmBasic> guard(opened);
        opened->close();
        QTRY_VERIFY(guard.isNull());

        QVERIFY(!ProgramOpeners({}).program(t->ctx, 7));
        QCOMPARE(int(windows().size()), lBefore);
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
    }
};

QTEST_MAIN(TestFrmBasic)
#include "tst_frmBasic.moc"
