// The screen window offscreen: opening at the configured zoom or refusing a
// file that is no screen, the size commands and hand resizing, the switches,
// the palette window's events, copy, print (to PDF, checked as pixels) and
// every kind of save.

#include "ScreenWindowTestSupport.h"
#include "ZXScreenTestSupport.h"

#include "CliRunner.h"
#include "ControlPalette.h"
#include "DialogFolder.h"
#include "FileWriters.h"
#include "PalettePresets.h"
#include "PathSeparator.h"
#include "ProgramOpeners.h"
#include "SaveExtension.h"
#include "ScreenErrors.h"
#include "ScreenWindowLogic.h"
#include "frmScreen.h"
#include "frmScreenSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

using namespace varnex;
using screentest::ScreenDisk;

namespace {

std::string ReadWholeFile(const std::string& sPath) {
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Which of the three size items carry a check mark, as "100", "" or "100 300".
QString CheckedSizes(const frmScreen& w) {
    QStringList on;
    for (int i = 0; i < 3; ++i)
        if (w.mnuScreenSize(i)->isChecked()) on << QString::number(100 * (i + 1));
    return on.join(' ');
}

zxtest::Shown ShownNow(const pixmosa::ZXScreen& c) {
    switch (c.ScreenType()) {
    case pixmosa::st_0_NoAttributes:
        return zxtest::Shown::Mono;
    case pixmosa::st_2_FlashAttributes:
        return zxtest::Shown::Flash;
    default:
        return zxtest::Shown::Normal;
    }
}

QAction* Action(QWidget& w, const char* sName) {
    return w.findChild<QAction*>(QString::fromLatin1(sName));
}

// A window on the disk's screen, opened with the given "DefaultSize" (none
// written when empty), with FLASH switched off so that the picture holds
// still while it is looked at.
std::unique_ptr<frmScreen> OpenScreen(ScreenDisk& disk, const std::string& sDefaultSize = "",
                                      bool bFreeze = true) {
    if (!sDefaultSize.empty()) disk.SetDefaultSize(sDefaultSize);
    auto w = std::make_unique<frmScreen>(disk.t.ctx);
    if (!w->ShowOpusScreen(disk.iScreen)) return nullptr;
    if (bFreeze) Action(*w, "mnuScreenFLASH")->trigger();
    return w;
}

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

} // namespace

class tst_frmScreen : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheConfiguredZoom_data();
    void opensAtTheConfiguredZoom();
    void refusesWhatIsNoScreen_data();
    void refusesWhatIsNoScreen();
    void aBadIndexIsLoggedAndRefused();
    void picturesAtEachZoomAreTheControlsFrames_data();
    void picturesAtEachZoomAreTheControlsFrames();
    void sizeCommandWhileMinimisedChangesNothing();
    void handResizeClearsChecksAndStretches();
    void sizeCommandOnAMaximisedWindowRestoresIt();
    void attributeAndFlashSwitches();
    void windowsKeepTheirOwnStateAndPaletteWindows();
    void paletteWindowEventsReachTheControl();
    void copyPutsThePictureOnTheClipboard();
    void saveAs_data();
    void saveAs();
    void saveAsGifMovesAtTheShownZoomAndPalette();
    void savedPicturesEqualTheCommandLines_data();
    void savedPicturesEqualTheCommandLines();
    void saveAsCancelledDoesNothing();
    void saveAsStartsInTheFolderOfTheLastImage();
    void savePictureFailureIsLoggedAndTold();
    void savePictureAsksBeforeReplacing();
    void printFillsThePrintableArea_data();
    void printFillsThePrintableArea();
    void printWithAttributesOffPrintsTheMonoPicture();
    void printFailureIsLoggedWithoutMessage();
    void crispAtDisplayScale();
    void largeZoomScrollsWhereTheScreenIsSmall();
    void platformDialogsAskAndCancelQuietly();
    void theDemoDisksScreenForTheDocs();
};

void tst_frmScreen::opensAtTheConfiguredZoom_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("k");
    QTest::newRow("not set") << "" << 2;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("0") << "0" << 2;
    QTest::newRow("4") << "4" << 2;
    QTest::newRow("not a number") << "x" << 2;
    QTest::newRow("2.5 rounds to even") << "2.5" << 2;
}

