// The BASIC window's output: printing the listing and its variables to a
// PDF, and saving it as a text listing (in the system's encoding or as
// Unicode) or a tape, through scripted dialogs and the platform's own.

#include "BasicWindowFixture.h"

#include "BasicTokenizer.h"
#include "BenchProgram.h"
#include "PdfText.h"
#include "TextEncoding.h"
#include "frmBasic.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace varnex;
using namespace basictest;

// Each slot scripts the dialogs: sPdfPath and sSavePath name the chosen file, and an empty one
// acts as cancel. t->prompt.answers supplies the replies to questions, while t->prompt.shown and
// t->log.entries record what was shown and logged.
class TestFrmBasicOutput : public basictest::BasicWindowFixture {
    Q_OBJECT

private slots:
    void thePlatformSaveDialog() {
        // Set up as the window asks, then cancelled: an empty path.
        QString sTitle, sFilter, sName;
        QStringList filters;
        bool bConfirms = true;
        // The 50 ms timer runs inside saveAs's modal loop. It reads the dialog's setup and then
        // rejects it.
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                sTitle = d->windowTitle();
                filters = d->nameFilters();
                sFilter = d->selectedNameFilter();
                // DontConfirmOverwrite is expected to be set, so choosing an existing file asks
                // nothing.
                bConfirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
                // The name edit is found by its object name. If the dialog has none, the name
                // stays empty and the comparison below fails.
                sName = d->findChild<QLineEdit*>("fileNameEdit")
                            ? d->findChild<QLineEdit*>("fileNameEdit")->text()
                            : QString();
                d->reject();
            }
        });
        // The suggested name carries a © to show it reaches the dialog unchanged. Rejecting the
        // dialog returns an empty path.
        QCOMPARE(PlatformBasicWindowDialogs().saveAs(nullptr, QString::fromUtf8("\u00A9demo")),
                 QString());
        QCOMPARE(sTitle, QString("Save current BASIC as..."));
        QCOMPARE(filters, QStringList({"ZX Spectrum Tape Files (*.tap)", "Text file (*.txt)",
                                       "Listing, Unicode (*.txt)"}));
        // The tape filter is listed first and is the one preselected.
        QCOMPARE(sFilter, QString("ZX Spectrum Tape Files (*.tap)"));
        QVERIFY(!bConfirms);
        QCOMPARE(sName, QString::fromUtf8("\u00A9demo"));
    }

    void printsTheLongProgramToPdf() {
        // Without a way to read the PDF's text, its pages cannot be checked, so the test is
        // skipped.
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
        // The program and variables areas together form one file's bytes. The footer's byte count
        // below uses this total.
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
        // For data of N bytes, the footer of page 3 reads "N bytes - Varnex v2.0.0 - Page 3".
        // Pages count from 1.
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
        // The FOR-NEXT variable i is printed last, so it lands on the final page.
        QVERIFY(
            pages.last().contains("i - FOR-NEXT - Value: 5; Limit: 600; Step: 1; Line: 6000:2"));
    }

    void printsTheVariablesHeadingWithoutVariables() {
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
        // A one-line program has no variables area, yet its print-out still carries the VARIABLES
        // heading.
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
        // A cancelled print shows no message and logs nothing.
        QVERIFY(t->prompt.shown.empty());
        QVERIFY(t->log.entries.empty());
    }

    void copyrightNameInCaptionAndSaveName() {
        // The name is split into two literals because a \x escape takes every hex digit that
        // follows it; written as one, \x7F1982 would be a single escape. Byte 0x7F shows as © in
        // both the caption and the save name.
        auto w = Open(OneProgramDisk(zxbuild::TokenizeBasicProgram("10 STOP\n"), "\x7F"
                                                                                 "1982"));
        QVERIFY(w);
        // The caption pads the name to ten characters: ©1982 has five, followed by five spaces.
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Varnex v2.0.0 - \u00A91982     "));
        // No sSavePath is set, so the scripted save dialog cancels. sSuggested still records the
        // name the window offered.
        w->SaveAs(); // cancelled: nothing happens
        QCOMPARE(dialogs.sSuggested, QString::fromUtf8("\u00A91982"));
        QVERIFY(t->prompt.shown.empty());
    }

    void savesTheListingAsShown() {
        auto w = OpenDemo();
        QVERIFY(w);
        // With control codes expanded, each listing line ends in {ENTER}, and the saved text keeps
        // that form.
        w->ToggleExpandControlCodes();
        dialogs.sSavePath = m_dir.filePath("demo.txt");
        w->SaveAs();
        const std::string saved = test::ReadFile(dialogs.sSavePath.toStdString());
        // A listing is written in the system's encoding for text files.
        QVERIFY(saved.starts_with(
            varnex::ToSystemText("  10 REM \xA9 2026 Varnex demo disk{ENTER}\r\n")));
        // Lines end in CRLF, and one empty line closes the listing.
        QVERIFY(saved.ends_with("9999 STOP {ENTER}\r\n\r\n"));
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        // The success message shows the path with native separators.
        QCOMPARE(QString::fromStdString(t->prompt.shown[0].sText),
                 "File successfully saved as [" + QDir::toNativeSeparators(dialogs.sSavePath) +
                     "].");

        // A tape: the record appended as two blocks.
        dialogs.sSavePath = m_dir.filePath("demo.Tap");
        // The mixed-case ".Tap" extension still gives a tape. The size checked is 21 + 674 + 4 =
        // 699 bytes.
        w->SaveAs();
        QCOMPARE(test::ReadFile(dialogs.sSavePath.toStdString()).size(), std::size_t(21 + 674 + 4));
    }

    void savesTheUnicodeListingWhenChosen() {
        auto w = OpenDemo();
        QVERIFY(w);
        dialogs.sSavePath = m_dir.filePath("demo-unicode.txt");
        // bSaveUnicode chooses the Unicode listing instead of text in the system encoding.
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
        // The folder does not exist, so the file cannot be created.
        dialogs.sSavePath = m_dir.filePath("no such folder/listing.txt");
        w->SaveAs();
        QCOMPARE(t->prompt.shown.size(), std::size_t(1));
        QCOMPARE(t->prompt.shown[0].sText,
                 std::string("Could not save the file. Please check the program's log."));
        QCOMPARE(t->log.entries.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(t->log.entries[0].sWhat)
                    .contains(QRegularExpression("^Error \\d+ \\(.+\\) happened in mnuFileSaveAs "
                                                 "at line 3$")));
        // A failed save leaves no file behind.
        QVERIFY(!QFile::exists(dialogs.sSavePath));
    }
};

QTEST_MAIN(TestFrmBasicOutput)
#include "tst_frmBasicOutput.moc"
