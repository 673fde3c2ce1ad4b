// The screen window's printing, to a PDF looked at as pixels: the picture
// fills the printable area in either orientation, follows the attribute
// switch, and a printer that fails is logged; then the platform's own save
// and printer dialogs, asked and cancelled.

#include "ScreenWindowFixture.h"

#include "ScreenWindowLogic.h"
#include "frmScreen.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace varnex;
using screentest::Action;
using screentest::OpenScreen;
using screentest::ScreenDisk;

namespace {

// A printer dialog that prints to a PDF file on A4 in the given orientation.
frmScreen::PrinterDialog PdfDialog(const QString& sPdf, QPageLayout::Orientation orientation,
                                   QString* pTitle = nullptr) {
    return [=](QWidget*, const QString& sTitle, QPrinter& printer) {
        if (pTitle) *pTitle = sTitle;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sPdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        printer.setPageMargins(QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
        return true;
    };
}

struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The part of the page that is not white paper.
Box InkBox(const QImage& page) {
    Box b;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                if (b.left < 0 || x < b.left) b.left = x;
                if (x > b.right) b.right = x;
                if (b.top < 0) b.top = y;
                b.bottom = y;
            }
    return b;
}

// The PDF's one page as pixels at `dpi`, or a null image when pdftoppm is
// not there.
QImage RenderPdf(const QString& sPdf, int dpi) {
#ifdef VARNEX_PDFTOPPM
    const QString base = sPdf + ".page";
    QProcess p;
    p.start(QStringLiteral(VARNEX_PDFTOPPM),
            {"-r", QString::number(dpi), "-png", "-singlefile", sPdf, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
#else
    Q_UNUSED(sPdf);
    Q_UNUSED(dpi);
    return {};
#endif
}

} // namespace

class tst_frmScreenPrinting : public QObject {
    Q_OBJECT
private slots:
    void printFillsThePrintableArea_data();
    void printFillsThePrintableArea();
    void printWithAttributesOffPrintsTheMonoPicture();
    void printFailureIsLoggedWithoutMessage();
    void platformDialogsAskAndCancelQuietly();
};

void tst_frmScreenPrinting::printFillsThePrintableArea_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("k");
    QTest::newRow("portrait 100%") << false << 1;
    QTest::newRow("portrait 300%") << false << 3;
    QTest::newRow("landscape 200%") << true << 2;
}

void tst_frmScreenPrinting::printFillsThePrintableArea() {
    QFETCH(bool, landscape);
    QFETCH(int, k);
    ScreenDisk disk;
    auto w = OpenScreen(disk, std::to_string(k));
    QVERIFY(w);
    const QString pdf = QString::fromStdString(disk.t.PathInFolder("screen.pdf"));
    QString title;
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    w->SetPrinterDialog(PdfDialog(pdf, orientation, &title));
    Action(*w, "mnuFilePrint")->trigger();
    QCOMPARE(title, QString("Select printer to print this SCREEN$ to..."));
    QVERIFY(disk.t.log.entries.empty());
    QVERIFY(disk.t.prompt.shown.empty());
    QVERIFY(QFile::exists(pdf));

    constexpr int dpi = 100;
    const QImage page = RenderPdf(pdf, dpi);
    if (page.isNull()) QSKIP("pdftoppm is not installed (poppler-utils)");
    // A4 with 15 mm margins left and right, 20 mm top and bottom.
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 20, 15, 20),
                       QPageLayout::Millimeter);
    const QRectF area = layout.paintRect(QPageLayout::Inch);
    const double areaW = area.width() * dpi, areaH = area.height() * dpi;
    const Box box = InkBox(page);
    QVERIFY(box.left >= 0);
    QVERIFY(std::abs(box.left - area.left() * dpi) <= 2);
    QVERIFY(std::abs(box.top - area.top() * dpi) <= 2);
    if (!landscape) {
        QVERIFY2(std::abs(box.Width() - areaW) <= 2,
                 qPrintable(QString("%1 vs %2").arg(box.Width()).arg(areaW)));
        QVERIFY(std::abs(box.Height() - areaW * 3 / 4) <= 2);
    } else {
        QVERIFY2(std::abs(box.Height() - areaH) <= 2,
                 qPrintable(QString("%1 vs %2").arg(box.Height()).arg(areaH)));
        QVERIFY(std::abs(box.Width() - areaH * 4 / 3) <= 2);
    }
}

