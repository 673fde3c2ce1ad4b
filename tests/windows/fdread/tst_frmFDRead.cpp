// The disk read window driven as a user would, offscreen, over a simulated
// drive: the drive box, the insert question, the reading state, the lines
// and filler bytes, Cancel and the close box in the middle of a read.

#include "FDReadOpeners.h"
#include "FloppyFakes.h"
#include "FloppyFaults.h"
#include "OpusImageWriter.h"
#include "SimulatedFloppyPort.h"
#include "ViewerOpeners.h"
#include "WindowTestContext.h"
#include "frmFDRead.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest>

#include <memory>

using namespace varnex;
using namespace varnex::test;

namespace {

// Builds a shown read window over a simulated drive that holds an image of lSides sides, while the
// context holds "old image" so a test can tell whether a read replaced it. Members are built in
// declaration order (t, image, port, window), and the constructor relies on it: port is built from
// image, and window uses t.ctx and port, so moving a field above what it uses would hand it an
// unbuilt object.
struct Rig {
    // Each side of the image is 4608 bytes, which is 18 sectors (shown as "0-17") of 256 bytes.
    // The default 40 sides therefore make 184320 bytes, and 80 sides make 368640.
    explicit Rig(const std::string& sFaults = "", int lSides = 40)
        : image(MarkedImage(lSides)), port(image, ParseFloppyFaults(sFaults), [](int) {}),
          window(t.ctx, port) {
        t.ctx.DiskImage = "old image";
        // Every raw command the window sends passes through here with its input bytes. A seek
        // records in[0] as the cylinder sought, status checks and reads are counted, and each read
        // is passed to onRead, which may be empty.
        port.onRequest = [this](std::uint32_t lCode, std::span<const std::uint8_t> in) {
            if (lCode == FDRawCmd::IOCTL_FDCMD_SEEK) seeks.push_back(in[0]);
            if (lCode == FDRawCmd::IOCTL_FDCMD_SENSE_DRIVE_STATUS) ++lStatusChecks;
            if (lCode == FDRawCmd::IOCTL_FDCMD_READ_DATA) {
                ++lReads;
                if (onRead) onRead(in[2], in[1]);
            }
        };
        // The window is shown so that isVisible on the buttons reflects their own state, since
        // children of a hidden window all report not visible.
        window.show();
    }
    // A missing child ends the whole run through qFatal instead of returning null, so a renamed
    // widget stops the tests at the lookup.
    template <typename T> T* Find(const char* sName) {
        T* w = window.findChild<T*>(QString::fromLatin1(sName));
        if (!w) qFatal("no %s", sName);
        return w;
    }
    // The sides' status lines, without the summary that ends a read.
    QStringList Lines() {
        QStringList lines;
        // Side lines begin with "head:track", such as "0:0 Read OK", while summaries begin "Read
        // finished" or "Read canceled", so the prefix tells them apart.
        for (const QString& sLine : AllLines())
            if (!sLine.startsWith("Read ")) lines << sLine;
        return lines;
    }
    QString Summary() {
        const QStringList lines = AllLines();
        // Returns an empty string when nothing has been written yet, or when the last line is a
        // side's, as it is while a read is under way.
        return lines.isEmpty() || !lines.last().startsWith("Read ") ? QString() : lines.last();
    }
    QStringList AllLines() {
        // SkipEmptyParts keeps a trailing newline from adding an empty last line, which would hide
        // the summary from Summary.
        return Find<QPlainTextEdit>("txtTkInfo")->toPlainText().split('\n', Qt::SkipEmptyParts);
    }
    // The tests check results right after this returns, so they rely on the click running the
    // whole read, onRead callbacks included, before it comes back.
    void Read(const QString& sDrive = QStringLiteral("A")) {
        Find<QLineEdit>("txtDrive")->setText(sDrive);
        Find<QPushButton>("cmdRead")->click();
    }