void tst_frmScreen::opensAtTheConfiguredZoom() {
    QFETCH(QString, value);
    QFETCH(int, k);
    ScreenDisk disk;
    auto w = OpenScreen(disk, value.toStdString());
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->windowTitle().startsWith("Varnex v2.0.0 - screen"));
    QCOMPARE(CheckedSizes(*w), QString::number(100 * k));
    // Exactly 256k x 192k at its margin, with the margin kept on every side.
    QCOMPARE(w->zxsScr()->geometry(), QRect(4, 4, 256 * k, 192 * k));
    QCOMPARE(w->centralWidget()->size(), QSize(256 * k + 8, 192 * k + 8));
    QCOMPARE(w->zxsScr()->Picture().size(), QSize(256 * k, 192 * k));
    // Reading the setting writes nothing.
    if (value.isEmpty()) QVERIFY(!std::filesystem::exists(disk.t.ctx.IniFilePath()));
    QVERIFY(disk.t.log.entries.empty());
    QVERIFY(disk.t.prompt.shown.empty());
}

void tst_frmScreen::refusesWhatIsNoScreen_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("length");
    QTest::newRow("6911 bytes") << "short" << 6911;
    QTest::newRow("no bytes") << "empty" << 0;
}

void tst_frmScreen::refusesWhatIsNoScreen() {
    QFETCH(QString, file);
    QFETCH(int, length);
    ScreenDisk disk;
    const int index = file == "short" ? disk.iShort : disk.iEmpty;
    QVERIFY(index >= 0);
    // Through the opener the main window uses: refused, and no window left.
    QVERIFY(ProgramOpeners({}).screen);
    QVERIFY(!ProgramOpeners({}).screen(disk.t.ctx, index));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<frmScreen*>(top), "a screen window was left behind");
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    const auto& shown = disk.t.prompt.shown[0];
    QCOMPARE(shown.sText, CannotRenderMessage(pixmosa::WrongLengthText(size_t(length))));
    QCOMPARE(shown.eStyle, MessageStyle::ExclamationOK);
    QCOMPARE(shown.sTitle, std::string("Varnex v2.0.0"));
}

void tst_frmScreen::aBadIndexIsLoggedAndRefused() {
    ScreenDisk disk;
    frmScreen w(disk.t.ctx);
    QVERIFY(!w.ShowOpusScreen(999));
    QCOMPARE(
        disk.t.log.Texts(),
        std::vector<std::string>{"Error 9 (Subscript out of range ) in ShowOpusScreen at line 1"});
    QCOMPARE(disk.t.log.entries[0].eSeverity, 1);
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QVERIFY(!w.isVisible());
}

void tst_frmScreen::picturesAtEachZoomAreTheControlsFrames_data() {
    QTest::addColumn<int>("k");
    QTest::newRow("100%") << 1;
    QTest::newRow("200%") << 2;
    QTest::newRow("300%") << 3;
}

void tst_frmScreen::picturesAtEachZoomAreTheControlsFrames() {
    QFETCH(int, k);
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    // Reached by the menu, from another zoom.
    w->mnuScreenSize(k - 1)->trigger();
    QApplication::processEvents();
    const QByteArray screen = screentest::ToBytes(screentest::TestScreen());
    pixmosa::ZXScreen& c = *w->zxsScr();
    QCOMPARE(zxtest::FirstDifference(c.grab().toImage(), screen, ShownNow(c), k), QString());
    Action(*w, "mnuScreenATTR")->trigger();
    QCOMPARE(c.ScreenType(), pixmosa::st_0_NoAttributes);
    QCOMPARE(zxtest::FirstDifference(c.grab().toImage(), screen, zxtest::Shown::Mono, k),
             QString());
}

void tst_frmScreen::sizeCommandWhileMinimisedChangesNothing() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    const QSize before = w->size();
    const QRect control = w->zxsScr()->geometry();
    w->showMinimized();
    QVERIFY(w->isMinimized());
    w->mnuScreenSize(0)->trigger();
    QCOMPARE(CheckedSizes(*w), QString("200"));
    QCOMPARE(w->size(), before);
    QCOMPARE(w->zxsScr()->geometry(), control);
    // Nor does a resize while minimised touch the marks.
    w->resize(before + QSize(50, 50));
    QCOMPARE(CheckedSizes(*w), QString("200"));
}

