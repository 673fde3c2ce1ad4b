// The bytes window's output: the dump printed to a PDF, and saved as raw
// bytes or a tape file by the extension chosen, or cancelled.

#include "CodeWindowFixture.h"

#include "PdfText.h"
#include "frmCode.h"

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace varnex;
using namespace codetest;
using vor::ctlVorEditableGrid;

// Each test opens a named sample with Open, triggers a menu action found through Menu, and then
// checks what dialogs, t->log and t->prompt recorded.
class tst_frmCodeOutput : public codetest::CodeWindowFixture {
    Q_OBJECT

private slots:
    void printsTheDump() {
        // The printed pages are read back as text through test::PdfPages, so without a PDF reader
        // the test is skipped rather than failed.
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
        Open("big");
        // Setting sPdfPath before the print command answers the printer choice;
        // cancelledPrinterPrintsNothing leaves it unset and expects nothing at all.
        dialogs->sPdfPath = QString::fromStdString(t->PathInFolder("dump.pdf"));
        Menu("mnuFilePrint")->trigger();
        // An empty log means the print raised no error.
        QVERIFY(t->log.entries.empty());
        const QStringList pages = test::PdfPages(dialogs->sPdfPath);
        QVERIFY(pages.size() > 1);
        // The header row lists column numbers 00 to 0F and then ASCII, with cells separated by " |
        // "; on failure the whole first page is printed.
        QVERIFY2(pages[0].contains(
                     QRegularExpression("Address \\| 00 \\| 01 \\| 02 \\|.*0F \\| +ASCII +\\|")),
                 qPrintable(pages[0]));
        QVERIFY(pages[0].contains("big"));
        // 4096 bytes make 256 rows of 16, which the loop below counts.
        QVERIFY(pages[0].contains("4096 bytes - Varnex v2.0.0 - Page 1"));
        QVERIFY(pages[0].contains(QRegularExpression("8000 \\| 00 \\| 01 \\| 02 \\|")));
        // In "big" each byte equals the low byte of its address, so the last row, 8FF0, holds F0
        // to FF.
        QVERIFY(pages.last().contains(QRegularExpression("8FF0 \\| F0 \\| F1 .* FF \\|")));
        // Every row once, in order.
        const QString all = pages.join('\n');
        int lLast = -1, lRows = 0;
        // Matches addresses from 800 to 9FF that end in 0 and are followed by " |"; \b stops a
        // match from starting inside a longer token, and "8FF0" reads as 36848.
        for (const auto& m : QRegularExpression("\\b([89][0-9A-F]{2}0) \\|").globalMatch(all)) {
            const int lAddress = m.captured(1).toInt(nullptr, 16);
            // Addresses must rise strictly, so a row printed twice (for example again at the top
            // of the next page) or out of order fails.
            QVERIFY(lAddress > lLast);
            lLast = lAddress;
            ++lRows;
        }
        // 256 = 4096 / 16, so across all pages every row appears exactly once.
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
        // The extension matches regardless of case and trailing spaces, so "OUT.Tap " still writes
        // a tape file.
        QTest::newRow("TAP with a space") << "OUT.Tap "
                                          << "tap"
                                          << "";
        QTest::newRow("bin") << "out.BIN"
                             << "bin"
                             << "";
        // Only tap and bin are known; the message shows the extension in upper case.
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
        // sChosen answers the save dialog with a full path; cancelledSaveSaysNothing leaves it
        // unset.
        dialogs->sChosen = sPath;
        Menu("mnuFileSaveAs")->trigger();

        QCOMPARE(dialogs->requests.size(), 1);
        const CodeSaveRequest& r = dialogs->requests[0];
        QCOMPARE(r.sTitle, QStringLiteral("Save current CODE as..."));
        // The name without its padding.
        QCOMPARE(r.sFileName, QStringLiteral("twenty"));
        QCOMPARE(r.sFilter, QStringLiteral("ZX Spectrum Tape Files (*.tap)|*.tap|ZX Spectrum "
                                           "Binary Files (*.bin)|*.bin|"));
        // Index 1 is the first filter in the pipe-separated list, tape files.
        QCOMPARE(r.lFilterIndex, 1);

        const std::string sBytes = test::ReadFile(sPath.toStdString());
        if (sWritten == "bin") {
            QCOMPARE(sBytes, TwentyBytes());
        } else if (sWritten == "tap") {
            // A 19-byte header block for CODE "twenty" at 32768, then the data block.
            QCOMPARE(sBytes.size(), std::size_t(21 + 2 + 20 + 2));
            QCOMPARE(sBytes.substr(0, 4), std::string("\x13\x00\x00\x03", 4));
            // The name is padded with spaces to 10 characters: "twenty" plus four spaces.
            QCOMPARE(sBytes.substr(4, 10), std::string("twenty    "));
            // The 20 data bytes at offset 24 must equal what the bin case writes on its own.
            QCOMPARE(sBytes.substr(24, 20), TwentyBytes());
        } else {
            // An unknown extension writes no file and shows exactly one exclamation message,
            // titled with the program name and version.
            QVERIFY(!QFileInfo::exists(sPath));
            QCOMPARE(t->prompt.shown.size(), std::size_t(1));
            // For "noext" the expected text gets the path in upper case; for "txt" the replace
            // changes nothing.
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
};

QTEST_MAIN(tst_frmCodeOutput)
#include "tst_frmCodeOutput.moc"
