// The ZXScreen control as a host sees it: created by its identifier through
// the library's factory, fed screens, drawn, clicked, saved and restored.

#include "ControlFactory.h"
#include "VariantMapPropertyBag.h"
#include "ZXScreen.h"
#include "ZXScreenTestSupport.h"

#include "OpusCatalogue.h"
#include "RecordingLog.h"
#include "ScreenErrors.h"

#include <QApplication>
#include <QLibrary>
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

namespace {

using Factory = QWidget* (*)(const char*, QWidget*);

Factory ResolveFactory() {
    static QLibrary library(QStringLiteral(PIXMOSA_LIBRARY_FILE));
    return reinterpret_cast<Factory>(library.resolve("CreateControl"));
}

// A control as a host gets it: by identifier, then sized.
std::unique_ptr<ZXScreen> HostedControl(int k = 1) {
    Factory create = ResolveFactory();
    if (!create) return nullptr;
    std::unique_ptr<ZXScreen> c(qobject_cast<ZXScreen*>(create("Pixmosa.ZXScreen", nullptr)));
    if (c) {
        c->resize(256 * k, 192 * k);
        c->show();
    }
    return c;
}

QWidget* Surface(ZXScreen& c) {
    return c.findChild<QWidget*>(QStringLiteral("picScr"));
}
QTimer* FlashTimer(ZXScreen& c) {
    return c.findChild<QTimer*>(QStringLiteral("tmrFlash"));
}

// A screen with one ink pixel at the top-left corner, bright red on black
// in the first cell and bright blue on black in the second.
QByteArray MarkedScreen() {
    std::string s = BlankScreen();
    s[0] = '\x80';
    s[1] = '\xFF';
    s[AttributeOffset(0, 0)] = 0x42;
    s[AttributeOffset(0, 1)] = 0x41;
    return ToBytes(s);
}

long ErrorNumberOf(const std::function<void()>& f, QString* description = nullptr) {
    try {
        f();
    } catch (const ZXScreenError& e) {
        if (description) *description = QString::fromStdString(e.Description());
        return e.Number();
    }
    return 0;
}

// The SCREEN$ of the demo disk that comes with the program, found by its
// name through the catalogue decoder.
QByteArray DemoDiskScreen() {
    QFile f(QStringLiteral(VARNEX_SOURCE_DIR "/samples/demo.opd"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray image = f.readAll();
    std::vector<varnex::OpusFileInfo> files;
    varnex::test::RecordingLog log;
    varnex::GetDiskFiles(
        std::string_view(image.constData(), static_cast<std::size_t>(image.size())), files, log);
    for (const auto& file : files)
        if (file.EntryKind == 1 && file.Entry.Name.rfind("screen", 0) == 0)
            return ToBytes(file.Data);
    return {};
}

// Runs the FLASH timer fast until a draw of `type` has happened, then stops it.
bool DrawPhase(ZXScreen& c, int type) {
    QSignalSpy drawn(&c, &ZXScreen::PictureChanged);
    FlashTimer(c)->setInterval(1);
    c.SetFlashEnabled(true);
    const bool ok = QTest::qWaitFor([&] {
        for (const auto& args : drawn)
            if (args.at(0).toInt() == type) return true;
        return false;
    });
    c.SetFlashEnabled(false);
    FlashTimer(c)->setInterval(ZXScreen::kFlashIntervalMs);
    return ok && c.ScreenType() == type;
}

} // namespace

class TestZXScreen : public QObject {
    Q_OBJECT

private slots:
    void factoryKnowsOnlyItsIdentifier() {
        Factory create = ResolveFactory();
        QVERIFY2(create, "CreateControl is not exported");
        for (const char* id : {"Pixmosa.ZXScreen", "pixmosa.zxscreen"}) {
            std::unique_ptr<QWidget> w(create(id, nullptr));
            QVERIFY(qobject_cast<ZXScreen*>(w.get()));
        }
        QCOMPARE(create("Pixmosa.Other", nullptr), nullptr);
        QCOMPARE(create("VorEditableGrid_v104.ctlVorEditableGrid", nullptr), nullptr);
        QCOMPARE(create(nullptr, nullptr), nullptr);
    }

    void newControlAtRunTimeIsBlankAndBlack() {
        auto c = HostedControl();
        QVERIFY(c);
        QCOMPARE(c->SCRBytes(), ToBytes(BlankScreen()));
        QVERIFY(c->FlashEnabled());
        QVERIFY(c->ShowAttributes());
        QCOMPARE(c->BorderStyle(), short(0));
        QVERIFY(FlashTimer(*c)->isActive());
        QCOMPARE(FlashTimer(*c)->interval(), 500); // ink 0.5 s, paper 0.5 s
        const QImage shot = c->grab().toImage();
        QCOMPARE(shot.size(), QSize(256, 192));
        QCOMPARE(FirstDifference(shot, ToBytes(BlankScreen()), Shown::Normal, 1), QString());
    }

    // The host's road: the screen set by property name, the picture grabbed
    // at each zoom in colour, in the FLASH phase and as bitmap only.
    void grabbedPicturesMatchTheDecoder_data() {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<int>("k");
        const QByteArray keyboard = CorpusKeyboard();
        const QByteArray demo = DemoDiskScreen();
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
        QVERIFY(c->setProperty("SCRBytes", screen));
        c->SetFlashEnabled(false);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        c->SetShowAttributes(true); // draws the normal phase of the new screen
        QCOMPARE(c->ScreenType(), st_1_NormalAttributes);
        QCOMPARE(FirstDifference(c->grab().toImage(), screen, Shown::Normal, k), QString());
        QCOMPARE(FirstDifference(c->Picture(), screen, Shown::Normal, k), QString());

        QVERIFY(DrawPhase(*c, st_2_FlashAttributes));
        QCOMPARE(FirstDifference(c->grab().toImage(), screen, Shown::Flash, k), QString());

        c->SetShowAttributes(false);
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
        QCOMPARE(ErrorNumberOf([&] { c->SetSCRBytes(QByteArray(6000, '\0')); }, &description),
                 ScreenError::WrongLength);
        QCOMPARE(description, QString::fromStdString(WrongLengthText(6000)));
        // Through the property system, as hosts binding by name call it.
        QCOMPARE(ErrorNumberOf([&] { c->setProperty("SCRBytes", QByteArray(6913, '\0')); }),
                 ScreenError::WrongLength);
        QCOMPARE(c->SCRBytes(), MarkedScreen());
        QCOMPARE(c->Picture(), before);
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
        connect(c.get(), &ZXScreen::Resize, c.get(),
                [&] { drawnWhenResized = c->Picture().size(); });
        c->resize(512, 384);
        QCOMPARE(drawnWhenResized, QSize(512, 384));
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
        QCOMPARE(ErrorNumberOf([&] { c->SetSCRFile(shortFile); }, &description),
                 ScreenError::Failed);
        QCOMPARE(description, QStringLiteral("Invalid file length: 100 bytes."));
        QCOMPARE(ErrorNumberOf([&] { c->SetSCRFile(dir.filePath(QStringLiteral("none.scr"))); },
                               &description),
                 53L);
        QCOMPARE(description, QStringLiteral("File not found"));
        QCOMPARE(c->SCRFile(), good);
        QCOMPARE(c->SCRBytes(), MarkedScreen());

        c->SetSCRBytes(ToBytes(DefaultScreen()));
        QCOMPARE(c->SCRFile(), QString());
        QCOMPARE(c->SCRBytes(), ToBytes(DefaultScreen()));

        c->SetSCRFile(good);
        c->SetSCRFile(QString());
        QVERIFY(c->SCRBytes().isEmpty());
        QCOMPARE(fileChanged.count(), 3);
    }

    void mouseReportsSpectrumCoordinates_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<float>("sgX");
        QTest::addColumn<float>("sgY");
        QTest::newRow("1x top-left") << 1 << QPoint(0, 0) << 0.f << 192.f;
        QTest::newRow("1x bottom-right") << 1 << QPoint(255, 191) << 255.f << 1.f;
        QTest::newRow("3x top-left") << 3 << QPoint(0, 0) << 0.f << 192.f;
        QTest::newRow("3x bottom-right") << 3 << QPoint(767, 575) << 255.f << 0.f;
        QTest::newRow("3x middle") << 3 << QPoint(385, 290) << 128.f << 95.f;
    }

    void mouseReportsSpectrumCoordinates() {
        QFETCH(int, k);
        QFETCH(QPoint, pos);
        QFETCH(float, sgX);
        QFETCH(float, sgY);
        auto c = HostedControl(k);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        QSignalSpy up(c.get(), &ZXScreen::MouseUp);
        QSignalSpy move(c.get(), &ZXScreen::MouseMove);
        // Sent directly: QTest takes a position of (0, 0) for "the centre".
        QWidget* surface = Surface(*c);
        const QPointF global = surface->mapToGlobal(QPointF(pos));
        QMouseEvent moved(QEvent::MouseMove, QPointF(pos), global, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(surface, &moved);
        QVERIFY(!move.isEmpty());
        QCOMPARE(move.last().at(0).toInt(), 1); // left button held
        QCOMPARE(move.last().at(2).toFloat(), sgX);
        QCOMPARE(move.last().at(3).toFloat(), sgY);
        QMouseEvent released(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::RightButton,
                             Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(surface, &released);
        QCOMPARE(up.count(), 1);
        QCOMPARE(up.at(0).at(0).toInt(), 2); // right button
        QCOMPARE(up.at(0).at(1).toInt(), 1); // Shift
        QCOMPARE(up.at(0).at(2).toFloat(), sgX);
        QCOMPARE(up.at(0).at(3).toFloat(), sgY);
    }

    void pointReadsTheShownColour_data() {
        QTest::addColumn<int>("k");
        QTest::addRow("1x") << 1;
        QTest::addRow("3x") << 3;
    }

    void pointReadsTheShownColour() {
        QFETCH(int, k);
        auto c = HostedControl(k);
        c->SetSCRBytes(MarkedScreen());
        c->SetShowAttributes(true);
        QCOMPARE(c->Point(0, 192), 0x0000FF); // bright red ink, red in the low byte
        QCOMPARE(c->Point(1, 192), 0);        // black paper
        QCOMPARE(c->Point(8, 192), 0xFF0000); // bright blue, blue in bits 16-23
        QCOMPARE(c->Point(0, 0), -1);         // just below the surface
        QCOMPARE(c->Point(256, 100), -1);     // just right of it
        QCOMPARE(c->Point(-1, 100), -1);
        QCOMPARE(c->Point(1e30f, 192), -1); // far right, not wrapped round to column 0
        QCOMPARE(c->Point(std::numeric_limits<float>::quiet_NaN(), 192), -1);
        QCOMPARE(c->Point(255, 1), 0);
    }

    // While only the bitmap is shown, ticks neither draw nor move the phase;
    // attributes back on draw the phase that was due.
    void flashTicksWithAttributesOff() {
        auto c = HostedControl();
        c->SetSCRBytes(ToBytes(DefaultScreen()));
        c->SetShowAttributes(true);
        QVERIFY(DrawPhase(*c, st_1_NormalAttributes)); // the next colour draw is the FLASH phase
        c->SetShowAttributes(false);
        QSignalSpy drawn(c.get(), &ZXScreen::PictureChanged);
        FlashTimer(*c)->setInterval(1);
        c->SetFlashEnabled(true);
        QTest::qWait(60);
        QCOMPARE(drawn.count(), 0);
        QVERIFY(FlashTimer(*c)->isActive());
        c->SetFlashEnabled(false);
        c->SetShowAttributes(true);
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(drawn.at(0).at(0).toInt(), int(st_2_FlashAttributes));

        // Restored with attributes off, nothing drawn yet: the ticks show the
        // bitmap and leave the FLASH phase of a restored control due.
        ZXScreen restored;
        restored.ReadProperties(VariantMapPropertyBag({{QStringLiteral("ShowAttributes"), false}}));
        FlashTimer(restored)->setInterval(1);
        // A loaded machine may be slow to deliver the first tick.
        QTRY_COMPARE(restored.ScreenType(), st_0_NoAttributes);
        restored.SetFlashEnabled(false);
        restored.SetShowAttributes(true);
        QCOMPARE(restored.ScreenType(), st_2_FlashAttributes);
    }

    void flashDisabledKeepsThePhaseShown() {
        auto c = HostedControl();
        c->SetSCRBytes(ToBytes(DefaultScreen()));
        QVERIFY(DrawPhase(*c, st_2_FlashAttributes));
        const QImage shown = c->Picture();
        QSignalSpy drawn(c.get(), &ZXScreen::PictureChanged);
        QTest::qWait(30);
        QCOMPARE(drawn.count(), 0);
        QCOMPARE(c->Picture(), shown);
        QCOMPARE(FirstDifference(shown, ToBytes(DefaultScreen()), Shown::Flash, 1), QString());
    }

    // A host that switches FLASH off from its PictureChanged handler (or
    // clears the screen there) is obeyed, although a tick is drawing.
    void flashSwitchedOffDuringATickStaysOff() {
        for (bool clear : {false, true}) {
            auto c = HostedControl();
            c->SetSCRBytes(ToBytes(DefaultScreen()));
            FlashTimer(*c)->setInterval(1);
            int ticks = 0;
            connect(c.get(), &ZXScreen::PictureChanged, c.get(), [&] {
                ++ticks;
                if (clear)
                    c->SetSCRBytes(QByteArray());
                else
                    c->SetFlashEnabled(false);
            });
            QTRY_COMPARE(ticks, 1);
            QTest::qWait(30);
            QCOMPARE(ticks, 1);
            QVERIFY(!FlashTimer(*c)->isActive());
        }
    }

    // Loading never draws, so the FLASH timer must keep its beat however
    // often a host replaces the screen, or the picture would never change.
    void screensLoadedFasterThanTheTimerStillShow() {
        auto c = HostedControl();
        FlashTimer(*c)->setInterval(100);
        c->SetFlashEnabled(true);
        QSignalSpy drawn(c.get(), &ZXScreen::PictureChanged);
        for (int i = 0; i < 12 && drawn.isEmpty(); ++i) {
            c->SetSCRBytes(i % 2 ? MarkedScreen() : ToBytes(DefaultScreen()));
            c->SetFlashEnabled(true);
            QTest::qWait(30);
        }
        QVERIFY(!drawn.isEmpty());
    }

    void paletteEditsRecolourWithoutReloading() {
        auto c = HostedControl();
        c->SetSCRBytes(MarkedScreen());
        c->SetFlashEnabled(false);
        c->SetShowAttributes(true);
        uchar r = 1, g = 1, b = 1;
        QVERIFY(c->GetColorPaletteColor(15, r, g, b));
        QCOMPARE(int(r & g & b), 255);
        QVERIFY(!c->GetColorPaletteColor(16, r, g, b));
        QVERIFY(!c->SetColorPaletteColor(16, 1, 2, 3));
        QVERIFY(!c->SetColorPaletteColor(-1, 1, 2, 3));
        QVERIFY(!c->SetMonoPaletteColor(2, 1, 2, 3));
        QVERIFY(!c->GetMonoPaletteColor(2, r, g, b));

        QSignalSpy drawn(c.get(), &ZXScreen::PictureChanged);
        QVERIFY(c->SetColorPaletteColor(zx_9_BrightBlue, 0x10, 0x20, 0x30));
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(c->Point(8, 192), 0x302010);
        QCOMPARE(c->Point(0, 192), 0x0000FF);

        c->ResetColorPalette();
        QCOMPARE(c->Point(8, 192), 0x302010); // kept until the next draw
        QVERIFY(c->GetColorPaletteColor(9, r, g, b));
        QCOMPARE(int(b), 255);
        c->resize(512, 384);
        QCOMPARE(c->Point(8, 192), 0xFF0000);

        QVERIFY(c->SetMonoPaletteColor(zx_1_SetBit, 0, 0xFF, 0));
        c->SetShowAttributes(false);
        QCOMPARE(c->Point(0, 192), 0x00FF00);
        c->ResetMonoPalette();
        QVERIFY(c->GetMonoPaletteColor(1, r, g, b));
        QCOMPARE(int(r & g & b), 255);
    }

    void persistenceDefaultsAndRoundTrip() {
        auto fresh = HostedControl();
        VariantMapPropertyBag bag;
        fresh->WriteProperties(bag);
        QVERIFY2(bag.Values().isEmpty(), "defaults need not be stored");

        fresh->SetBorderStyle(1);
        fresh->SetFlashEnabled(false);
        fresh->SetShowAttributes(false);
        fresh->SetToolTipText(QStringLiteral("SCREEN$"));
        fresh->WriteProperties(bag);
        QCOMPARE(bag.Values().size(), 4);

        ZXScreen restored;
        restored.ReadProperties(bag);
        QCOMPARE(restored.BorderStyle(), short(1));
        QVERIFY(!restored.FlashEnabled());
        QVERIFY(!restored.ShowAttributes());
        QCOMPARE(restored.ToolTipText(), QStringLiteral("SCREEN$"));

        ZXScreen plain;
        plain.show();
        plain.ReadProperties(VariantMapPropertyBag());
        QCOMPARE(plain.BorderStyle(), short(0));
        QVERIFY(plain.FlashEnabled());
        QVERIFY(plain.ShowAttributes());
        QCOMPARE(plain.ToolTipText(), QString());
        QCOMPARE(plain.SCRBytes(), ToBytes(BlankScreen()));
        QVERIFY(plain.Picture().isNull());
        QVERIFY(FlashTimer(plain)->isActive());
        // A restored control draws the FLASH phase first.
        QSignalSpy drawn(&plain, &ZXScreen::PictureChanged);
        plain.resize(300, 200);
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(drawn.at(0).at(0).toInt(), int(st_2_FlashAttributes));
    }

    void designerShowsTheBuiltInScreen() {
        QImage saved(10, 10, QImage::Format_RGB32);
        saved.fill(Qt::green);
        ZXScreen restored;
        restored.SetUserMode(false);
        restored.ReadProperties(VariantMapPropertyBag({{QStringLiteral("Picture"), saved}}));
        QCOMPARE(restored.SCRBytes(), ToBytes(DefaultScreen()));
        QCOMPARE(restored.Picture(), saved);

        ZXScreen placed;
        placed.SetUserMode(false);
        placed.InitProperties();
        QCOMPARE(placed.SCRBytes(), ToBytes(DefaultScreen()));
        placed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed));
        QCOMPARE(FirstDifference(placed.Picture(), ToBytes(DefaultScreen()), Shown::Normal, 1),
                 QString());
    }

    // Qt Designer saves into a form every designable property it can set. The
    // screen is for the host to give at run time (a form keeps only the
    // picture, through the control's own persistence), so neither of its
    // two sources is designable; the look of the control is.
    void aFormKeepsNoScreenSource() {
        const QMetaObject* mo = &ZXScreen::staticMetaObject;
        const auto designable = [&](const char* name) {
            return mo->property(mo->indexOfProperty(name)).isDesignable();
        };
        QVERIFY(!designable("SCRFile"));
        QVERIFY(!designable("SCRBytes"));
        QVERIFY(designable("ShowAttributes"));
        QVERIFY(designable("BorderStyle"));
    }

    // Every member of the id table is there under its name and kind, so a
    // host that maps an id to a name can reach it.
    void membersBindByName() {
        const QMetaObject* mo = &ZXScreen::staticMetaObject;
        for (const MemberInfo& m : kZXScreenMembers) {
            const QByteArray name(m.name.data(), static_cast<qsizetype>(m.name.size()));
            if (m.kind == MemberKind::Property) {
                QVERIFY2(mo->indexOfProperty(name) >= 0, name);
                continue;
            }
            bool found = false;
            for (int i = 0; i < mo->methodCount(); ++i) {
                const QMetaMethod mm = mo->method(i);
                if (mm.name() != name) continue;
                found = mm.methodType() ==
                        (m.kind == MemberKind::Event ? QMetaMethod::Signal : QMetaMethod::Method);
            }
            QVERIFY2(found, name);
        }
        QVERIFY(!mo->property(mo->indexOfProperty("Picture")).isWritable());

        auto c = HostedControl();
        bool ok = false;
        uchar r = 0, g = 0, b = 0;
        QVERIFY(QMetaObject::invokeMethod(c.get(), "GetColorPaletteColor", Q_RETURN_ARG(bool, ok),
                                          Q_ARG(int, 10), Q_ARG(uchar&, r), Q_ARG(uchar&, g),
                                          Q_ARG(uchar&, b)));
        QVERIFY(ok);
        QCOMPARE(int(r), 255);
        QCOMPARE(int(g), 0);
        QCOMPARE(int(b), 0);
    }

    // The single-line border shows on all four sides; the surface keeps the
    // control's full size inside it and is cut off at the right and bottom.
    void singleLineBorderFramesThePicture() {
        auto c = HostedControl();
        QVERIFY(QTest::qWaitForWindowExposed(c.get()));
        std::string white = BlankScreen();
        std::fill(white.begin() + kBitmapBytes, white.end(), '\x38');
        c->SetSCRBytes(ToBytes(white));
        c->SetFlashEnabled(false);
        c->SetBorderStyle(1);
        c->SetShowAttributes(true);
        const QRgb line = c->palette().color(QPalette::WindowText).rgb();
        const QRgb paper = qRgb(192, 192, 192);
        QVERIFY(line != paper);
        QImage shot = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QPoint& p : {QPoint(0, 100), QPoint(255, 100), QPoint(100, 0), QPoint(100, 191)})
            QCOMPARE(shot.pixel(p), line);
        for (const QPoint& p : {QPoint(1, 100), QPoint(254, 100), QPoint(100, 1), QPoint(100, 190)})
            QCOMPARE(shot.pixel(p), paper);
        QCOMPARE(Surface(*c)->size(), QSize(256, 192));
        QCOMPARE(c->Point(0, 192), 0xC0C0C0);

        c->SetBorderStyle(0);
        c->SetShowAttributes(true);
        shot = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QPoint& p : {QPoint(0, 0), QPoint(255, 191)})
            QCOMPARE(shot.pixel(p), paper);
    }

    void borderStyleOutsideItsValuesIsRefused() {
        auto c = HostedControl();
        QCOMPARE(ErrorNumberOf([&] { c->SetBorderStyle(2); }), 5L);
        QCOMPARE(c->BorderStyle(), short(0));
    }
};

QTEST_MAIN(TestZXScreen)
#include "tst_ZXScreen.moc"