void tst_frmScreen::handResizeClearsChecksAndStretches() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "1");
    QVERIFY(w);
    w->resize(700, 420);
    QApplication::processEvents();
    QCOMPARE(CheckedSizes(*w), QString());
    const QSize room = w->centralWidget()->size() - QSize(8, 8);
    QCOMPARE(w->zxsScr()->geometry(), QRect(QPoint(4, 4), room));
    // The picture is stretched over the new size.
    QCOMPARE(w->zxsScr()->Picture().size(), room);
    // A size chosen afterwards checks exactly one item and sizes exactly.
    // (A window manager may first answer the earlier resize: wait for it to settle.)
    w->mnuScreenSize(2)->trigger();
    QTRY_COMPARE(CheckedSizes(*w), QString("300"));
    QTRY_COMPARE(w->zxsScr()->geometry(), QRect(4, 4, 768, 576));
    QTRY_COMPARE(w->centralWidget()->size(), QSize(776, 584));
    // Choosing the checked size again keeps it checked (the menu's own
    // toggle does not take it off).
    w->mnuScreenSize(2)->trigger();
    QCOMPARE(CheckedSizes(*w), QString("300"));

    // A window manager may pass through other sizes before it settles on the
    // one asked for: the zoom and its mark come back with that size.
    const QSize commanded = w->size();
    w->resize(commanded - QSize(30, 20));
    QCOMPARE(CheckedSizes(*w), QString());
    w->resize(commanded);
    QCOMPARE(CheckedSizes(*w), QString("300"));
    QCOMPARE(w->zxsScr()->geometry(), QRect(4, 4, 768, 576));
}

void tst_frmScreen::sizeCommandOnAMaximisedWindowRestoresIt() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    w->showMaximized();
    QApplication::processEvents();
    w->mnuScreenSize(0)->trigger();
    QApplication::processEvents();
    QVERIFY(!w->isMaximized());
    QCOMPARE(CheckedSizes(*w), QString("100"));
    QCOMPARE(w->zxsScr()->geometry(), QRect(4, 4, 256, 192));
}

void tst_frmScreen::attributeAndFlashSwitches() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "1", false);
    QVERIFY(w);
    QAction* attr = Action(*w, "mnuScreenATTR");
    QAction* flash = Action(*w, "mnuScreenFLASH");
    QVERIFY(attr->isChecked() && flash->isChecked());
    QVERIFY(w->zxsScr()->FlashEnabled());
    // FLASH is live: the phase changes within a second.
    QTRY_COMPARE_WITH_TIMEOUT(w->zxsScr()->ScreenType(), pixmosa::st_2_FlashAttributes, 1500);
    attr->trigger();
    QVERIFY(!attr->isChecked());
    QVERIFY(!w->zxsScr()->ShowAttributes());
    QCOMPARE(w->zxsScr()->ScreenType(), pixmosa::st_0_NoAttributes);
    attr->trigger();
    QVERIFY(w->zxsScr()->ShowAttributes());
    QVERIFY(w->zxsScr()->ScreenType() != pixmosa::st_0_NoAttributes);
    flash->trigger();
    QVERIFY(!flash->isChecked());
    QVERIFY(!w->zxsScr()->FlashEnabled());
    const auto type = w->zxsScr()->ScreenType();
    QTest::qWait(1200);
    QCOMPARE(w->zxsScr()->ScreenType(), type);
}

void tst_frmScreen::windowsKeepTheirOwnStateAndPaletteWindows() {
    ScreenDisk disk;
    auto a = OpenScreen(disk, "1");
    auto b = OpenScreen(disk, "3");
    QVERIFY(a && b);
    Action(*a, "mnuScreenATTR")->trigger();
    QVERIFY(!a->zxsScr()->ShowAttributes());
    QVERIFY(b->zxsScr()->ShowAttributes());
    QCOMPARE(CheckedSizes(*a), QString("100"));
    QCOMPARE(CheckedSizes(*b), QString("300"));

    Action(*a, "mnuScreenAdjustPalettes")->trigger();
    Action(*b, "mnuScreenAdjustPalettes")->trigger();
    frmScreenSettings* pa = a->PaletteWindow();
    frmScreenSettings* pb = b->PaletteWindow();
    QVERIFY(pa && pb && pa != pb);
    for (auto [owner, palette] : {std::pair{a.get(), pa}, std::pair{b.get(), pb}}) {
        QVERIFY(palette->isVisible());
        QVERIFY(!palette->isModal());
        QCOMPARE(palette->windowModality(), Qt::NonModal);
        QCOMPARE(palette->parentWidget(), owner);
        QVERIFY(palette->isWindow());
    }
    // Each shows its own control's palette.
    QCOMPARE(pa->cboPalette()->currentText(), QString("Mono Bitmap"));
    QCOMPARE(pb->cboPalette()->currentText(), QString("Color Screen"));
    // A later change of disk does not reach an open window.
    disk.t.ctx.DiskFiles.clear();
    QCOMPARE(a->FileInfo().Data, screentest::TestScreen());
}

