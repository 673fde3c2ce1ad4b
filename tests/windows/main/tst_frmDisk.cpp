// The main window offscreen: its commands and messages, the list, opening
// files in viewers, failed opens, the physical read, drops and recent images.

#include "DiskWindowHarness.h"

#include "OpusDiskEditor.h"
#include "PathSeparator.h"
#include <QStatusBar>

#include "CatalogueModel.h"
#include "QtText.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>

using namespace varnex;
using namespace varnex::test;

// Each slot builds its own Harness, so no window, disk, scripted answer or recorded open carries
// over from one test to the next.
class tst_frmDisk : public QObject {
    Q_OBJECT
private slots:
    void startUpSetsCaptionAndPhysicalRead();
    void openListsTheDisk();
    void failedOpensSayWhyAndKeepTheDisk_data();
    void failedOpensSayWhyAndKeepTheDisk();
    void openingFollowsTheTypeTable_data();
    void openingFollowsTheTypeTable();
    void doubleClickOpensAndEnterIsEaten();
    void viewAsShortcutsWorkRightAfterAListing();
    void keyOfTheTwelfthFile();
    void catalogueModelsKeepTheirContract();
    void screenThatCannotShowIsNotCounted();
    void saveImage();
    void saveFailureIsToldAndLogged();
    void physicalRead();
    void dropOpensTheImageAfterTheDrop();
    void recentImages();
};

void tst_frmDisk::startUpSetsCaptionAndPhysicalRead() {
    // The same start-up checks run with the flag false and then true. The Ctrl+R count at the end
    // shows the shortcut reaches the physical read only when its action is enabled: 0 reads
    // without the flag, 1 with it.
    for (const bool bDriver : {false, true}) {
        Harness h;
        h.w->StartUp(bDriver);
        // Shortcuts are delivered to the active window only, so the window is activated and waited
        // for before Ctrl+R is pressed.
        QApplication::setActiveWindow(h.w.get());
        QVERIFY(QTest::qWaitForWindowActive(h.w.get()));
        QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0"));
        QCOMPARE(h.Action("mnuFileReadPhysicalOpusDisk")->isEnabled(), bDriver);
        QVERIFY(!h.Action("mnuFileSaveCurrentOpusImageAs")->isEnabled());
        QVERIFY(!h.Menu("mnuOpusFile")->isEnabled());
        QTest::keyClick(h.w.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(h.lReads, bDriver ? 1 : 0);
    }
}

void tst_frmDisk::openListsTheDisk() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    // MixedDisk lists six rows, but the catalogue holds seven entries (see DiskFiles below),
    // because the disk's own entry is not shown as a row.
    QCOMPARE(h.Rows(), 6);
    QCOMPARE(h.Cell(0, 0), QString("prog      "));
    QCOMPARE(h.Cell(3, 1), QString("SCREEN$"));
    QCOMPARE(h.Cell(5, 2), QString("#0008 - 8"));
    // Rows map to catalogue indices from 1, since index 0 is the disk's own entry: zero-based row
    // 4 is file 5.
    QCOMPARE(h.w->FileList()->model()->index(4, 0).data(CatalogueModel::FileIndexRole).toInt(), 5);
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Mixed     ]"));
    QVERIFY(h.Action("mnuFileSaveCurrentOpusImageAs")->isEnabled());
    // A good image opens without any message box at all.
    QVERIFY(h.t.prompt.shown.empty());
    QCOMPARE(h.t.ctx.DiskFiles.size(), std::size_t(7));
}

