// A real print-out through Qt's printer into a PDF file, read back with
// pdftotext (poppler-utils).

#include "PdfText.h"
#include "PrintCollection.h"
#include "QtPrinterDialog.h"
#include "QtPrinterSurface.h"
#include "RecordingLog.h"
#include "seams/IPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace varnex;

namespace {

const std::string kApp = "Varnex v2.0.0";

// Always reports the printer dialog as accepted, so PrintCollection goes on without a user.
struct AcceptingDialog : IPrinterDialog {
    bool ShowPrinter() override { return true; }
};

// Returns one preset answer and counts calls, letting tests check whether any question was asked.
struct FixedAnswer : IPrompt {
    MessageButton answer = MessageButton::OK;
    int lShown = 0;
    MessageButton Show(const std::string&, MessageStyle, const std::string&) override {
        ++lShown;
        return answer;
    }
};

// PDF output on A4, so pdftotext can read the pages back and page height is the same on every run.
void ToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

class TestQtPrint : public QObject {
    Q_OBJECT

private:
    // All PDFs of the class go into this folder.
    QTemporaryDir m_dir;

    // Runs PrintCollection on the given printer with an accepting dialog and a null busy pointer,
    // passing std::nullopt as its fifth argument.
    PrintResult Print(QPrinter& printer, const std::vector<std::string>& lines,
                      const std::string& sTitle, const std::string& sSubTitle, IPrompt& prompt,
                      test::RecordingLog& log) {
        QtPrinterSurface surface(printer);
        AcceptingDialog dialog;
        PrintContext ctx{surface, prompt, log, nullptr, kApp, {}};
        return PrintCollection(sTitle, lines, dialog, sSubTitle, std::nullopt, ctx);
    }

private slots:
    // Every test reads PDFs back, so the whole class is skipped when no reader is present.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        if (!test::CanReadPdf()) QSKIP(test::kNoPdfReader);
    }