void tst_frmScreen::paletteWindowEventsReachTheControl() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "1");
    QVERIFY(w);
    w->mnuScreenAdjustPalettes_Click();
    frmScreenSettings* p = w->PaletteWindow();
    pixmosa::ZXScreen& c = *w->zxsScr();
    p->cboColor()->setCurrentIndex(9); // Brite Blue
    p->vscRGB(0)->setValue(100);
    uchar r = 0, g = 0, b = 0;
    QVERIFY(c.GetColorPaletteColor(9, r, g, b));
    QCOMPARE((std::array<int, 3>{r, g, b}), (std::array<int, 3>{100, 0, 255}));
    // The picture shows it at once: pixel (x, y) of a BRIGHT blue-ink cell.
    const QImage picture = c.Picture();
    bool bFound = false;
    for (int y = 0; y < picture.height() && !bFound; ++y)
        for (int x = 0; x < picture.width() && !bFound; ++x)
            bFound = (picture.pixel(x, y) & 0xFFFFFF) == 0x6400FF;
    QVERIFY(bFound);

    // A reset restores the defaults, and the picture shows them at once
    // even with FLASH off.
    p->cmdReset()->click();
    QVERIFY(c.GetColorPaletteColor(9, r, g, b));
    QCOMPARE((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 0, 255}));
    const QByteArray screen = screentest::ToBytes(screentest::TestScreen());
    QCOMPARE(zxtest::FirstDifference(c.Picture(), screen, ShownNow(c), 1), QString());

    // The mono palette, shown with attributes off.
    Action(*w, "mnuScreenATTR")->trigger();
    p->cboPalette()->setCurrentIndex(0);
    p->cboColor()->setCurrentIndex(1); // Foreground
    p->vscRGB(2)->setValue(0);
    QVERIFY(c.GetMonoPaletteColor(1, r, g, b));
    QCOMPARE((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 255, 0}));
    p->cmdReset()->click();
    QCOMPARE(zxtest::FirstDifference(c.Picture(), screen, zxtest::Shown::Mono, 1), QString());
}

void tst_frmScreen::copyPutsThePictureOnTheClipboard() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    QApplication::clipboard()->setText("something else");
    Action(*w, "mnuEditCopySCREEN")->trigger();
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(512, 384));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             w->zxsScr()->Picture().convertToFormat(QImage::Format_RGB32));
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

void tst_frmScreen::saveAs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // what ends up in the file
    QTest::newRow("bmp in lower case") << "pic.bmp"
                                       << "bmp";
    QTest::newRow("Bmp") << "pic.Bmp"
                         << "bmp";
    QTest::newRow("png") << "pic.PNG"
                         << "png";
    QTest::newRow("scr") << "pic.scr"
                         << "scr";
    QTest::newRow("tap") << "pic.Tap"
                         << "tap";
    QTest::newRow("no dot") << "picture"
                            << "";
    QTest::newRow("other extension") << "pic.jpg"
                                     << "";
}