void tst_frmDisk::failedOpensSayWhyAndKeepTheDisk_data() {
    QTest::addColumn<QString>("sCase");
    QTest::addColumn<QStringList>("messages"); // "%1" stands for the path
    // This question is shown for both the 1000-byte file and the empty one. "odd" answers No and
    // "empty" answers Yes, so both branches after it are covered.
    const QString sQuestion = "This seems not to be a real OPUS Discovery disk image file.\r\n"
                              "Should the file be loaded anyway?";
    QTest::newRow("dialog cancelled") << "cancel" << QStringList{};
    QTest::newRow("odd size, answered No") << "odd" << QStringList{sQuestion, "File load ignored."};
    QTest::newRow("folder") << "folder" << QStringList{"[%1] is a folder, not a disk image file."};
    QTest::newRow("dropped folder")
        << "dropped folder" << QStringList{"[%1] is a folder, not a disk image file."};
    QTest::newRow("unreadable") << "unreadable"
                                << QStringList{"[%1] cannot be read: permission denied."};
    QTest::newRow("empty, answered Yes")
        << "empty" << QStringList{sQuestion, "[%1] is empty: it holds no Opus catalogue to list."};
    QTest::newRow("all 0xFF") << "ff"
                              << QStringList{
                                     "[%1] holds no Opus catalogue, so there is nothing to list."};
    QTest::newRow("catalogue ends at once")
        << "nocat" << QStringList{"[%1] holds no Opus catalogue, so there is nothing to list."};
    QTest::newRow("file gone") << "gone" << QStringList{"File [%1] not found."};
}

