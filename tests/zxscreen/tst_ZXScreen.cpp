// The ZXScreen control as a host sees it: created by its identifier through
// the library's factory, fed screens and drawn (its FLASH timer and what a
// host does with it are tested beside this).

#include "ControlFactory.h"
#include "VariantMapPropertyBag.h"
#include "ZXScreen.h"
#include "ZXScreenHosting.h"
#include "ZXScreenTestSupport.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using namespace pixmosa;
using namespace zxtest;

class TestZXScreen : public QObject {
    Q_OBJECT

private slots:
    void factoryKnowsOnlyItsIdentifier() {
        // Null means CreateControl could not be found in the library.
        Factory create = ResolveFactory();
        QVERIFY2(create, "CreateControl is not exported");
        // Both casings of the identifier create a ZXScreen, so the identifier is matched without
        // regard to case; any other identifier, or null, creates nothing.
        for (const char* id : {"Pixmosa.ZXScreen", "pixmosa.zxscreen"}) {
            std::unique_ptr<QWidget> w(create(id, nullptr));
            QVERIFY(qobject_cast<ZXScreen*>(w.get()));
        }
        QCOMPARE(create("Pixmosa.Other", nullptr), nullptr);
        QCOMPARE(create("VorEditableGrid_v104.ctlVorEditableGrid", nullptr), nullptr);
        QCOMPARE(create(nullptr, nullptr), nullptr);
    }

    void newControlAtRunTimeIsBlankAndBlack() {
        // A control made at run time starts with the blank screen, FLASH on, attributes shown and
        // border style 0.
        auto c = HostedControl();
        QVERIFY(c);
        QCOMPARE(c->SCRBytes(), ToBytes(BlankScreen()));
        QVERIFY(c->FlashEnabled());
        QVERIFY(c->ShowAttributes());
        QCOMPARE(c->BorderStyle(), short(0));
        QVERIFY(FlashTimer(*c)->isActive());
        // The timer switches phase every 500 ms, so ink and paper each show for half a second.
        QCOMPARE(FlashTimer(*c)->interval(), 500); // ink 0.5 s, paper 0.5 s
        const QImage shot = c->grab().toImage();
        QCOMPARE(shot.size(), QSize(256, 192));
        // FirstDifference returns an empty string when the picture matches what the decoder draws
        // for that screen, phase and zoom.
        QCOMPARE(FirstDifference(shot, ToBytes(BlankScreen()), Shown::Normal, 1), QString());
    }

    // The host's road: the screen set by property name, the picture grabbed
    // at each zoom in colour, in the FLASH phase and as bitmap only.
    void grabbedPicturesMatchTheDecoder_data() {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<int>("k");
        const QByteArray keyboard = CorpusKeyboard();
        const QByteArray demo = DemoDiskScreen();
        // The demo disk's screen is required; the keyboard screen is added only when it is found.
        QVERIFY2(demo.size() == 6912, "the demo disk's SCREEN$ is missing");
        for (int k = 1; k <= 3; ++k) {
            QTest::addRow("demo disk %dx", k) << demo << k;
            QTest::addRow("builtin %dx", k) << ToBytes(DefaultScreen()) << k;
            if (!keyboard.isEmpty()) QTest::addRow("keyboard %dx", k) << keyboard << k;
        }
        if (keyboard.isEmpty())
            qInfo("keyboard.scr not found in " VARNEX_CORPUS_DIR "; only the built-in screen");
    }

    void grabbedPicturesMatchTheDecoder() {
        QFETCH(QByteArray, screen);
        QFETCH(int, k);
        auto c = HostedControl(k);
        QVERIFY(c);
        // setProperty returns true only when the property exists and takes the value, as a host
        // binding by name relies on.
        QVERIFY(c->setProperty("SCRBytes", screen));
        // With FLASH off, the timer cannot change the phase between the grabs below.
        c->SetFlashEnabled(false);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        c->SetShowAttributes(true); // draws the normal phase of the new screen
        QCOMPARE(c->ScreenType(), st_1_NormalAttributes);
        QCOMPARE(FirstDifference(c->grab().toImage(), screen, Shown::Normal, k), QString());
        QCOMPARE(FirstDifference(c->Picture(), screen, Shown::Normal, k), QString());

        // DrawPhase draws the FLASH phase, which must match the decoder's FLASH frame at the same
        // zoom.
        QVERIFY(DrawPhase(*c, st_2_FlashAttributes));
        QCOMPARE(FirstDifference(c->grab().toImage(), screen, Shown::Flash, k), QString());

        c->SetShowAttributes(false);
        // With attributes off the control draws the bitmap alone and reports the no-attributes
        // screen type.
        QCOMPARE(c->ScreenType(), st_0_NoAttributes);
        QCOMPARE(FirstDifference(c->grab().toImage(), screen, Shown::Mono, k), QString());
    }