void tst_frmScreen::saveAs() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    ScreenDisk disk;
    auto w = OpenScreen(disk, "2");
    QVERIFY(w);
    const std::string sPath = disk.t.PathInFolder(name.toStdString());
    QString title, fileName;
    QStringList filters;
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest& r, QString& chosen) {
        title = r.sTitle;
        fileName = r.sFileName;
        filters = SaveDialogNameFilters(r.sFilter);
        chosen = QString::fromStdString(sPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    QCOMPARE(title, QString("Save current SCREEN$ as..."));
    QCOMPARE(fileName, QString("screen"));
    QCOMPARE(filters.size(), 5);
    QCOMPARE(filters.first(), QString("ZX Spectrum Tape Files (*.tap)"));
    QCOMPARE(filters.last(), QString("Animated GIF (*.gif)"));

    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    const auto& shown = disk.t.prompt.shown[0];
    QCOMPARE(shown.sTitle, std::string("Varnex v2.0.0"));
    if (kind.isEmpty()) {
        QVERIFY(!std::filesystem::exists(sPath));
        QCOMPARE(shown.sText,
                 "Extension [" + SaveExtension(sPath) + "] not recognized. " + "Command ignored.");
        QCOMPARE(shown.eStyle, MessageStyle::ExclamationOK);
        return;
    }
    QCOMPARE(shown.sText, SavedMessage(sPath));
    QCOMPARE(shown.eStyle, MessageStyle::InformationOK);
    const std::string bytes = ReadWholeFile(sPath);
    if (kind == "scr") {
        QVERIFY(bytes == screentest::TestScreen());
    } else if (kind == "tap") {
        // A header block and a data block of the screen's bytes.
        QCOMPARE(bytes.size(), size_t(21 + 2 + 1 + 6912 + 1));
        QVERIFY(bytes.compare(24, 6912, screentest::TestScreen()) == 0);
    } else {
        // The picture at its shown size, 200 %, pixel for pixel.
        QImageReader reader(QString::fromStdString(sPath));
        QCOMPARE(reader.format(), kind.toLatin1());
        const QImage read = reader.read();
        QCOMPARE(read.size(), QSize(512, 384));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32),
                 w->zxsScr()->Picture().convertToFormat(QImage::Format_RGB32));
        if (kind == "png") QCOMPARE(read.format(), QImage::Format_Indexed8);
    }
}

void tst_frmScreen::saveAsGifMovesAtTheShownZoomAndPalette() {
#ifndef VARNEX_HAVE_GIF
    QSKIP("built without giflib");
#endif
    ScreenDisk disk;
    auto w = OpenScreen(disk, "3");
    QVERIFY(w);
    // An edited colour reaches the picture, as it reaches the window.
    QVERIFY(w->zxsScr()->SetColorPaletteColor(2, 10, 20, 30));
    const std::string sPath = disk.t.PathInFolder("pic.gif");
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText, SavedMessage(sPath));

    pixmosa::ScreenFrames frames;
    QVERIFY(pixmosa::DecodeScreen(screentest::TestScreen(), frames));
    QImageReader reader(QString::fromStdString(sPath));
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.imageCount(), 2); // the test screen has FLASH cells
    QCOMPARE(reader.loopCount(), -1); // Qt's word for "for ever"
    for (const pixmosa::Frame* frame : {&frames.normal, &frames.flash}) {
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(reader.nextImageDelay(), 320); // of the frame just read
        QCOMPARE(read.size(), QSize(768, 576));
        // Corners, and a pixel of the edited colour.
        const auto edited = static_cast<int>(
            std::find(frame->begin(), frame->end(), std::uint8_t{2}) - frame->begin());
        QVERIFY(edited < 256 * 192);
        for (const QPoint p : {QPoint(0, 0), QPoint(767, 575), QPoint(12, 400),
                               QPoint(edited % 256 * 3 + 2, edited / 256 * 3 + 1)}) {
            uchar r = 0, g = 0, b = 0;
            QVERIFY(w->zxsScr()->GetColorPaletteColor(
                (*frame)[static_cast<std::size_t>(p.y() / 3 * 256 + p.x() / 3)], r, g, b));
            QCOMPARE(read.pixel(p) | 0xFF000000u, qRgb(r, g, b));
        }
    }
}

void tst_frmScreen::savedPicturesEqualTheCommandLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("preset"); // empty: the control's own colours
    QTest::addColumn<bool>("attributes");
    QTest::newRow("bmp 100%") << "pic.bmp"
                              << "1"
                              << "" << true;
    QTest::newRow("bmp 300% 0xD7/0xFF") << "pic.bmp"
                                        << "3"
                                        << "0xD7/0xFF" << true;
    QTest::newRow("png 200% grey-scale") << "pic.png"
                                         << "2"
                                         << "Grey-scale" << true;
    QTest::newRow("png 200% attributes off") << "pic.png"
                                             << "2"
                                             << "" << false;
    QTest::newRow("bmp 300% attributes off") << "pic.bmp"
                                             << "3"
                                             << "" << false;