// A good disk is opened first. Then one failing open, chosen by sCase, is attempted. The test
// checks that the boxes shown match the expected list exactly, in order, and that the first disk
// is untouched: rows, title, status text, image bytes and a working Ctrl+B on its first file.
void tst_frmDisk::failedOpensSayWhyAndKeepTheDisk() {
    QFETCH(QString, sCase);
    QFETCH(QStringList, messages);
    Harness h;
    h.w->StartUp(false);
    QApplication::setActiveWindow(h.w.get());
    QVERIFY(QTest::qWaitForWindowActive(h.w.get()));
    QVERIFY(h.OpenThroughDialog(h.WriteImage("first.opd", MixedDisk("First"))));
    const ByteString before = h.t.ctx.DiskImage;
    const QString sStatus = h.w->findChild<QLabel*>("lblStatus")->text();
    QVERIFY(sStatus.startsWith("first.opd"));

    std::string sPath;
    // No is the default answer and serves the "odd" case. Cases that ask no question leave it
    // unused.
    h.t.prompt.answers = {MessageButton::No};
    if (sCase == "odd") sPath = h.WriteImage("odd.opd", ByteString(1000, '\0'));
    if (sCase == "folder" || sCase == "dropped folder") {
        sPath = h.t.PathInFolder("folder.opd");
        std::filesystem::create_directory(sPath);
    }
    if (sCase == "unreadable") {
        sPath = h.WriteImage("locked.opd", MixedDisk("Locked"));
        // bFailRead makes the store refuse to read a file that exists, which gives the
        // permission-denied message. It is reset after the attempt so that later reads in this
        // test work.
        h.store.bFailRead = true;
    }
    if (sCase == "empty") {
        sPath = h.WriteImage("empty.opd", "");
        h.t.prompt.answers = {MessageButton::Yes};
    }
    // 184320 bytes is 40 cylinders × 18 sectors × 256 bytes, the size the status line describes
    // elsewhere. This image therefore has a plausible size, but every byte is 0xFF and there is no
    // catalogue to list.
    if (sCase == "ff") sPath = h.WriteImage("ff.opd", ByteString(184320, '\xFF'));
    if (sCase == "nocat") {
        ByteString image = MixedDisk("Other");
        image[256 + 4] = '\xFF'; // the first entry already carries the end mark
        image[256 + 5] = '\xFF';
        sPath = h.WriteImage("nocat.opd", image);
    }
    // Nothing is written at this path, so the open finds no file.
    if (sCase == "gone") sPath = h.t.PathInFolder("gone.opd");
    // Boxes from the first open are cleared, so only this attempt's messages are compared.
    h.t.prompt.shown.clear();
    if (sCase == "dropped folder") {
        // The drop returns before the open runs. The first check proves that nothing was asked
        // during the drop. QTRY_VERIFY then spins the event loop until the deferred open shows its
        // message.
        h.Drop(sPath);
        QVERIFY(h.t.prompt.shown.empty()); // nothing asked while the drag is on
        QTRY_VERIFY(!h.t.prompt.shown.empty());
    } else {
        QVERIFY(!h.OpenThroughDialog(sPath));
    }
    h.store.bFailRead = false;

    QStringList expected;
    // Each "%1" becomes the full path that was tried, for example "[<test folder>/folder.opd] is a
    // folder, not a disk image file."
    for (const QString& m : messages)
        expected << QString(m).replace("%1", QString::fromStdString(sPath));
    QStringList shown;
    for (const auto& s : h.Messages())
        shown << QString::fromStdString(s);
    QCOMPARE(shown, expected);

    // The disk shown before is still the disk, whole and usable.
    QCOMPARE(h.Rows(), 6);
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [First     ]"));
    QCOMPARE(h.w->findChild<QLabel*>("lblStatus")->text(), sStatus);
    QVERIFY(h.t.ctx.DiskImage == before); // nothing half-replaced behind the list
    QVERIFY(h.Menu("mnuOpusFile")->isEnabled());
    h.Select(0);
    QTest::keyClick(h.w.get(), Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B on the first row records kind 'B' with index 1. This shows the kept list still maps
    // rows to catalogue indices after the failure.
    QCOMPARE(h.opened, (std::vector<Opened>{{'B', 1}}));
}

void tst_frmDisk::openingFollowsTheTypeTable_data() {
    QTest::addColumn<int>("lRow");
    QTest::addColumn<QString>("opened"); // kind letter and index, or empty
    QTest::newRow("BASIC") << 0 << "P1";
    QTest::newRow("number array") << 1 << "B2";
    QTest::newRow("character array") << 2 << "B3";
    QTest::newRow("CODE of 6912 bytes") << 3 << "S4";
    QTest::newRow("CODE of 6144 bytes") << 4 << "B5";
    QTest::newRow("type 4, shown as bytes") << 5 << "B6";
}

// One row is selected and Return is pressed. The kind letter and index of each recorded open are
// joined into a string, so "P1" means one open of kind 'P' for file 1. Rows 3 and 4 are both CODE,
// differing only in length (6912 against 6144 bytes), and they open with different kinds.
void tst_frmDisk::openingFollowsTheTypeTable() {
    QFETCH(int, lRow);
    QFETCH(QString, opened);
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.Select(lRow);
    QTest::keyClick(h.w->FileList(), Qt::Key_Return);
    QString got;
    for (const auto& o : h.opened)
        got += QString("%1%2").arg(o.cKind).arg(o.lIndex);
    QCOMPARE(got, opened);
}

void tst_frmDisk::doubleClickOpensAndEnterIsEaten() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QTreeView* list = h.w->FileList();
    // Column 1 of row 3 is the type cell ("SCREEN$"). A click, then a double-click there, must
    // record exactly one open, 'S' with index 4.
    const QRect r = list->visualRect(list->model()->index(3, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(h.opened, (std::vector<Opened>{{'S', 4}}));

    // Enter opens the row and does nothing else: the current row stays.
    h.Select(1);
    // A raw key event is sent straight to the list so nothing else sees it first. The current row
    // staying at 1 shows the open consumed Enter instead of letting the view move the cursor.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QCOMPARE(h.opened.back(), (Opened{'B', 2}));
    QCOMPARE(list->currentIndex().row(), 1);

    // The keypad's Enter opens like Return.
    h.Select(0);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(h.opened.back(), (Opened{'P', 1}));
    // Three opens so far: the double-click, Enter and keypad Enter.
    QCOMPARE(h.opened.size(), std::size_t(3));

    // Nothing selected: nothing opens.
    list->selectionModel()->clear();
    // With the selection cleared, Return adds no open and the count stays at three.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(h.opened.size(), std::size_t(3));
}

void tst_frmDisk::viewAsShortcutsWorkRightAfterAListing() {
    Harness h;
    h.w->StartUp(false);
    QApplication::setActiveWindow(h.w.get());
    QVERIFY(QTest::qWaitForWindowActive(h.w.get()));
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    // The first row is selected by the listing: the shortcuts work at once,
    // without the menu ever having been opened.
    QVERIFY(h.Action("mnuOpusFileViewAsBytes")->isEnabled());
    // Ctrl+G, Ctrl+B and Ctrl+E each open file 1, recording kinds 'P', 'B' and 'S' in that order.
    QTest::keyClick(h.w.get(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(h.w.get(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(h.w.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(h.opened, (std::vector<Opened>{{'P', 1}, {'B', 1}, {'S', 1}}));

    // They follow the selection: none selected, none enabled; a click on a
    // row enables them again.
    h.w->FileList()->selectionModel()->clear();
    QVERIFY(!h.Action("mnuOpusFileViewAsBytes")->isEnabled());
    QTest::keyClick(h.w.get(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(h.opened.size(), std::size_t(3));
    QTreeView* list = h.w->FileList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    QTest::keyClick(h.w.get(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(h.opened.back(), (Opened{'B', 3}));

    // A disk with only its own entry: the menu is there, nothing to open.
    QVERIFY(h.OpenThroughDialog(h.WriteImage("empty.opd", OpusImageWriter("Empty").Build())));
    QCOMPARE(h.Rows(), 0);
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Empty     ]"));
    QVERIFY(h.Menu("mnuOpusFile")->isEnabled());
    QVERIFY(!h.Action("mnuOpusFileViewAsBytes")->isEnabled());
    // Triggering a disabled QAction does nothing, so the open count stays at 4.
    h.Action("mnuOpusFileViewAsBytes")->trigger();
    QCOMPARE(h.opened.size(), std::size_t(4));
}

// Twelve one-byte files of type 3 are added. The list keeps catalogue order rather than name order
// ("f12" would sort before "f2"), so zero-based row 11 must carry index 12, and Return must open
// file 12.
void tst_frmDisk::keyOfTheTwelfthFile() {
    Harness h;
    OpusImageWriter w("Twelve");
    for (int i = 1; i <= 12; ++i)
        w.AddFile(3, 0, 0, "f" + std::to_string(i), ByteString(1, '\0'));
    QVERIFY(h.OpenThroughDialog(h.WriteImage("twelve.opd", w.Build())));
    QCOMPARE(h.w->FileList()->model()->index(11, 0).data(CatalogueModel::FileIndexRole).toInt(),
             12);
    h.Select(11);
    QTest::keyClick(h.w->FileList(), Qt::Key_Return);
    QCOMPARE(h.opened, (std::vector<Opened>{{'B', 12}}));
}

// The list's model and the sorting proxy over it, through listings, a sort
// and the blank disk, as the list view relies on them.
void tst_frmDisk::catalogueModelsKeepTheirContract() {
    Harness h;
    // The view's model is a sort proxy over the catalogue model. Both are wrapped by
    // QAbstractItemModelTester before any listing, so every reset, sort and refill below is
    // checked against the item-model contract and fails the test through QtTest.
    auto* sorted = qobject_cast<QSortFilterProxyModel*>(h.w->FileList()->model());
    QVERIFY(sorted);
    QAbstractItemModelTester sourceTester(sorted->sourceModel(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sortedTester(sorted,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    sorted->sort(0, Qt::DescendingOrder);
    // Sorted by name downwards, each row still leads to its own file.
    QStringList order;
    for (int r = 0; r < h.Rows(); ++r) {
        // FileIndexAt maps a proxy index back to its catalogue index. The name stored in DiskFiles
        // at that index must equal the cell, which proves a sort never pairs a row with another
        // file.
        const std::optional<int> lIndex = CatalogueModel::FileIndexAt(sorted->index(r, 0));
        QVERIFY(lIndex);
        QCOMPARE(ToQString(h.t.ctx.DiskFiles[std::size_t(*lIndex)].Entry.Name), h.Cell(r, 0));
        order << h.Cell(r, 0).trimmed();
    }
    QCOMPARE(order, QStringList({"screen", "prog", "odd", "nums", "chars", "bitmap"}));

    // Clearing DiskFiles and refilling the list gives one placeholder row. That row carries no
    // file index: the role's value is invalid and FileIndexAt returns nullopt.
    h.t.ctx.DiskFiles.clear();
    h.w->FillFileList();
    QCOMPARE(h.Rows(), 1);
    QCOMPARE(h.Cell(0, 0), QString("<blank disk>"));
    QVERIFY(!sorted->index(0, 0).data(CatalogueModel::FileIndexRole).isValid());
    QCOMPARE(CatalogueModel::FileIndexAt(sorted->index(0, 0)), std::nullopt);
}

void tst_frmDisk::screenThatCannotShowIsNotCounted() {
    Harness h;
    // The screen viewer is made to fail. The one Return on row 3 still records exactly one open,
    // and the main window stays enabled afterwards.
    h.bScreenShows = false;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.Select(3);
    QTest::keyClick(h.w->FileList(), Qt::Key_Return);
    QCOMPARE(h.opened.size(), std::size_t(1));
    QVERIFY(h.w->isEnabled()); // the main window carries on
}

void tst_frmDisk::saveImage() {
    Harness h;
    h.w->StartUp(false);
    QAction* save = h.Action("mnuFileSaveCurrentOpusImageAs");
    save->setEnabled(true); // reach the command before any disk, as Ctrl+S would
    save->trigger();
    // With no image loaded, Save As shows only this message and nothing else.
    QCOMPARE(h.Messages(), std::vector<std::string>{"No disk image to save!"});

    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.t.prompt.shown.clear();
    // An empty save path stands for a save dialog the user cancelled.
    h.sNextSavePath = "";
    save->trigger();
    QVERIFY(h.Messages().empty()); // a cancelled dialog needs no box

    // Over a longer file, once the user agrees: the saved file is exactly
    // the image, and the status bar says so.
    const std::string sTarget = h.WriteImage("copy.opd", ByteString(300000, 'x'));
    h.sNextSavePath = sTarget;
    h.choiceAnswers = {0};
    save->trigger();
    QVERIFY(h.Messages().empty());
    QCOMPARE(h.w->statusBar()->currentMessage(),
             QString::fromStdString("Disk image saved as [" + sTarget + "]."));
    QVERIFY(ReadFile(sTarget) == h.t.ctx.DiskImage);
}

void tst_frmDisk::saveFailureIsToldAndLogged() {
    Harness h;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.t.prompt.shown.clear();
    // The folder does not exist, so writing fails with a path-not-found error.
    const std::string sTarget = h.t.PathInFolder("no-such-folder/copy.opd");
    h.sNextSavePath = sTarget;
    // The log path source is replaced so the message text can be known in advance. The box shows
    // the target through ShownPath, while the newest log entry names the menu action in which the
    // failure happened.
    h.w->SetLogFileSource([] { return std::string("/logs/20240131/Varnex.Txt"); });
    h.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{
                               "Could not save the file: Path not found: " + ShownPath(sTarget) +
                               ".\r\nThe activity log has the details: /logs/20240131/Varnex.Txt"});
    QVERIFY(!h.t.log.entries.empty());
    QVERIFY(QString::fromStdString(h.t.log.entries.back().sWhat)
                .contains("in mnuFileSaveCurrentOpusImageAs at line"));
}

void tst_frmDisk::physicalRead() {
    Harness h;
    h.w->StartUp(true);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("first.opd", MixedDisk("First"))));
    QAction* read = h.Action("mnuFileReadPhysicalOpusDisk");

    h.t.prompt.shown.clear();
    // A cancelled read gives one message and keeps the disk already listed, with its six rows.
    h.bReadCanceled = true;
    read->trigger();
    QCOMPARE(h.Messages(),
             std::vector<std::string>{"Disk read canceled, keeping old image if any!"});
    QCOMPARE(h.Rows(), 6);

    // A disk whose catalogue does not decode: told, the list stays, and
    // there is no image to save any more.
    ByteString bad(184320, '\xE5');
    bad[256 + 4] = '\xFF';
    bad[256 + 5] = '\xFF';
    h.bReadCanceled = false;
    h.readImage = bad;
    h.t.prompt.shown.clear();
    read->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{
                               "There was an error while processing the disk's CATalogue.\r\n"
                               "Disk processing aborted."});
    QCOMPARE(h.Rows(), 6);
    h.t.prompt.shown.clear();
    h.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{"No disk image to save!"});

    h.readImage = MixedDisk("Read");
    read->trigger();
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Read      ]"));
    QVERIFY(h.Menu("mnuOpusFile")->isEnabled());
    // The status line is built from the image just read. The free-block count is computed by
    // OpusDiskEditor over the same bytes, so the expected text follows the image instead of a
    // fixed number.
    QCOMPARE(
        h.w->findChild<QLabel*>("lblStatus")->text(),
        QString("read from a drive  \u00B7  Read  \u00B7  6 files  \u00B7  13,082 bytes  \u00B7  "
                "40 cylinders, 1 side, 18 \u00D7 256  \u00B7  %1 blocks free")
            .arg(OpusDiskEditor(h.t.ctx.DiskImage).FreeBlocks()));

    // Sides with filled sectors are noted where the disk is described.
    h.lSidesFilled = 2;
    read->trigger();
    QVERIFY(h.w->findChild<QLabel*>("lblStatus")
                ->text()
                .endsWith("  \u00B7  2 sides with unreadable sectors filled"));
}

void tst_frmDisk::dropOpensTheImageAfterTheDrop() {
    Harness h;
    h.w->StartUp(false);
    // The drop is queued, not handled at once. The first comparison sees the title unchanged, and
    // QTRY_COMPARE then waits until the event loop has opened the image.
    h.Drop(h.WriteImage("dropped.opd", MixedDisk("Dropped")));
    // The drop returns at once; the image opens when the loop comes round.
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0"));
    QTRY_COMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Dropped   ]"));

    // A file of another kind is for adding to the disk: its question too
    // is asked only once the drop has been accepted and returned.
    h.t.prompt.answers = {MessageButton::No};
    // A text file is dropped on an open disk. Answering No to the add question leaves the disk,
    // and therefore the title, as they were.
    h.Drop(h.WriteImage("n.txt", "hello"));
    QVERIFY(h.Messages().empty());
    QTRY_COMPARE(h.Messages().size(), std::size_t(1));
    QVERIFY(h.Messages().back().starts_with("Add 1 file to the disk?"));
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Dropped   ]"));
}

void tst_frmDisk::recentImages() {
    Harness h;
    const std::string sA = h.WriteImage("a.opd", MixedDisk("A"));
    const std::string sB = h.WriteImage("b.opd", MixedDisk("B"));
    // OpenImageFile opens without a dialog. Each successful open puts its file first in the recent
    // menu, numbered &1, &2 and so on, with its folder in brackets after the name.
    QVERIFY(h.w->OpenImageFile(sA));
    QVERIFY(h.w->OpenImageFile(sB));
    QMenu* recent = h.Menu("mnuFileRecentImages");
    QCOMPARE(recent->actions().size(), 2);
    const QString sIn = "  (in " + QString::fromStdString(ShownPath(h.t.folder.Path())) + ")";
    QCOMPARE(recent->actions()[0]->text(), "&1 b.opd" + sIn);
    QCOMPARE(recent->actions()[1]->text(), "&2 a.opd" + sIn);

    // Reopening a.opd from the second entry moves it to first place.
    recent->actions()[1]->trigger();
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [A         ]"));
    QCOMPARE(recent->actions()[0]->text(), "&1 a.opd" + sIn);

    // A file that has gone is offered, refused with a message and dropped.
    std::filesystem::remove(sB);
    h.t.prompt.shown.clear();
    recent->actions()[1]->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{"File [" + sB + "] not found."});
    QCOMPARE(recent->actions().size(), 1);
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [A         ]"));
}

QTEST_MAIN(tst_frmDisk)
#include "tst_frmDisk.moc"
