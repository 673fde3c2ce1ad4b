// The ZXScreen control's FLASH timer: which phase it draws, and when, as
// attributes, FLASH and screens are switched under it.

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

class TestZXScreenFlash : public QObject {
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(TestZXScreenFlash)
#include "tst_ZXScreenFlash.moc"