#ifdef VARNEX_HAVE_GIF
    QTest::newRow("gif 200% 0xCD/0xFF") << "pic.gif"
                                        << "2"
                                        << "0xCD/0xFF" << true;
#endif
}

void tst_frmScreen::savedPicturesEqualTheCommandLines() {
    QFETCH(QString, name);
    QFETCH(QString, zoom);
    QFETCH(QString, preset);
    QFETCH(bool, attributes);
    if (!std::filesystem::exists(test::CliProgram())) QSKIP("varnex-cli not built");
    ScreenDisk disk;
    auto w = OpenScreen(disk, zoom.toStdString());
    QVERIFY(w);
    if (!preset.isEmpty())
        ApplyColorPreset(w->zxsScr(), *pixmosa::FindPalettePreset(preset.toStdString()));
    if (!attributes) Action(*w, "mnuScreenATTR")->trigger();
    const std::string sWindowPath = disk.t.PathInFolder("window-" + name.toStdString());
    bool bFlashPhase = false;
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        // No FLASH tick runs between the command and its dialog.
        bFlashPhase = w->zxsScr()->ScreenType() == pixmosa::st_2_FlashAttributes;
        chosen = QString::fromStdString(sWindowPath);
        return true;
    });
    Action(*w, "mnuFileSaveAs")->trigger();
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText, SavedMessage(sWindowPath));

    const std::string sImage = disk.t.PathInFolder("screens.opd");
    std::ofstream(sImage, std::ios::binary) << disk.t.ctx.DiskImage;
    const std::string sCliPath = disk.t.PathInFolder("cli-" + name.toStdString());
    std::string sArgs = "export " + test::Quoted(sImage) + " " + std::to_string(disk.iScreen) +
                        " " + test::Quoted(sCliPath) + " --zoom " + zoom.toStdString();
    if (!preset.isEmpty()) sArgs += " --palette " + test::Quoted(preset.toStdString());
    if (!attributes) sArgs += " --mono";
    if (attributes && bFlashPhase && !name.endsWith(".gif")) sArgs += " --flash";
    const test::CliRun r = test::RunCli(disk.t.folder, sArgs);
    QCOMPARE(QString::fromStdString(r.err), QString());
    QCOMPARE(r.status, 0);
    const std::string windowBytes = ReadWholeFile(sWindowPath);
    QVERIFY(!windowBytes.empty());
    QVERIFY(windowBytes == ReadWholeFile(sCliPath));
    // And both are what the window showed, where one picture can show it.
    if (!name.endsWith(".gif"))
        QCOMPARE(QImage(QString::fromStdString(sWindowPath)).convertToFormat(QImage::Format_RGB32),
                 w->zxsScr()->Picture().convertToFormat(QImage::Format_RGB32));
}

void tst_frmScreen::saveAsCancelledDoesNothing() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    w->SetSaveDialog([](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = "/tmp/should-not-be-used.bmp";
        return false;
    });
    w->mnuFileSaveAs_Click();
    QVERIFY(disk.t.prompt.shown.empty());
    QVERIFY(disk.t.log.entries.empty());
    QVERIFY(!std::filesystem::exists("/tmp/should-not-be-used.bmp"));
}

void tst_frmScreen::saveAsStartsInTheFolderOfTheLastImage() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    const std::string sFolder = disk.t.PathInFolder("disks");
    RememberDialogFolder(disk.t.ctx.Ini, JoinPath(sFolder, "games.opd"));
    QString fileName;
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest& r, QString&) {
        fileName = r.sFileName;
        return false;
    });
    w->mnuFileSaveAs_Click();
    QCOMPARE(fileName, QString::fromStdString(JoinPath(sFolder, "screen")));
}

