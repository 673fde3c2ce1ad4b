// The screen window offscreen: opening at the configured zoom or refusing a
// file that is no screen, the size commands and hand resizing, the switches,
// the palette window's events, and the pictures at scaled displays.

#include "ScreenWindowFixture.h"
#include "ZXScreenTestSupport.h"

#include "ProgramOpeners.h"
#include "ScreenErrors.h"
#include "ScreenWindowLogic.h"
#include "frmScreen.h"
#include "frmScreenSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

using namespace varnex;
using screentest::Action;
using screentest::OpenScreen;
using screentest::ScreenDisk;

namespace {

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
    void crispAtDisplayScale();
    void largeZoomScrollsWhereTheScreenIsSmall();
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
    QCOMPARE(shown.sText,
             NotAScreenMessage(disk.t.ctx.DiskFiles[static_cast<std::size_t>(index)].Entry.Name,
                               static_cast<std::size_t>(length)));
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
