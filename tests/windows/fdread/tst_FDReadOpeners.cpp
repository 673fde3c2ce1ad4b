// The disk read window's place in the program's openers: the start-up probe
// and the reader over the chosen backend, and the warning when there is none.

#include "CoreFakes.h"
#include "FDReadOpeners.h"
#include "FloppyBackend.h"
#include "OpusImageWriter.h"
#include "ProgramOpeners.h"
#include "WindowTestContext.h"
#include "frmFDRead.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace varnex;
using namespace varnex::test;

class tst_FDReadOpeners : public QObject {
    Q_OBJECT
private slots:
    void probeAndReaderOverTheChosenBackend();
    void driverWarningSaysWhy();
};

void tst_FDReadOpeners::probeAndReaderOverTheChosenBackend() {
    WindowTestContext t;
    const ByteString image = OpusImageWriter("Probe").Build();
    const std::string sPath = t.PathInFolder("probe.opd");
    WriteFile(sPath, image);
    // The backend is chosen from the environment here.
    FakeEnvironment env;
    env.vars = {{"VARNEX_FLOPPY_IMAGE", sPath}, {"VARNEX_FLOPPY_FAULTS", "version=0x0100BEEF"}};
    const ViewerOpeners openers = ProgramOpeners(FloppyChoice(ParseStartOptions({"varnex"}), env));
    QVERIFY(openers.probeDriver);
    QVERIFY(openers.readPhysical);
    QVERIFY(openers.driverMissingMessage);
    std::uint32_t lVersion = 0;
    QVERIFY(openers.probeDriver(t.ctx, lVersion));
    QCOMPARE(lVersion, std::uint32_t{0x0100BEEF});
    QCOMPARE(t.log.Texts().back(), "Reading disks from a simulated drive over " + sPath +
                                       " with faults \"version=0x0100BEEF\"");

    bool bDriven = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frmFDRead*>(QApplication::activeModalWidget());
        QVERIFY(window);
        window->findChild<QPushButton*>("cmdRead")->click();
        bDriven = true;
        window->findChild<QPushButton*>("cmdClose")->click();
    });
    QWidget owner;
    QVERIFY(!openers.readPhysical(t.ctx, &owner).bCanceled);
    QVERIFY(bDriven);
    QCOMPARE(t.ctx.DiskImage, image);
}

void tst_FDReadOpeners::driverWarningSaysWhy() {
    // A simulated drive that cannot be made says why, and cannot be hidden.
    bool bOptional = true;
    const QString sBad = QString::fromStdString(
        DriverWarningText({"/disks/none.opd", ""}, false,
                          "Simulated floppy drive over \"/disks/none.opd\": File not found: "
                          "/disks/none.opd",
                          bOptional));
    QVERIFY(!bOptional);
    QVERIFY(sBad.startsWith("Simulated floppy drive over \"/disks/none.opd\": File not found"));
    QVERIFY(!sBad.contains("driver"));

    // The platform's driver: the two sentences apart, and the user may hide it.
    const QString sMissing = QString::fromStdString(DriverWarningText({}, false, "", bOptional));
    QVERIFY(bOptional);
    QVERIFY2(sMissing.contains("physical disks. Without the driver"), qPrintable(sMissing));
    QVERIFY(!sMissing.contains(".Without"));
}

QTEST_MAIN(tst_FDReadOpeners)
#include "tst_FDReadOpeners.moc"