void tst_frmScreenPrinting::printWithAttributesOffPrintsTheMonoPicture() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "1");
    QVERIFY(w);
    Action(*w, "mnuScreenATTR")->trigger();
    const QString pdf = QString::fromStdString(disk.t.PathInFolder("mono.pdf"));
    w->SetPrinterDialog(PdfDialog(pdf, QPageLayout::Portrait));
    w->mnuFilePrint_Click();
    const QImage page = RenderPdf(pdf, 50);
    if (page.isNull()) QSKIP("pdftoppm is not installed (poppler-utils)");
    // Only the mono palette's black and white (and greys where the renderer
    // blends a block edge); a colour picture would show blue, red, ...
    int black = 0;
    QString coloured;
    for (int y = 0; y < page.height() && coloured.isEmpty(); ++y)
        for (int x = 0; x < page.width() && coloured.isEmpty(); ++x) {
            const QRgb c = page.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                coloured = QString("%1,%2 is #%3").arg(x).arg(y).arg(c & 0xFFFFFF, 0, 16);
            black += (c & 0xFFFFFF) == 0;
        }
    QVERIFY2(coloured.isEmpty(), qPrintable(coloured));
    QVERIFY(black > 1000);

    // And switched back on, colours are printed again.
    Action(*w, "mnuScreenATTR")->trigger();
    w->mnuFilePrint_Click();
    const QImage colour = RenderPdf(pdf, 50);
    bool bColoured = false;
    for (int y = 0; y < colour.height() && !bColoured; ++y)
        for (int x = 0; x < colour.width() && !bColoured; ++x) {
            const QRgb c = colour.pixel(x, y);
            bColoured = qRed(c) != qBlue(c);
        }
    QVERIFY(bColoured);
}

void tst_frmScreenPrinting::printFailureIsLoggedWithoutMessage() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    // A PDF in a folder that does not exist cannot be begun.
    w->SetPrinterDialog(PdfDialog(QString::fromStdString(disk.t.PathInFolder("no/such/x.pdf")),
                                  QPageLayout::Portrait));
    w->mnuFilePrint_Click();
    QCOMPARE(disk.t.log.Texts(),
             std::vector<std::string>{"Error 482 (Printer error ) in mnuFilePrint at line 4"});
    QVERIFY(disk.t.prompt.shown.empty());

    // Cancelled: nothing at all.
    disk.t.log.entries.clear();
    w->SetPrinterDialog([](QWidget*, const QString&, QPrinter&) { return false; });
    w->mnuFilePrint_Click();
    QVERIFY(disk.t.log.entries.empty());
    QVERIFY(disk.t.prompt.shown.empty());
}

void tst_frmScreenPrinting::platformDialogsAskAndCancelQuietly() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "1");
    QVERIFY(w);
    // The real dialogs, looked at and cancelled as soon as they are up.
    QString saveTitle, saveFilter, saveFile, printTitle;
    bool bConfirmsOverwrite = true, bPageRange = true;
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        saveTitle = d->windowTitle();
        filters = d->nameFilters();
        saveFilter = d->selectedNameFilter();
        saveFile = d->selectedFiles().value(0);
        bConfirmsOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
        d->reject();
    });
    w->SetSaveDialog(frmScreen::SaveDialog()); // none: nothing happens
    w->mnuFileSaveAs_Click();
    w->SetSaveDialog(frmScreen::PlatformSaveDialog());
    w->mnuFileSaveAs_Click();
    QCOMPARE(saveTitle, QString("Save current SCREEN$ as..."));
    QCOMPARE(filters.size(), 5);
    QCOMPARE(saveFilter, QString("ZX Spectrum Tape Files (*.tap)"));
    QVERIFY2(QFileInfo(saveFile).fileName().startsWith("screen"), qPrintable(saveFile));
    QVERIFY(!bConfirmsOverwrite);

    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        printTitle = d->windowTitle();
        bPageRange = d->testOption(QAbstractPrintDialog::PrintPageRange);
        d->reject();
    });
    w->SetPrinterDialog(frmScreen::PlatformPrinterDialog());
    w->mnuFilePrint_Click();
#ifdef Q_OS_WIN
    // Windows' printer dialog is the system's own, not a widget a test can
    // read or answer; only its quiet cancel is checked there.
    qInfo("the printer dialog's title and options are not checked on Windows");
#else
    QCOMPARE(printTitle, QString("Select printer to print this SCREEN$ to..."));
    QVERIFY(!bPageRange);
#endif
    QVERIFY(disk.t.prompt.shown.empty());
    QVERIFY(disk.t.log.entries.empty());
}

QTEST_MAIN(tst_frmScreenPrinting)
#include "tst_frmScreenPrinting.moc"