    WindowTestContext t;
    ByteString image;
    SimulatedFloppyPort port;
    frmFDRead window;
    // Holds the cylinders in the order they were sought, so at a read the last entry is where the
    // head was sent.
    std::vector<int> seeks;
    int lStatusChecks = 0;
    int lReads = 0;
    // Called as the drive starts reading (cylinder ID, head).
    std::function<void(int, int)> onRead;
};

// Works on a copy and overwrites lCount bytes from lAt with the filler; for side 12, lAt is 12 ×
// 4608 = 55296.
ByteString Filled(ByteString image, std::size_t lAt, std::size_t lCount, char byFiller) {
    image.replace(lAt, lCount, lCount, byFiller);
    return image;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows that the
// slot of the same name reads with QFETCH.
class tst_frmFDRead : public QObject {
    Q_OBJECT

private slots:
    void showsItsControlsIdle();
    void fillerByteChoice();
    void driveLetters_data();
    void driveLetters();
    void insertQuestionRetriesUntilTheDiskIsIn();
    void insertQuestionCancelChangesNothing();
    void readsAGoodDisk_data();
    void readsAGoodDisk();
    void readingStateWhileASideIsRead();
    void doubleStepReachesTheDrive_data();
    void doubleStepReachesTheDrive();
    void unreadableSideIsFilled_data();
    void unreadableSideIsFilled();
    void sectorBySectorFillsOnlyBadSectors();
    void cancelAfterTrack10KeepsTheOldImage();
    void closeBoxRefusedDuringARead();
    void escapeIsCancel();
    void pictureMidRead();
};

void tst_frmFDRead::showsItsControlsIdle() {
    Rig rig;
    QCOMPARE(rig.window.windowTitle(),
             QStringLiteral("Varnex v2.0.0 - Read Physical Opus Disk..."));
    QVERIFY(rig.window.isModal());
    const std::pair<const char*, const char*> labels[] = {
        {"lblDrive", "&Drive:"},
        {"lblTrack", "&Track:"},
        {"lblHead", "&Head:"},
        {"lblSector", "&Sector:"},
        {"lblTkInfo", "Head:Track - Read Status:"}};
    for (const auto& [sName, sCaption] : labels)
        QCOMPARE(rig.Find<QLabel>(sName)->text(), QString::fromLatin1(sCaption));
    QCOMPARE(rig.Find<QLabel>("lblDrive")->buddy(), rig.Find<QLineEdit>("txtDrive"));
    QCOMPARE(rig.Find<QLineEdit>("txtDrive")->text(), QStringLiteral("A"));
    // typing a letter replaces it
    QCOMPARE(rig.Find<QLineEdit>("txtDrive")->selectedText(), QStringLiteral("A"));
    QCOMPARE(rig.Find<QPushButton>("cmdRead")->text(), QStringLiteral("&Read Disk"));
    QVERIFY(rig.Find<QPushButton>("cmdRead")->isDefault());
    QCOMPARE(rig.Find<QPushButton>("cmdClose")->text(), QStringLiteral("&Close"));
    QCOMPARE(rig.Find<QPushButton>("cmdCancel")->text(), QStringLiteral("&Cancel"));
    QVERIFY(rig.Find<QPushButton>("cmdClose")->isVisible());
    // When idle, Close is shown and Cancel hidden; during a read the two swap, as
    // readingStateWhileASideIsRead checks.
    QVERIFY(!rig.Find<QPushButton>("cmdCancel")->isVisible());
    QCOMPARE(rig.Find<QGroupBox>("fmeProgress")->title(), QStringLiteral("Read Progress:"));
    for (const char* sBox : {"txtTrack", "txtHead", "txtSector"}) {
        QCOMPARE(rig.Find<QLineEdit>(sBox)->text(), QStringLiteral("0"));
        QVERIFY(rig.Find<QLineEdit>(sBox)->isReadOnly());
    }
    auto* info = rig.Find<QPlainTextEdit>("txtTkInfo");
    QVERIFY(info->isReadOnly());
    QVERIFY(info->toPlainText().isEmpty());
    QCOMPARE(info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(info->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    auto* options = rig.Find<QMenu>("mnuOptions");
    QCOMPARE(options->title(), QStringLiteral("&Options"));
    // These are the defaults: double stepping on, one side, whole-side reads, and 0xE5 as the
    // filler.
    const std::tuple<const char*, const char*, bool> items[] = {
        {"mnuOptionsDoubleStep", "Double Step", true},
        {"mnuOptionsDoubleSidedFloppy", "Double Sided Floppy", false},
        {"mnuOptionsSectorBySectorRead", "Sector-By-Sector Read", false},
        {"mnuOptionsFillerByteForErrorSectorsZero", "0x00", false},
        {"mnuOptionsFillerByteForErrorSectorsE5", "0xE5", true}};
    for (const auto& [sName, sCaption, bChecked] : items) {
        auto* action = rig.Find<QAction>(sName);
        QCOMPARE(action->text(), QString::fromLatin1(sCaption));
        QVERIFY(action->isCheckable());
        QCOMPARE(action->isChecked(), bChecked);
    }
    QCOMPARE(rig.Find<QMenu>("mnuOptionsFillerByteForErrorSectors")->title(),
             QStringLiteral("Filler Byte For Error Sectors"));
    // No read has run yet, so nothing has been cancelled.
    QVERIFY(!rig.window.Canceled());
}

void tst_frmFDRead::fillerByteChoice() {
    Rig rig;
    auto* zero = rig.Find<QAction>("mnuOptionsFillerByteForErrorSectorsZero");
    auto* e5 = rig.Find<QAction>("mnuOptionsFillerByteForErrorSectorsE5");
    e5->trigger();
    QVERIFY(e5->isChecked());
    QVERIFY(!zero->isChecked());
    QCOMPARE(rig.window.FillerByte(), std::uint8_t{0xE5});
    zero->trigger();
    QVERIFY(zero->isChecked());
    QVERIFY(!e5->isChecked());
    QCOMPARE(rig.window.FillerByte(), std::uint8_t{0x00});
    // The two filler items behave as a pair where one is always checked, so triggering the checked
    // item again leaves it checked instead of clearing it.
    zero->trigger();
    QVERIFY(zero->isChecked());
    QCOMPARE(rig.window.FillerByte(), std::uint8_t{0x00});
    e5->trigger();
    QCOMPARE(rig.window.FillerByte(), std::uint8_t{0xE5});

    // Double Step is a plain toggle, unlike the filler pair.
    auto* doubleStep = rig.Find<QAction>("mnuOptionsDoubleStep");
    doubleStep->trigger();
    QVERIFY(!doubleStep->isChecked());
    doubleStep->trigger();
    QVERIFY(doubleStep->isChecked());
}

void tst_frmFDRead::driveLetters_data() {
    QTest::addColumn<QString>("sText");
    QTest::addColumn<bool>("bAccepted");
    // the simulated disk is in drive B:
    QTest::newRow("b") << "b" << true;
    QTest::newRow("B trailing space") << "B " << true;
    // Trailing spaces are tolerated but leading ones are not, and only a single letter is taken.
    QTest::newRow("leading space") << " b" << false;
    QTest::newRow("two letters") << "ab" << false;
    QTest::newRow("digit") << "1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not a Latin letter") << QString::fromUtf8("\xC3\x9F") << false;
}

void tst_frmFDRead::driveLetters() {
    QFETCH(QString, sText);
    QFETCH(bool, bAccepted);
    // The fault string puts the disk in drive B, so an accepted letter reads the whole image with
    // no message.
    Rig rig("drive=B");
    rig.Read(sText);
    if (bAccepted) {
        QVERIFY(rig.t.prompt.shown.empty());
        QCOMPARE(rig.t.ctx.DiskImage, rig.image);
    } else {
        QCOMPARE(rig.t.prompt.shown.size(), std::size_t{1});
        QCOMPARE(rig.t.prompt.shown[0].sText,
                 std::string("The drive selected seems not to be valid."));
        QCOMPARE(rig.t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
        QCOMPARE(rig.t.prompt.shown[0].sTitle, std::string("Varnex v2.0.0"));
        // No drive status check happened, so the letter is refused before the drive is touched.
        QCOMPARE(rig.lStatusChecks, 0);
        QCOMPARE(rig.t.ctx.DiskImage, ByteString("old image"));
    }
}

void tst_frmFDRead::insertQuestionRetriesUntilTheDiskIsIn() {
    // The drive reports not ready twice, so with two OK answers the status is checked three times:
    // two failures, then the one that finds the disk.
    Rig rig("nodisk=2");
    rig.t.prompt.answers = {MessageButton::OK, MessageButton::OK};
    rig.Read();
    QCOMPARE(rig.t.prompt.shown.size(), std::size_t{2});
    for (const auto& shown : rig.t.prompt.shown) {
        QCOMPARE(shown.sText, std::string("Please insert a floppy in the drive and try again.\r\n"
                                          "(Not Ready (0x00000015))"));
        QCOMPARE(shown.eStyle, MessageStyle::InformationOKCancel);
        // Each question comes before the window turns busy.
        QVERIFY(!shown.bBusyAtTheTime);
    }
    QCOMPARE(rig.lStatusChecks, 3);
    QCOMPARE(rig.t.ctx.DiskImage, rig.image);
}

void tst_frmFDRead::insertQuestionCancelChangesNothing() {
    // Without a count the drive never becomes ready, so the second answer, Cancel, ends the
    // attempt.
    Rig rig("nodisk");
    rig.t.prompt.answers = {MessageButton::OK, MessageButton::Cancel};
    rig.Read();
    QCOMPARE(rig.t.prompt.shown.size(), std::size_t{2});
    QCOMPARE(rig.lReads, 0);
    QCOMPARE(rig.t.ctx.DiskImage, ByteString("old image"));
    QVERIFY(rig.t.busy.changes.empty());
    // Giving up at the insert question is not a cancelled read: Canceled stays false and Close
    // stays shown.
    QVERIFY(!rig.window.Canceled());
    QVERIFY(rig.Find<QPushButton>("cmdClose")->isVisible());
}

void tst_frmFDRead::readsAGoodDisk_data() {
    QTest::addColumn<bool>("bDoubleSided");
    QTest::addColumn<int>("lLines");
    QTest::newRow("single sided") << false << 40;
    QTest::newRow("double sided") << true << 80;
}

void tst_frmFDRead::readsAGoodDisk() {
    QFETCH(bool, bDoubleSided);
    QFETCH(int, lLines);
    // A double-sided read needs an 80-side image as well as the menu item; 80 sides × 4608 bytes =
    // 368640 bytes.
    Rig rig("", bDoubleSided ? 80 : 40);
    if (bDoubleSided) rig.Find<QAction>("mnuOptionsDoubleSidedFloppy")->trigger();
    rig.Read();
    QCOMPARE(rig.t.ctx.DiskImage.size(), std::size_t(lLines) * 4608);
    QCOMPARE(rig.t.ctx.DiskImage, rig.image);
    const QStringList lines = rig.Lines();
    QCOMPARE(lines.size(), lLines);
    QCOMPARE(lines.first(), QStringLiteral("0:0 Read OK"));
    QCOMPARE(lines.last(),
             bDoubleSided ? QStringLiteral("1:39 Read OK") : QStringLiteral("0:39 Read OK"));
    QCOMPARE(rig.Summary(),
             QString("Read finished: %1 of %1 sides read, none filled.").arg(lLines));
    QCOMPARE(rig.window.SidesFilled(), 0);
    // Busy is set once at the start of the read and cleared once at the end.
    QCOMPARE(rig.t.busy.changes, (std::vector<bool>{true, false}));
    QVERIFY(!rig.window.Canceled());
    QVERIFY(rig.Find<QPushButton>("cmdClose")->isVisible());
    QVERIFY(!rig.Find<QPushButton>("cmdCancel")->isVisible());
    QVERIFY(rig.Find<QPushButton>("cmdRead")->isEnabled());
    QVERIFY(rig.Find<QMenu>("mnuOptions")->menuAction()->isEnabled());
    QCOMPARE(rig.Find<QLineEdit>("txtTrack")->text(), QStringLiteral("39"));
    QVERIFY(rig.t.log.entries.empty());
}

void tst_frmFDRead::readingStateWhileASideIsRead() {
    Rig rig("", 80);
    rig.Find<QAction>("mnuOptionsDoubleSidedFloppy")->trigger();
    bool bSeen = false;
    rig.onRead = [&](int lTrack, int lHead) {
        if (lTrack != 5 || lHead != 1) return;
        bSeen = true;
        QVERIFY(rig.window.Reading());
        QVERIFY(!rig.Find<QPushButton>("cmdClose")->isVisible());
        QVERIFY(rig.Find<QPushButton>("cmdCancel")->isVisible());
        QVERIFY(rig.Find<QPushButton>("cmdCancel")->isEnabled());
        QVERIFY(!rig.Find<QPushButton>("cmdRead")->isEnabled());
        QVERIFY(!rig.Find<QMenu>("mnuOptions")->menuAction()->isEnabled());
        QVERIFY(rig.t.busy.bBusy);
        QCOMPARE(rig.Find<QLineEdit>("txtTrack")->text(), QStringLiteral("5"));
        QCOMPARE(rig.Find<QLineEdit>("txtHead")->text(), QStringLiteral("1"));
        // A whole-side read shows the sector range "0-17" instead of a single sector.
        QCOMPARE(rig.Find<QLineEdit>("txtSector")->text(), QStringLiteral("0-17"));
        // Sides go head 0 then head 1 on each track, so when side 1:5 starts, sides 0:0 to 0:5 are
        // done: 5 × 2 + 1 = 11 lines.
        QCOMPARE(rig.Lines().size(), 11);
        QCOMPARE(rig.Lines().last(), QStringLiteral("0:5 Read OK"));
    };
    rig.Read();
    QVERIFY(bSeen);
}

void tst_frmFDRead::doubleStepReachesTheDrive_data() {
    QTest::addColumn<bool>("bDoubleStep");
    QTest::addColumn<int>("lCylinderOfTrack7");
    // With double stepping on, track 7 is sought at cylinder 7 × 2 = 14.
    QTest::newRow("double step") << true << 14;
    QTest::newRow("single step") << false << 7;
}

void tst_frmFDRead::doubleStepReachesTheDrive() {
    QFETCH(bool, bDoubleStep);
    QFETCH(int, lCylinderOfTrack7);
    Rig rig("cylinders=40");
    if (!bDoubleStep) rig.Find<QAction>("mnuOptionsDoubleStep")->trigger();
    std::vector<int> soughtForTrack7;
    // onRead fires on each read attempt, retries included, so every attempt at track 7 adds the
    // cylinder of the latest seek.
    rig.onRead = [&](int lTrack, int) {
        if (lTrack == 7) soughtForTrack7.push_back(rig.seeks.back());
    };
    rig.Read();
    QVERIFY(!soughtForTrack7.empty());
    for (const int lCylinder : soughtForTrack7)
        QCOMPARE(lCylinder, lCylinderOfTrack7);
    // a 40-cylinder drive reads the disk only without double stepping
    QCOMPARE(rig.Lines().at(7), bDoubleStep ? QStringLiteral("0:7 Wrong Cylinder (0x00000463)")
                                            : QStringLiteral("0:7 Read OK"));
}

void tst_frmFDRead::unreadableSideIsFilled_data() {
    QTest::addColumn<bool>("bZero");
    QTest::newRow("0xE5") << false;
    QTest::newRow("0x00") << true;
}

void tst_frmFDRead::unreadableSideIsFilled() {
    QFETCH(bool, bZero);
    // Sides 0:12 and 0:39 fail as whole sides, one with a CRC error and one whose sectors are not
    // found, so each whole 4608-byte side is filled.
    Rig rig("crc=0:12; missing=0:39");
    if (bZero) rig.Find<QAction>("mnuOptionsFillerByteForErrorSectorsZero")->trigger();
    rig.Read();
    const char byFiller = bZero ? '\x00' : '\xE5';
    QCOMPARE(rig.t.ctx.DiskImage,
             Filled(Filled(rig.image, 12 * 4608, 4608, byFiller), 39 * 4608, 4608, byFiller));
    QCOMPARE(rig.Lines().at(12), QStringLiteral("0:12 CRC Error (0x00000017)"));
    QCOMPARE(rig.Lines().at(39), QStringLiteral("0:39 Sector Not Found (0x0000001B)"));
    QCOMPARE(rig.Lines().at(13), QStringLiteral("0:13 Read OK"));
    QCOMPARE(rig.Summary(), QString("Read finished: 40 of 40 sides read, 2 sides with unreadable "
                                    "sectors filled with %1.")
                                .arg(bZero ? "0x00" : "0xE5"));
    QCOMPARE(rig.window.SidesFilled(), 2);
    // The map handed on to the disk map: the filled sides missing, the rest read.
    const std::array<std::size_t, kSectorStatusCount> counts = CountByStatus(rig.window.ReadMap());
    // There are 40 sides × 18 sectors = 720 in all; the two filled sides give 2 × 18 = 36 missing,
    // leaving 684 good.
    QCOMPARE(counts[static_cast<std::size_t>(SectorStatus::Missing)], std::size_t{36});
    QCOMPARE(counts[static_cast<std::size_t>(SectorStatus::Good)], std::size_t{684});
    // A sector's index is side × 18 + sector, so on this single-sided disk sector 5 of side 12 is
    // 12 × 18 + 5 = 221.
    QCOMPARE(rig.window.ReadMap().Sectors[12 * 18 + 5].Status, SectorStatus::Missing);
}

void tst_frmFDRead::sectorBySectorFillsOnlyBadSectors() {
    // Only sectors 3 and 7 of head 0, track 12 fail.
    Rig rig("crc=0:12:3,0:12:7");
    rig.Find<QAction>("mnuOptionsSectorBySectorRead")->trigger();
    QStringList sectorsShown;
    rig.onRead = [&](int lTrack, int) {
        if (lTrack == 12) sectorsShown << rig.Find<QLineEdit>("txtSector")->text();
    };
    rig.Read();
    // Sector-by-sector reading names the bad sectors and fills only their 256 bytes; for example,
    // sector 3 starts at 55296 + 3 × 256 = 56064.
    QCOMPARE(rig.Lines().at(12),
             QStringLiteral("0:12 Sectors 3, 7 unreadable: CRC Error (0x00000017)"));
    QCOMPARE(rig.t.ctx.DiskImage, Filled(Filled(rig.image, 12 * 4608 + 3 * 256, 256, '\xE5'),
                                         12 * 4608 + 7 * 256, 256, '\xE5'));
    // three whole-side tries, then each sector (bad ones three times)
    QCOMPARE(sectorsShown.mid(0, 4), (QStringList{"0-17", "0-17", "0-17", "0"}));
    // Sector 3 is tried three times, while a good sector such as 4 is tried once.
    QCOMPARE(sectorsShown.count(QStringLiteral("3")), 3);
    QCOMPARE(sectorsShown.count(QStringLiteral("4")), 1);
}

void tst_frmFDRead::cancelAfterTrack10KeepsTheOldImage() {
    Rig rig;
    rig.onRead = [&](int lTrack, int) {
        // a click that waits in the queue like a user's, until the side is done
        if (lTrack == 10)
            QMetaObject::invokeMethod(rig.Find<QPushButton>("cmdCancel"), "click",
                                      Qt::QueuedConnection);
    };
    rig.Read();
    QVERIFY(rig.window.Canceled());
    QCOMPARE(rig.t.ctx.DiskImage, ByteString("old image"));
    // The queued click is handled after track 10's side, so there are 11 lines, for tracks 0 to
    // 10, and none for track 11.
    QCOMPARE(rig.Lines().size(), 11);
    QCOMPARE(rig.Lines().last(), QStringLiteral("0:10 Read OK"));
    // Cancel stays disabled after being used, and the next read enables it again.
    QVERIFY(!rig.Find<QPushButton>("cmdCancel")->isEnabled());
    QVERIFY(rig.Find<QPushButton>("cmdClose")->isVisible());
    QCOMPARE(rig.t.busy.changes, (std::vector<bool>{true, false}));

    QCOMPARE(rig.Summary(),
             QString("Read canceled after 11 of 40 sides; the image is left as it was."));

    // Read Disk works again: a whole read, with Cancel ready for it, and the
    // window then reports the disk read rather than the cancel.
    rig.onRead = [&](int lTrack, int) {
        if (lTrack == 0) QVERIFY(rig.Find<QPushButton>("cmdCancel")->isEnabled());
    };
    rig.Read();
    // There are 40 lines, not 51, so the status box starts empty for each read.
    QCOMPARE(rig.Lines().size(), 40);
    QCOMPARE(rig.t.ctx.DiskImage, rig.image);
    QVERIFY(!rig.window.Canceled());

    // A cancel after a finished read keeps that read's disk: not a cancel.
    rig.onRead = [&](int lTrack, int) {
        if (lTrack == 4)
            QMetaObject::invokeMethod(rig.Find<QPushButton>("cmdCancel"), "click",
                                      Qt::QueuedConnection);
    };
    rig.Read();
    QCOMPARE(rig.t.ctx.DiskImage, rig.image);
    QVERIFY(!rig.window.Canceled());
}

void tst_frmFDRead::closeBoxRefusedDuringARead() {
    Rig rig;
    bool bCloseBoxAccepted = true;
    rig.onRead = [&](int lTrack, int) {
        if (lTrack == 3) {
            // The spontaneous flag marks the event as coming from the system's close box, which
            // the window refuses during a read while it obeys close() called by code.
            QCloseEvent closeBox;
            QSpontaneKeyEvent::setSpontaneous(&closeBox);
            // sendEvent would take the flag off; the system's close box keeps it
            qApp->notify(&rig.window, &closeBox);
            bCloseBoxAccepted = closeBox.isAccepted();
        }
        // the owner or the program closing it is obeyed, and ends the read
        if (lTrack == 6) rig.window.close();
    };
    rig.Read();
    QVERIFY(!bCloseBoxAccepted);
    QVERIFY(!rig.window.isVisible());
    // The close at track 6 ends the read after that side: tracks 0 to 6 give 7 lines, Canceled is
    // set, and the old image stays.
    QCOMPARE(rig.Lines().size(), 7);
    QVERIFY(rig.window.Canceled());
    QCOMPARE(rig.t.ctx.DiskImage, ByteString("old image"));

    // idle, the close box closes
    Rig idle;
    QCloseEvent closeBox;
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    qApp->notify(&idle.window, &closeBox);
    QVERIFY(closeBox.isAccepted());
    QVERIFY(!idle.window.isVisible());
    // An idle close is not a cancel.
    QVERIFY(!idle.window.Canceled());
}

void tst_frmFDRead::escapeIsCancel() {
    Rig rig;
    // When idle, Escape leaves the window open.
    QTest::keyClick(&rig.window, Qt::Key_Escape);
    QVERIFY(rig.window.isVisible());
    rig.onRead = [&](int lTrack, int) {
        // keyClick delivers the key at once, during track 2's read, and the read stops after that
        // side: 3 lines, Canceled set, and the window still open.
        if (lTrack == 2) QTest::keyClick(&rig.window, Qt::Key_Escape);
    };
    rig.Read();
    QVERIFY(rig.window.Canceled());
    QCOMPARE(rig.Lines().size(), 3);
    QVERIFY(rig.window.isVisible());
}

void tst_frmFDRead::pictureMidRead() {
    // The read is double-sided and sector-by-sector with faulty sectors on 0:7 and 1:12, so by
    // side 1:15 the picture shows a busy window with error lines above.
    Rig rig("crc=0:7x3; crc=1:12:4,1:12:11; slow=1", 80);
    rig.Find<QAction>("mnuOptionsDoubleSidedFloppy")->trigger();
    rig.Find<QAction>("mnuOptionsSectorBySectorRead")->trigger();
    QImage picture;
    rig.onRead = [&](int lTrack, int lHead) {
        // The isNull check limits the grab to the first attempt at side 1 of track 15.
        if (lTrack == 15 && lHead == 1 && picture.isNull()) picture = rig.window.grab().toImage();
    };
    rig.Read();
    QVERIFY(!picture.isNull());
    // VARNEX_BINARY_DIR is joined to the file name as adjacent string literals, so it must be a
    // quoted path; the result of save is checked, so an unwritable folder fails the test.
    QVERIFY(picture.save(QStringLiteral(VARNEX_BINARY_DIR "/read-window.png")));
}

// QTEST_MAIN supplies main along with the application object, and the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmFDRead)
#include "tst_frmFDRead.moc"