    void scrBytesOfWrongLengthChangesNothing() {
        auto c = HostedControl();
        c->SetSCRBytes(MarkedScreen());
        c->SetShowAttributes(true);
        const QImage before = c->Picture();
        QSignalSpy changed(c.get(), &ZXScreen::SCRBytesChanged);
        QString description;
        // 6000 bytes are refused with WrongLength and the same text WrongLengthText gives; 6913
        // bytes set by property name are refused the same way.
        QCOMPARE(ErrorNumberOf([&] { c->SetSCRBytes(QByteArray(6000, '\0')); }, &description),
                 ScreenError::WrongLength);
        QCOMPARE(description, QString::fromStdString(WrongLengthText(6000)));
        // Through the property system, as hosts binding by name call it.
        QCOMPARE(ErrorNumberOf([&] { c->setProperty("SCRBytes", QByteArray(6913, '\0')); }),
                 ScreenError::WrongLength);
        QCOMPARE(c->SCRBytes(), MarkedScreen());
        QCOMPARE(c->Picture(), before);
        // A refused screen leaves the bytes and the picture as they were, and emits no change
        // signal.
        QCOMPARE(changed.count(), 0);
    }

    void emptyScrBytesClears() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.scr"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(MarkedScreen());
        f.close();
        auto c = HostedControl();
        c->SetSCRFile(path);
        c->SetShowAttributes(true);
        QVERIFY(!c->Picture().isNull());
        QSignalSpy changed(c.get(), &ZXScreen::SCRBytesChanged);
        // Empty bytes emit one change signal, clear both the bytes and the file, drop the picture
        // and stop the FLASH timer.
        c->SetSCRBytes(QByteArray());
        QCOMPARE(changed.count(), 1);
        QVERIFY(c->SCRBytes().isEmpty());
        QVERIFY(c->SCRFile().isEmpty());
        QVERIFY(c->Picture().isNull());
        QVERIFY(!FlashTimer(*c)->isActive());
        QCOMPARE(c->Point(0, 192), 0);
        // The frames stay: the next draw shows the previous screen again.
        // Resize comes after the surface has been sized and drawn.
        QSize drawnWhenResized;
        // The handler records the picture's size when Resize is emitted; 512x384 shows the surface
        // was resized and redrawn before the signal.
        connect(c.get(), &ZXScreen::Resize, c.get(),
                [&] { drawnWhenResized = c->Picture().size(); });
        c->resize(512, 384);
        QCOMPARE(drawnWhenResized, QSize(512, 384));
        // The redraw shows the earlier MarkedScreen at zoom 2, because the frames outlive the
        // cleared bytes.
        QCOMPARE(FirstDifference(c->Picture(), MarkedScreen(), Shown::Normal, 2), QString());
    }

    void scrFileAndScrBytesReplaceEachOther() {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.scr"));
        const QString shortFile = dir.filePath(QStringLiteral("short.scr"));
        for (const auto& [path, bytes] :
             {std::pair{good, MarkedScreen()}, std::pair{shortFile, QByteArray(100, '\1')}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        auto c = HostedControl();
        QSignalSpy fileChanged(c.get(), &ZXScreen::SCRFileChanged);
        c->SetSCRFile(good);
        QCOMPARE(c->SCRFile(), good);
        QCOMPARE(c->SCRBytes(), MarkedScreen());
        QCOMPARE(fileChanged.count(), 1);

        QString description;
        // A 100-byte file is refused as Failed with its length in the text, and a missing file as
        // 53 with "File not found"; neither replaces the previous file or bytes.
        QCOMPARE(ErrorNumberOf([&] { c->SetSCRFile(shortFile); }, &description),
                 ScreenError::Failed);
        QCOMPARE(description, QStringLiteral("Invalid file length: 100 bytes."));
        QCOMPARE(ErrorNumberOf([&] { c->SetSCRFile(dir.filePath(QStringLiteral("none.scr"))); },
                               &description),
                 53L);
        QCOMPARE(description, QStringLiteral("File not found"));
        QCOMPARE(c->SCRFile(), good);
        QCOMPARE(c->SCRBytes(), MarkedScreen());

        // Setting bytes directly clears SCRFile, since the screen no longer comes from a file.
        c->SetSCRBytes(ToBytes(DefaultScreen()));
        QCOMPARE(c->SCRFile(), QString());
        QCOMPARE(c->SCRBytes(), ToBytes(DefaultScreen()));

        c->SetSCRFile(good);
        // An empty file path clears the screen bytes as well.
        c->SetSCRFile(QString());
        QVERIFY(c->SCRBytes().isEmpty());
        QCOMPARE(fileChanged.count(), 3);
    }

    void paletteEditsRecolourWithoutReloading() {
        auto c = HostedControl();
        c->SetSCRBytes(MarkedScreen());
        c->SetFlashEnabled(false);
        c->SetShowAttributes(true);
        uchar r = 1, g = 1, b = 1;
        QVERIFY(c->GetColorPaletteColor(15, r, g, b));
        // Colour entry 15 defaults to white; the colour palette takes indexes 0 to 15 and the mono
        // palette 0 and 1, and any other index returns false.
        QCOMPARE(int(r & g & b), 255);
        QVERIFY(!c->GetColorPaletteColor(16, r, g, b));
        QVERIFY(!c->SetColorPaletteColor(16, 1, 2, 3));
        QVERIFY(!c->SetColorPaletteColor(-1, 1, 2, 3));
        QVERIFY(!c->SetMonoPaletteColor(2, 1, 2, 3));
        QVERIFY(!c->GetMonoPaletteColor(2, r, g, b));

        QSignalSpy drawn(c.get(), &ZXScreen::PictureChanged);
        // Setting a colour redraws at once with exactly one PictureChanged; Point packs red in the
        // low byte, so r 0x10, g 0x20, b 0x30 read back as 0x302010.
        QVERIFY(c->SetColorPaletteColor(zx_9_BrightBlue, 0x10, 0x20, 0x30));
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(c->Point(8, 192), 0x302010);
        QCOMPARE(c->Point(0, 192), 0x0000FF);

        // Reset does not redraw, so the old colour stays on screen until the resize below draws
        // again, and entry 9 then reads 0xFF0000, blue 255.
        c->ResetColorPalette();
        QCOMPARE(c->Point(8, 192), 0x302010); // kept until the next draw
        QVERIFY(c->GetColorPaletteColor(9, r, g, b));
        QCOMPARE(int(b), 255);
        c->resize(512, 384);
        QCOMPARE(c->Point(8, 192), 0xFF0000);

        QVERIFY(c->SetMonoPaletteColor(zx_1_SetBit, 0, 0xFF, 0));
        c->SetShowAttributes(false);
        // Turning attributes off draws the bitmap with the tuned mono palette, so the set-bit
        // pixel reads green, 0x00FF00.
        QCOMPARE(c->Point(0, 192), 0x00FF00);
        c->ResetMonoPalette();
        QVERIFY(c->GetMonoPaletteColor(1, r, g, b));
        QCOMPARE(int(r & g & b), 255);
    }

    // The single-line border shows on all four sides; the surface keeps the
    // control's full size inside it and is cut off at the right and bottom.
    void singleLineBorderFramesThePicture() {
        auto c = HostedControl();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        std::string white = BlankScreen();
        // Every attribute is set to 0x38 over the blank bitmap, so each pixel shows that
        // attribute's paper, which the test expects as grey 192.
        std::fill(white.begin() + kBitmapBytes, white.end(), '\x38');
        c->SetSCRBytes(ToBytes(white));
        c->SetFlashEnabled(false);
        c->SetBorderStyle(1);
        c->SetShowAttributes(true);
        // The border is drawn in the palette's WindowText colour, and it must differ from the
        // paper so the checks below can tell the two apart.
        const QRgb line = c->palette().color(QPalette::WindowText).rgb();
        const QRgb paper = qRgb(192, 192, 192);
        QVERIFY(line != paper);
        QImage shot = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The outermost column and row on each side show the line, and one pixel further in shows
        // paper.
        for (const QPoint& p : {QPoint(0, 100), QPoint(255, 100), QPoint(100, 0), QPoint(100, 191)})
            QCOMPARE(shot.pixel(p), line);
        for (const QPoint& p : {QPoint(1, 100), QPoint(254, 100), QPoint(100, 1), QPoint(100, 190)})
            QCOMPARE(shot.pixel(p), paper);
        // The surface stays 256x192 inside the border, so the border cuts off its right and bottom
        // edges.
        QCOMPARE(Surface(*c)->size(), QSize(256, 192));
        QCOMPARE(c->Point(0, 192), 0xC0C0C0);

        c->SetBorderStyle(0);
        // With border style 0 the corners show paper again.
        c->SetShowAttributes(true);
        shot = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QPoint& p : {QPoint(0, 0), QPoint(255, 191)})
            QCOMPARE(shot.pixel(p), paper);
    }

    void borderStyleOutsideItsValuesIsRefused() {
        auto c = HostedControl();
        // Style 2 is refused with error 5, and the border style stays 0.
        QCOMPARE(ErrorNumberOf([&] { c->SetBorderStyle(2); }), 5L);
        QCOMPARE(c->BorderStyle(), short(0));
    }
};

QTEST_MAIN(TestZXScreen)
#include "tst_ZXScreen.moc"