void tst_frmScreen::savePictureFailureIsLoggedAndTold() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    const std::string sPath = disk.t.PathInFolder("missing/pic.bmp");
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sPath);
        return true;
    });
    w->mnuFileSaveAs_Click();
    QCOMPARE(disk.t.log.entries.size(), size_t(1));
    const std::string& logged = disk.t.log.entries[0].sWhat;
    QVERIFY2(logged.rfind("Error 76 (", 0) == 0, logged.c_str());
    QVERIFY2(logged.find(") in mnuFileSaveAs at line 5") != std::string::npos, logged.c_str());
    QCOMPARE(disk.t.log.entries[0].eSeverity, 1);
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText,
             std::string("Could not save the file. Please check the program's log."));
    QCOMPARE(disk.t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
}

void tst_frmScreen::savePictureAsksBeforeReplacing() {
    ScreenDisk disk;
    auto w = OpenScreen(disk);
    QVERIFY(w);
    const std::string sPath = disk.t.PathInFolder("pic.png");
    std::ofstream(sPath) << "precious";
    w->SetSaveDialog([&](QWidget*, const SaveDialogRequest&, QString& chosen) {
        chosen = QString::fromStdString(sPath);
        return true;
    });
    disk.t.prompt.answers = {MessageButton::No};
    w->mnuFileSaveAs_Click();
    QCOMPARE(ReadWholeFile(sPath), std::string("precious"));
    QCOMPARE(disk.t.prompt.shown.size(), size_t(1));
    QCOMPARE(disk.t.prompt.shown[0].sText, OverwriteQuestion(sPath));

    disk.t.prompt.answers = {MessageButton::Yes};
    w->mnuFileSaveAs_Click();
    QCOMPARE(disk.t.prompt.shown.back().sText, SavedMessage(sPath));
    QCOMPARE(QImage(QString::fromStdString(sPath)).size(), QSize(512, 384));
}

namespace {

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

void tst_frmScreen::printFillsThePrintableArea_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("k");
    QTest::newRow("portrait 100%") << false << 1;
    QTest::newRow("portrait 300%") << false << 3;
    QTest::newRow("landscape 200%") << true << 2;
}

void tst_frmScreen::printFillsThePrintableArea() {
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

void tst_frmScreen::printWithAttributesOffPrintsTheMonoPicture() {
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

void tst_frmScreen::printFailureIsLoggedWithoutMessage() {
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

// However small the display, the window stays on it: a zoom it cannot
// hold keeps its exact size and gets scroll bars. (Run again at 200 %
// display scaling, where the offscreen display holds no 300 % picture.)
void tst_frmScreen::largeZoomScrollsWhereTheScreenIsSmall() {
    ScreenDisk disk;
    auto w = OpenScreen(disk, "3");
    QVERIFY(w);
    const QSize room = w->screen()->availableGeometry().size();
    QVERIFY2(w->frameGeometry().width() <= room.width() &&
                 w->frameGeometry().height() <= room.height(),
             qPrintable(QString("%1x%2 on %3x%4")
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())
                            .arg(room.width())
                            .arg(room.height())));
    QCOMPARE(w->zxsScr()->size(), QSize(768, 576));
    QCOMPARE(CheckedSizes(*w), QString("300"));
    auto* area = qobject_cast<QScrollArea*>(w->centralWidget());
    QVERIFY(area);
    const bool bCut = w->centralWidget()->width() < 776 || w->centralWidget()->height() < 584;
    QCOMPARE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible(),
             bCut);
    if (bCut) {
        // Scrolled to the end, the picture's last corner is in view.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QPoint corner = w->zxsScr()->mapTo(area->viewport(), QPoint(767, 575));
        QVERIFY(area->viewport()->rect().contains(corner));
    }
}

void tst_frmScreen::crispAtDisplayScale() {
    // Run on its own under QT_SCALE_FACTOR; at 100 % it checks the same thing
    // with blocks of exactly k pixels.
    ScreenDisk disk;
    auto w = OpenScreen(disk, "1");
    QVERIFY(w);
    const QByteArray screen = screentest::ToBytes(screentest::TestScreen());
    pixmosa::ScreenFrames frames;
    QVERIFY(pixmosa::DecodeScreen(screentest::TestScreen(), frames));
    pixmosa::BitmapInfo bmi;
    pixmosa::InitColorBitmapInfo(bmi);
    std::set<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.insert(
            qRgb(bmi.bmiColors[i].rgbRed, bmi.bmiColors[i].rgbGreen, bmi.bmiColors[i].rgbBlue));

    for (int k = 1; k <= 3; ++k) {
        w->mnuScreenSize_Click(k - 1);
        pixmosa::ZXScreen& c = *w->zxsScr();
        // A window manager answers the resize in its own time.
        QTRY_COMPARE(c.size(), QSize(256 * k, 192 * k));
        QTRY_COMPARE(c.Picture().size(), QSize(256 * k, 192 * k));
        const QPixmap grabbed = c.grab();
        const double dpr = grabbed.devicePixelRatio();
        const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.width(), int(std::lround(256 * k * dpr)));
        const pixmosa::Frame& f =
            c.ScreenType() == pixmosa::st_2_FlashAttributes ? frames.flash : frames.normal;
        // Never a blended colour.
        QString wrong;
        for (int y = 0; y < image.height() && wrong.isEmpty(); ++y)
            for (int x = 0; x < image.width() && wrong.isEmpty(); ++x)
                if (!palette.count(image.pixel(x, y) | 0xFF000000u))
                    wrong = QString("k %1: %2,%3 blended").arg(k).arg(x).arg(y);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const double m = k * dpr; // device pixels per Spectrum pixel
        if (m == std::floor(m)) {
            // Whole blocks: every device pixel is its Spectrum pixel's colour.
            const int n = int(m);
            for (int y = 0; y < image.height() && wrong.isEmpty(); ++y)
                for (int x = 0; x < image.width() && wrong.isEmpty(); ++x) {
                    const auto& q = bmi.bmiColors[f[std::size_t((y / n) * 256 + x / n)]];
                    if ((image.pixel(x, y) & 0xFFFFFF) !=
                        (qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) & 0xFFFFFF))
                        wrong = QString("k %1: %2,%3").arg(k).arg(x).arg(y);
                }
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        } else {
            // The top row alternates: its runs are the two whole numbers
            // around the scale, so no Spectrum pixel is lost or doubled.
            std::set<int> runs;
            int run = 1;
            for (int x = 1; x < image.width(); ++x) {
                if (image.pixel(x, 0) == image.pixel(x - 1, 0)) {
                    ++run;
                } else {
                    runs.insert(run);
                    run = 1;
                }
            }
            for (int r : runs)
                QVERIFY2(r == int(std::floor(m)) || r == int(std::ceil(m)),
                         qPrintable(QString("k %1: a run of %2 at scale %3").arg(k).arg(r).arg(m)));
        }
    }
}

