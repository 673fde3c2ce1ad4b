// Disk > Repair Boot Sector in the main window offscreen: an earlier
// Varnex disk opened from its file is said in the status bar, repaired as
// one change (the "*", Undo), saved with only its boot sector changed, and
// a disk that needs no repair is left as it is with a word.

#include "BootSector.h"
#include "DiskWindowHarness.h"
#include "EarlierVarnexDisk.h"

#include <QLabel>

using namespace varnex;
using namespace varnex::test;

namespace {

QString Status(const Harness& h) {
    return h.w->findChild<QLabel*>("lblStatus")->text();
}

} // namespace

class tst_frmDiskBootSector : public QObject {
    Q_OBJECT
private slots:
    void repairIsOneChangeSavedLikeAnyOther();
    void aSoundBootSectorIsLeftAlone();
};

void tst_frmDiskBootSector::repairIsOneChangeSavedLikeAnyOther() {
    Harness h;
    h.w->StartUp(false);
    const ByteString old = EarlierVarnexDisk(kDoubleSided80);
    const std::string sPath = h.WriteImage("old.opd", old);
    QVERIFY(h.OpenThroughDialog(sPath));
    QAction* repair = h.Action("mnuDiskRepairBootSector");
    QVERIFY(repair);
    QVERIFY(h.Menu("mnuDisk")->actions().contains(repair));
    QVERIFY(Status(h).contains("the boot sector will not tell the DOS its geometry (Disk > "
                               "Repair Boot Sector)"));

    repair->trigger();
    QVERIFY(h.Messages().empty());
    QVERIFY(!Status(h).contains("boot sector"));
    QVERIFY(h.w->windowTitle().endsWith("*"));
    QVERIFY(CheckBootSector(h.t.ctx.DiskImage, kDoubleSided80).Works());

    // Undone, the note is back; redone and saved, the file differs from the
    // old one in bytes 5 to 30 only.
    h.Action("mnuEditUndo")->trigger();
    QVERIFY(Status(h).contains("will not tell the DOS"));
    QCOMPARE(h.t.ctx.DiskImage, old);
    repair->trigger();
    h.Action("mnuFileSave")->trigger();
    const ByteString saved = ReadFile(sPath);
    QCOMPARE(saved.size(), old.size());
    QCOMPARE(saved.substr(0, 5), old.substr(0, 5));
    QVERIFY(BootDiskValue(saved) != 0);
    QCOMPARE(saved.substr(7, 24), BootGeometryRoutine());
    QVERIFY(saved.compare(31, std::string::npos, old, 31) == 0);
    QVERIFY(!h.w->windowTitle().endsWith("*"));
}

void tst_frmDiskBootSector::aSoundBootSectorIsLeftAlone() {
    Harness h;
    h.w->StartUp(false);
    const ByteString image = OpusImageWriter("New", kDoubleSided80).Build();
    QVERIFY(h.OpenThroughDialog(h.WriteImage("new.opd", image)));
    QVERIFY(!Status(h).contains("boot sector"));
    h.Action("mnuDiskRepairBootSector")->trigger();
    QVERIFY(h.Messages() == std::vector<std::string>{"The boot sector already tells the Opus's "
                                                     "DOS the disk's geometry: nothing to "
                                                     "repair."});
    QCOMPARE(h.t.ctx.DiskImage, image);
    QVERIFY(!h.w->windowTitle().endsWith("*"));
}

QTEST_MAIN(tst_frmDiskBootSector)
#include "tst_frmDiskBootSector.moc"
