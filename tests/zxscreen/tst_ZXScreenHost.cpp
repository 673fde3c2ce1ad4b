// What a host does with the ZXScreen control besides showing screens: clicks
// it, reads its points, saves and restores its properties, shows it at design
// time and binds its members by name.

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

class TestZXScreenHost : public QObject {
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(TestZXScreenHost)
#include "tst_ZXScreenHost.moc"