void tst_frmScreen::platformDialogsAskAndCancelQuietly() {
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

void tst_frmScreen::theDemoDisksScreenForTheDocs() {
    // The bundled demo disk's SCREEN$ (its fifth file) opened as the main
    // window opens it; the pictures are kept in the build folder for the
    // documentation.
    std::ifstream in(VARNEX_SOURCE_DIR "/samples/demo.opd", std::ios::binary);
    const std::string image(std::istreambuf_iterator<char>(in), {});
    test::WindowTestContext t;
    QVERIFY(t.LoadDisk(image));
    QVERIFY(t.ctx.DiskFiles.size() > 5);
    QVERIFY(t.ctx.DiskFiles[5].Entry.Name.rfind("screen", 0) == 0);
    QVERIFY(ProgramOpeners({}).screen(t.ctx, 5));
    frmScreen* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmScreen*>(top); s && s->isVisible()) w = s;
    QVERIFY(w);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(CheckedSizes(*w), QString("200"));
    Action(*w, "mnuScreenFLASH")->trigger();
    const QByteArray screen = screentest::ToBytes(t.ctx.DiskFiles[5].Data);
    QCOMPARE(
        zxtest::FirstDifference(w->zxsScr()->grab().toImage(), screen, ShownNow(*w->zxsScr()), 2),
        QString());

    w->mnuScreenAdjustPalettes_Click();
    frmScreenSettings* p = w->PaletteWindow();
    p->cboColor()->setCurrentIndex(p->cboColor()->findText("Brite Yellow"));
    QApplication::processEvents();
    const QString folder = QStringLiteral(VARNEX_BINARY_DIR "/docs-pictures");
    QDir().mkpath(folder);
    QVERIFY(w->grab().save(folder + "/screen-window.png"));
    QVERIFY(p->grab().save(folder + "/palette-window.png"));

    QPointer<frmScreen> guard(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

QTEST_MAIN(tst_frmScreen)
#include "tst_frmScreen.moc"