    // Expects the title above the lines and a footer made of the subtitle, the application title
    // and the page number.
    void printsTitleLinesAndFooter() {
        const QString path = m_dir.filePath("short.pdf");
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, path);
        FixedAnswer prompt;
        test::RecordingLog log;
        // The BASIC window's list puts a line break in front of its VARIABLES heading.
        QCOMPARE(Print(printer,
                       {"10 PRINT \"HELLO\"", "20 GO TO 10", "\r\nVARIABLES----------------------",
                        "a - Number - 1"},
                       "HELLO PROGRAM", "24 bytes", prompt, log),
                 PrintResult::Printed);
        QVERIFY(log.entries.empty());
        const QStringList pages = test::PdfPages(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].contains("HELLO PROGRAM"), qPrintable(pages[0]));
        QVERIFY(pages[0].contains("10 PRINT \"HELLO\""));
        QVERIFY(pages[0].contains("20 GO TO 10"));
        QVERIFY(pages[0].contains("24 bytes - Varnex v2.0.0 - Page 1"));
        QVERIFY(pages[0].indexOf("HELLO PROGRAM") < pages[0].indexOf("10 PRINT"));
        QVERIFY(pages[0].indexOf("20 GO TO 10") < pages[0].indexOf("Page 1"));
        // The "\r\n" in front of the heading must show as a blank line between "20 GO TO 10" and
        // VARIABLES.
        QVERIFY2(pages[0].contains(QRegularExpression(
                     "20 GO TO 10\\s*\\n\\s*\\n\\s*VARIABLES-{22}\\s*\\na - Number - 1")),
                 qPrintable(pages[0]));
    }

    void fiveHundredLinesGiveTheExpectedPages() {
        // The page-full rule worked out with the printer's own measures,
        // taken from a surface that never begins a document.
        QPrinter measuring(QPrinter::HighResolution);
        ToPdf(measuring, m_dir.filePath("unused.pdf"));
        QtPrinterSurface metrics(measuring);
        metrics.SetFont(PrintFont{});
        const double h = metrics.TextHeight("x");
        int perPage = 0;
        // Lines are counted from y = 2h while the page height less 10h stays above y. With a page
        // height of 60h, y runs 2h..49h, giving 48 lines per page.
        for (double y = 2 * h; metrics.PageHeight() - 10 * h > y; y += h)
            ++perPage;
        QVERIFY(perPage > 0);
        // The measuring printer never starts a document, so it must leave no file.
        QVERIFY(!QFile::exists(m_dir.filePath("unused.pdf")));
        // Ceiling division: with 48 lines per page, (500 + 47) / 48 = 11 pages.
        const int expectedPages = (500 + perPage - 1) / perPage;

        std::vector<std::string> lines;
        for (int i = 1; i <= 500; ++i)
            lines.push_back(QString("%1 REM line %2").arg(i * 10).arg(i).toStdString());
        const QString path = m_dir.filePath("long.pdf");
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, path);
        FixedAnswer prompt;
        test::RecordingLog log;
        QCOMPARE(Print(printer, lines, "LONG LISTING", "", prompt, log), PrintResult::Printed);
        QCOMPARE(prompt.lShown, 0);

        const QStringList pages = test::PdfPages(path);
        QCOMPARE(pages.size(), expectedPages);
        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains("LONG LISTING"), qPrintable(QString("page %1").arg(p + 1)));
            QVERIFY(pages[p].contains(QString("Varnex v2.0.0 - Page %1").arg(p + 1)));
            while (next <= 500 && pages[p].contains(QString("REM line %1\n").arg(next)))
                ++next;
            // Lines found on page p; every page but the last must be full, and the last holds the
            // remainder.
            const int onPage = next - 1 - p * perPage;
            QCOMPARE(onPage, p + 1 < pages.size() ? perPage : 500 - p * perPage);
        }
        QCOMPARE(next, 501);
    }

    // A 2000-character line brings up one wrapping question; answering Cancel returns Cancelled
    // and no PDF is written.
    void cancelAtTheWrappingQuestionLeavesNoFile() {
        const QString path = m_dir.filePath("cancelled.pdf");
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, path);
        FixedAnswer prompt;
        prompt.answer = MessageButton::Cancel;
        test::RecordingLog log;
        QCOMPARE(Print(printer, {std::string(2000, 'X')}, "WIDE", "", prompt, log),
                 PrintResult::Cancelled);
        QCOMPARE(prompt.lShown, 1);
        QVERIFY(!QFile::exists(path));
    }

    // A missing folder keeps the printer from opening: one log entry with error 482, no question,
    // no file.
    void printerThatCannotBeOpenedIsLoggedNotPrinted() {
        const QString path = m_dir.filePath("no such folder/out.pdf");
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, path);
        FixedAnswer prompt;
        test::RecordingLog log;
        QCOMPARE(Print(printer, {"10 STOP"}, "T", "", prompt, log), PrintResult::Failed);
        QCOMPARE(log.entries.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(log.entries[0].sWhat),
                 QString("Error 482 (Printer error: the printer could not be opened) happened "
                         "in PrintCollection at line 4"));
        QCOMPARE(prompt.lShown, 0);
        QVERIFY(!QFile::exists(path));
    }

    // Uses the real Qt printer dialog, so cancelling is done by closing the modal window.
    void cancelledPrintDialogPrintsNothing() {
        const QString path = m_dir.filePath("dialog.pdf");
        QPrinter printer(QPrinter::HighResolution);
        ToPdf(printer, path);
        QtPrinterSurface surface(printer);
        QtPrinterDialog dialog(printer);
        FixedAnswer prompt;
        test::RecordingLog log;
        bool bSeen = false;
        // Closes the dialog as soon as it is up, as a user pressing Cancel.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                bSeen = true;
                modal->close();
            }
        });
        // Fires every 20 ms until the dialog is up, since the dialog's own loop is what runs the
        // timer.
        closer.start(20);
        PrintContext ctx{surface, prompt, log, nullptr, kApp, {}};
        QCOMPARE(PrintCollection("T", {"line"}, dialog, "", std::nullopt, ctx),
                 PrintResult::Cancelled);
        QVERIFY(bSeen);
        QVERIFY(!QFile::exists(path));
        QVERIFY(log.entries.empty());
    }
};

QTEST_MAIN(TestQtPrint)
#include "tst_QtPrint.moc"
