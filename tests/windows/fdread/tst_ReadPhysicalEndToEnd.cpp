// The main window's Read command through the real disk read window over a
// simulated drive: a good disk is listed, a cancelled read keeps the old
// disk, and a disk whose catalogue cannot be decoded is said to be so.

#include "FDReadOpeners.h"
#include "FloppyFaults.h"
#include "OpusImageWriter.h"
#include "SimulatedFloppyPort.h"
#include "WindowTestContext.h"
#include "frmDisk.h"
#include "frmFDRead.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace varnex;
using namespace varnex::test;

namespace {

ByteString TwoFileDisk() {
    OpusImageWriter writer("ReadMe");
    writer.AddFile(3, 32768, 0, "loader", ByteString(300, '\x11'));
    writer.AddFile(3, 16384, 0, "screen", ByteString(6912, '\x22'));
    return writer.Build();
}

struct Program {
    Program(const ByteString& sDisk, const std::string& sFaults)
        : port(sDisk, ParseFloppyFaults(sFaults), [](int) {}) {
        ViewerOpeners openers;
        openers.readPhysical = [this](AppContext& ctx, QWidget* owner) {
            return ReadPhysicalDisk(ctx, port, owner);
        };
        main = std::make_unique<frmDisk>(t.ctx, openers, ImageFileDialogs{});
        main->StartUp(true);
    }

    // Chooses Read Physical Opus Disk; in the read window clicks Read Disk,
    // then Close, as a user would.
    bool ReadFromMenu() {
        bool bSawWindow = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<frmFDRead*>(QApplication::activeModalWidget());
            if (!window) return;
            bSawWindow = window->parentWidget() == main.get();
            window->findChild<QPushButton*>("cmdRead")->click();
            window->findChild<QPushButton*>("cmdClose")->click();
        });
        main->findChild<QAction*>("mnuFileReadPhysicalOpusDisk")->trigger();
        return bSawWindow;
    }
    int Rows() const { return main->FileList()->model()->rowCount(); }

    WindowTestContext t;
    SimulatedFloppyPort port;
    std::unique_ptr<frmDisk> main;
};

} // namespace

class tst_ReadPhysicalEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void aGoodDiskIsListed();
    void aCancelledReadKeepsTheOldDisk();
    void anUndecodableCatalogueIsReported();
};

void tst_ReadPhysicalEndToEnd::aGoodDiskIsListed() {
    const ByteString disk = TwoFileDisk();
    Program p(disk, "nodisk=1");
    QVERIFY(p.ReadFromMenu());
    // one "insert a floppy" answered OK, then the read
    QCOMPARE(p.t.prompt.shown.size(), std::size_t{1});
    QCOMPARE(p.t.ctx.DiskImage, disk);
    QCOMPARE(p.t.ctx.DiskFiles.size(), std::size_t{3});
    QCOMPARE(p.Rows(), 2);
    QCOMPARE(p.main->Logic().DiskName(), p.t.ctx.DiskFiles[0].Entry.Name);
}

void tst_ReadPhysicalEndToEnd::aCancelledReadKeepsTheOldDisk() {
    Program p(TwoFileDisk(), "");
    OpusImageWriter old("Old");
    old.AddFile(3, 0, 0, "only", ByteString(10, 'x'));
    const ByteString oldDisk = old.Build();
    QVERIFY(p.t.LoadDisk(oldDisk));
    p.main->FillFileList();
    QCOMPARE(p.Rows(), 1);
    p.port.onRequest = [&](std::uint32_t lCode, std::span<const std::uint8_t> in) {
        if (lCode == FDRawCmd::IOCTL_FDCMD_READ_DATA && in[2] == 10)
            if (auto* window = qobject_cast<frmFDRead*>(QApplication::activeModalWidget()))
                QMetaObject::invokeMethod(window->findChild<QPushButton*>("cmdCancel"), "click",
                                          Qt::QueuedConnection);
    };
    QVERIFY(p.ReadFromMenu());
    QCOMPARE(p.t.ctx.DiskImage, oldDisk);
    QCOMPARE(p.Rows(), 1);
    QCOMPARE(p.t.prompt.shown.back().sText,
             std::string("Disk read canceled, keeping old image if any!"));
    QCOMPARE(p.t.prompt.shown.back().eStyle, MessageStyle::InformationOK);
}

void tst_ReadPhysicalEndToEnd::anUndecodableCatalogueIsReported() {
    // every catalogue entry reads as the end mark: no disk entry at all
    const ByteString blank(184320, '\xFF');
    Program p(blank, "");
    QVERIFY(p.ReadFromMenu());
    QCOMPARE(p.t.ctx.DiskImage, blank);
    QCOMPARE(p.t.prompt.shown.back().sText,
             std::string("There was an error while processing the disk's CATalogue.\r\n"
                         "Disk processing aborted."));
    QVERIFY(p.main->Logic().DiskName().empty());
}

QTEST_MAIN(tst_ReadPhysicalEndToEnd)
#include "tst_ReadPhysicalEndToEnd.moc"
