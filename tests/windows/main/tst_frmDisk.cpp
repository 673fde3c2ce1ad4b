// The main window offscreen: its commands and messages, the list, opening
// files in viewers, the command-line image, drops and recent images; and
// Main's start-up steps.

#include "CoreFakes.h"
#include "OpusImageWriter.h"
#include "WindowPlacement.h"
#include "WindowTestContext.h"
#include "frmDisk.h"
#include "modMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <memory>

using namespace varnex;
using namespace varnex::test;

namespace {

struct Opened {
    char cKind; // 'P' program, 'B' bytes, 'S' screen
    int lIndex;
    bool operator==(const Opened&) const = default;
};

// A window over a test context whose viewers and dialogs only record what
// they were asked.
struct Harness {
    FaultyFileStore store; // the real files, failing where a test says
    WindowTestContext t{&store};
    std::vector<Opened> opened;
    std::string sNextOpenPath;
    std::string sNextSavePath;
    int lReads = 0;
    int lSidesFilled = 0; // what a physical read reports
    bool bReadCanceled = false;
    ByteString readImage; // what a physical read puts in DiskImage
    bool bScreenShows = true;
    std::vector<std::string> openedFolders;
    std::vector<std::string> dialogStarts; // where each dialog opened
    std::unique_ptr<frmDisk> w;

    explicit Harness(bool bWithReader = true) {
        ViewerOpeners o;
        o.program = [this](AppContext&, int i) {
            opened.push_back({'P', i});
            return true;
        };
        o.bytes = [this](AppContext&, int i) {
            opened.push_back({'B', i});
            return true;
        };
        o.screen = [this](AppContext&, int i) {
            opened.push_back({'S', i});
            return bScreenShows;
        };
        if (bWithReader)
            o.readPhysical = [this](AppContext& ctx, QWidget*) {
                ++lReads;
                if (!bReadCanceled && !readImage.empty()) ctx.DiskImage = readImage;
                return PhysicalReadResult{bReadCanceled, lSidesFilled};
            };
        ImageFileDialogs d;
        d.browseForImage = [this](QWidget*, const std::string& sFolder) {
            dialogStarts.push_back(sFolder);
            return sNextOpenPath;
        };
        d.saveImageAs = [this](QWidget*, const std::string& sProposed) {
            dialogStarts.push_back(sProposed);
            return sNextSavePath;
        };
        d.openFolder = [this](const std::string& sFolder) { openedFolders.push_back(sFolder); };
        w = std::make_unique<frmDisk>(t.ctx, o, d);
    }

    QAction* Action(const char* sName) const { return w->findChild<QAction*>(sName); }
    QMenu* Menu(const char* sName) const { return w->findChild<QMenu*>(sName); }
    int Rows() const { return w->FileList()->model()->rowCount(); }
    QString Cell(int r, int c) const {
        return w->FileList()->model()->index(r, c).data().toString();
    }
    std::string WriteImage(const std::string& sName, const ByteString& image) {
        const std::string sPath = t.PathInFolder(sName);
        WriteFile(sPath, image);
        return sPath;
    }
    // True when the dialog's file became the current disk.
    bool OpenThroughDialog(const std::string& sPath) {
        sNextOpenPath = sPath;
        Action("mnuFileOpenExistingOpusImageFile")->trigger();
        return !sPath.empty() && w->Logic().ImagePath() == sPath;
    }
    void Drop(const std::string& sPath) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(sPath))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        QVERIFY(drop.isAccepted());
    }
    void Select(int r) { w->FileList()->setCurrentIndex(w->FileList()->model()->index(r, 0)); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : t.prompt.shown)
            out.push_back(s.sText);
        return out;
    }
};

// A disk of one file of each kind the type table knows.
ByteString MixedDisk(const char* sLabel = "Mixed") {
    OpusImageWriter w(sLabel);
    w.AddFile(0, 10, 3, "prog", ByteString(3, '\0'));         // 1 BASIC
    w.AddFile(1, 0x8E00, 0, "nums", ByteString(11, '\0'));    // 2 number array
    w.AddFile(2, 0xD700, 0, "chars", ByteString(4, '\0'));    // 3 character array
    w.AddFile(3, 16384, 0, "screen", ByteString(6912, '\0')); // 4 CODE, a screen's length
    w.AddFile(3, 16384, 0, "bitmap", ByteString(6144, '\0')); // 5 CODE, bitmap only
    w.AddFile(4, 0, 0, "odd", ByteString(8, '\0'));           // 6 unknown type
    return w.Build();
}

// What Main is given in a test: a scratch program folder, a fixed clock,
// scripted message boxes and the real files.
struct MainRig {
    TempFolder folder;
    FakeEnvironment env;
    FakeClock clock;
    ScriptedPrompt prompt;
    LocalFileStore files;
    MainRig() { env.sExeFolder = folder.Path(); }
};

} // namespace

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
    void screenThatCannotShowIsNotCounted();
    void saveImage();
    void saveFailureIsToldAndLogged();
    void physicalRead();
    void dropOpensTheImageAfterTheDrop();
    void recentImages();
    void dialogsStartInTheImagesFolderOrTheLastOne();
    void sortingNeverChangesWhichFileARowOpens();
    void contextMenuOffersTheOpenCommands();
    void placementIsKeptAndFitsTheScreen();
    void aboutNamesTheFilesAndOpensTheLogFolder();
    void mainStartsTheProgram();
    void driverWarningCanBeHiddenForGood();
    void mainWithoutALogEnds();
};

void tst_frmDisk::startUpSetsCaptionAndPhysicalRead() {
    for (const bool bDriver : {false, true}) {
        Harness h;
        h.w->StartUp(bDriver);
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
    QCOMPARE(h.Rows(), 6);
    QCOMPARE(h.Cell(0, 0), QString("prog      "));
    QCOMPARE(h.Cell(3, 1), QString("SCREEN$"));
    QCOMPARE(h.Cell(5, 2), QString("#0008 - 8"));
    QCOMPARE(h.w->FileList()->model()->index(4, 0).data(Qt::UserRole + 1).toString(),
             QString("5_F"));
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Mixed     ]"));
    QVERIFY(h.Action("mnuFileSaveCurrentOpusImageAs")->isEnabled());
    QVERIFY(h.t.prompt.shown.empty());
    QCOMPARE(h.t.ctx.DiskFiles.size(), std::size_t(7));
}

void tst_frmDisk::failedOpensSayWhyAndKeepTheDisk_data() {
    QTest::addColumn<QString>("sCase");
    QTest::addColumn<QStringList>("messages"); // "%1" stands for the path
    const QString sQuestion = "This seems not to be a real OPUS Discovery disk image file.\r\n"
                              "Should the file be loaded anyway?";
    QTest::newRow("dialog cancelled") << "cancel" << QStringList{};
    QTest::newRow("odd size, answered No") << "odd" << QStringList{sQuestion, "File load ignored."};
    QTest::newRow("folder") << "folder"
                            << QStringList{"[%1] is a folder, not a disk image file."};
    QTest::newRow("dropped folder")
        << "dropped folder" << QStringList{"[%1] is a folder, not a disk image file."};
    QTest::newRow("unreadable") << "unreadable"
                                << QStringList{"[%1] cannot be read: permission denied."};
    QTest::newRow("empty, answered Yes")
        << "empty" << QStringList{sQuestion, "[%1] is empty: it holds no Opus catalogue to list."};
    QTest::newRow("all 0xFF")
        << "ff" << QStringList{"[%1] holds no Opus catalogue, so there is nothing to list."};
    QTest::newRow("catalogue ends at once")
        << "nocat" << QStringList{"[%1] holds no Opus catalogue, so there is nothing to list."};
    QTest::newRow("file gone") << "gone" << QStringList{"File [%1] not found."};
}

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
    h.t.prompt.answers = {MessageButton::No};
    if (sCase == "odd") sPath = h.WriteImage("odd.opd", ByteString(1000, '\0'));
    if (sCase == "folder" || sCase == "dropped folder") {
        sPath = h.t.PathInFolder("folder.opd");
        std::filesystem::create_directory(sPath);
    }
    if (sCase == "unreadable") {
        sPath = h.WriteImage("locked.opd", MixedDisk("Locked"));
        h.store.bFailRead = true;
    }
    if (sCase == "empty") {
        sPath = h.WriteImage("empty.opd", "");
        h.t.prompt.answers = {MessageButton::Yes};
    }
    if (sCase == "ff") sPath = h.WriteImage("ff.opd", ByteString(184320, '\xFF'));
    if (sCase == "nocat") {
        ByteString image = MixedDisk("Other");
        image[256 + 4] = '\xFF'; // the first entry already carries the end mark
        image[256 + 5] = '\xFF';
        sPath = h.WriteImage("nocat.opd", image);
    }
    if (sCase == "gone") sPath = h.t.PathInFolder("gone.opd");
    h.t.prompt.shown.clear();
    if (sCase == "dropped folder") {
        h.Drop(sPath);
        QVERIFY(h.t.prompt.shown.empty()); // nothing asked while the drag is on
        QTRY_VERIFY(!h.t.prompt.shown.empty());
    } else {
        QVERIFY(!h.OpenThroughDialog(sPath));
    }
    h.store.bFailRead = false;

    QStringList expected;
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
    const QRect r = list->visualRect(list->model()->index(3, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(h.opened, (std::vector<Opened>{{'S', 4}}));

    // Enter opens the row and does nothing else: the current row stays.
    h.Select(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QCOMPARE(h.opened.back(), (Opened{'B', 2}));
    QCOMPARE(list->currentIndex().row(), 1);

    // The keypad's Enter opens like Return.
    h.Select(0);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(h.opened.back(), (Opened{'P', 1}));
    QCOMPARE(h.opened.size(), std::size_t(3));

    // Nothing selected: nothing opens.
    list->selectionModel()->clear();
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
    h.Action("mnuOpusFileViewAsBytes")->trigger();
    QCOMPARE(h.opened.size(), std::size_t(4));
}

void tst_frmDisk::keyOfTheTwelfthFile() {
    Harness h;
    OpusImageWriter w("Twelve");
    for (int i = 1; i <= 12; ++i)
        w.AddFile(3, 0, 0, "f" + std::to_string(i), ByteString(1, '\0'));
    QVERIFY(h.OpenThroughDialog(h.WriteImage("twelve.opd", w.Build())));
    QCOMPARE(h.w->FileList()->model()->index(11, 0).data(Qt::UserRole + 1).toString(),
             QString("12_F"));
    h.Select(11);
    QTest::keyClick(h.w->FileList(), Qt::Key_Return);
    QCOMPARE(h.opened, (std::vector<Opened>{{'B', 12}}));
}

void tst_frmDisk::screenThatCannotShowIsNotCounted() {
    Harness h;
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
    QCOMPARE(h.Messages(), std::vector<std::string>{"No disk image to save!"});

    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.t.prompt.shown.clear();
    h.sNextSavePath = "";
    save->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{"Save canceled!"});

    // Over a longer file: the saved file is exactly the image.
    const std::string sTarget = h.WriteImage("copy.opd", ByteString(300000, 'x'));
    h.t.prompt.shown.clear();
    h.sNextSavePath = sTarget;
    save->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{"Disk image saved as [" + sTarget + "]."});
    QCOMPARE(h.t.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
    QVERIFY(ReadFile(sTarget) == h.t.ctx.DiskImage);
}

void tst_frmDisk::saveFailureIsToldAndLogged() {
    Harness h;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.t.prompt.shown.clear();
    const std::string sTarget = h.t.PathInFolder("no-such-folder/copy.opd");
    h.sNextSavePath = sTarget;
    h.w->SetLogFileSource([] { return std::string("/logs/20240131/Varnex.Txt"); });
    h.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{
                               "Could not save the file: Path not found: " + sTarget +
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
    QCOMPARE(h.w->findChild<QLabel*>("lblStatus")->text(),
             QString("read from a drive  \u00B7  Read  \u00B7  6 files  \u00B7  13,082 bytes"));

    // Sides with filled sectors are noted where the disk is described.
    h.lSidesFilled = 2;
    read->trigger();
    QVERIFY(h.w->findChild<QLabel*>("lblStatus")->text().endsWith(
        "  \u00B7  2 sides with unreadable sectors filled"));
}

void tst_frmDisk::dropOpensTheImageAfterTheDrop() {
    Harness h;
    h.w->StartUp(false);
    h.Drop(h.WriteImage("dropped.opd", MixedDisk("Dropped")));
    // The drop returns at once; the image opens when the loop comes round.
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0"));
    QTRY_COMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Dropped   ]"));

    // Any other file goes through the loader's size question, asked only
    // once the drop has been accepted and returned.
    h.t.prompt.answers = {MessageButton::No};
    h.Drop(h.WriteImage("n.txt", "hello"));
    QVERIFY(h.Messages().empty());
    QTRY_COMPARE(h.Messages().size(), std::size_t(2));
    QCOMPARE(h.Messages().back(), std::string("File load ignored."));
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [Dropped   ]"));
}

void tst_frmDisk::recentImages() {
    Harness h;
    const std::string sA = h.WriteImage("a.opd", MixedDisk("A"));
    const std::string sB = h.WriteImage("b.opd", MixedDisk("B"));
    QVERIFY(h.w->OpenImageFile(sA));
    QVERIFY(h.w->OpenImageFile(sB));
    QMenu* recent = h.Menu("mnuFileRecentImages");
    QCOMPARE(recent->actions().size(), 2);
    QCOMPARE(recent->actions()[0]->text(), QString("&1 b.opd"));
    QCOMPARE(recent->actions()[1]->text(), QString("&2 a.opd"));

    recent->actions()[1]->trigger();
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [A         ]"));
    QCOMPARE(recent->actions()[0]->text(), QString("&1 a.opd"));

    // A file that has gone is offered, refused with a message and dropped.
    std::filesystem::remove(sB);
    h.t.prompt.shown.clear();
    recent->actions()[1]->trigger();
    QCOMPARE(h.Messages(), std::vector<std::string>{"File [" + sB + "] not found."});
    QCOMPARE(recent->actions().size(), 1);
    QCOMPARE(h.w->windowTitle(), QString("Varnex v2.0.0 - [A         ]"));
}

void tst_frmDisk::dialogsStartInTheImagesFolderOrTheLastOne() {
    Harness h;
    h.w->StartUp(false);
    h.sNextOpenPath = "";
    h.Action("mnuFileOpenExistingOpusImageFile")->trigger();
    QCOMPARE(h.dialogStarts.back(), std::string()); // nothing known yet

    const std::string sImage = h.WriteImage("games.opd", MixedDisk("Games"));
    QVERIFY(h.OpenThroughDialog(sImage));
    h.Action("mnuFileOpenExistingOpusImageFile")->trigger(); // cancelled: nothing changes
    QCOMPARE(h.dialogStarts.back(), h.t.folder.Path());
    QCOMPARE(h.w->Logic().ImagePath(), sImage);
    h.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    QCOMPARE(h.dialogStarts.back(), sImage); // the save proposes the image itself

    // Remembered in the settings file: a window without an image (here one
    // over another scratch folder, given the same setting) opens the dialogs
    // where the last one was chosen, proposing the disk's name.
    QCOMPARE(h.t.ctx.Ini.ReadIniValue("Folders", "Images", "", ""), h.t.folder.Path());
    Harness next;
    next.t.ctx.Ini.WriteIniValue("Folders", "Images", h.t.folder.Path(), "");
    next.w->StartUp(true);
    next.readImage = MixedDisk("Read/Me");
    next.Action("mnuFileReadPhysicalOpusDisk")->trigger();
    next.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    QCOMPARE(next.dialogStarts.back(), h.t.folder.Path() + "/Read_Me.opd");
}

void tst_frmDisk::sortingNeverChangesWhichFileARowOpens() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QTreeView* list = h.w->FileList();
    QHeaderView* header = list->header();
    const auto clickHeader = [&](int lSection) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(lSection) + 5,
                                 header->height() / 2));
    };
    clickHeader(0); // by name: bitmap chars nums odd prog screen
    QCOMPARE(h.Cell(0, 0), QString("bitmap    "));
    QCOMPARE(h.Cell(4, 0), QString("prog      "));
    h.Select(0);
    QTest::keyClick(list, Qt::Key_Return);
    h.Select(4);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(h.opened, (std::vector<Opened>{{'B', 5}, {'P', 1}}));

    clickHeader(0); // descending
    QCOMPARE(h.Cell(0, 0), QString("screen    "));
    clickHeader(0); // and back to the catalogue's order
    QCOMPARE(h.Cell(0, 0), QString("prog      "));
    QCOMPARE(h.Cell(5, 0), QString("odd       "));
}

void tst_frmDisk::contextMenuOffersTheOpenCommands() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QTreeView* list = h.w->FileList();
    const QPoint at = list->visualRect(list->model()->index(3, 0)).center();
    emit list->customContextMenuRequested(at);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    QCOMPARE(captions, (QStringList{"&Open", "View As BASIC Pro&gram", "View As &Bytes",
                                    "View As SCR&EEN$"}));
    QCOMPARE(list->currentIndex().row(), 3); // the row clicked is the one acted on
    menu->defaultAction()->trigger();
    menu->close();
    QCOMPARE(h.opened, (std::vector<Opened>{{'S', 4}}));
}

void tst_frmDisk::placementIsKeptAndFitsTheScreen() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(QTest::qWaitForWindowExposed(h.w.get()));
    const QRect screen = h.w->screen()->availableGeometry();
    h.w->setGeometry(screen.x() + 30, screen.y() + 40, 500, 300);
    h.w->close();
    const auto saved = ParsePlacement(h.t.ctx.Ini.ReadIniValue("Main Window", "Placement", "", ""));
    QVERIFY(saved);
    QCOMPARE(saved->rect.width, 500);
    QCOMPARE(saved->rect.height, 300);

    frmDisk again(h.t.ctx, ViewerOpeners{}, ImageFileDialogs{});
    again.StartUp(false);
    QCOMPARE(again.size(), QSize(500, 300));
    again.close();

    // A place from a larger screen, or off every screen, is fitted to this one.
    h.t.ctx.Ini.WriteIniValue("Main Window", "Placement", "9000,9000,6000,5000", "");
    frmDisk big(h.t.ctx, ViewerOpeners{}, ImageFileDialogs{});
    big.StartUp(false);
    QVERIFY(big.width() <= screen.width() && big.height() <= screen.height());
    QVERIFY(screen.intersects(big.geometry()));
}

void tst_frmDisk::aboutNamesTheFilesAndOpensTheLogFolder() {
    for (const bool bOpenLog : {false, true}) {
        Harness h;
        h.w->SetLogFileSource([] { return std::string("/logs/20240131/Varnex v2.0.0.Txt"); });
        h.w->StartUp(false);
        QString sText;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            sText = box->text();
            owner = box->parentWidget();
            if (bOpenLog)
                box->findChild<QPushButton*>("cmdOpenLogFolder")->click();
            else
                box->button(QMessageBox::Ok)->click();
        });
        h.Action("mnuHelpAbout")->trigger();
        QVERIFY(sText.startsWith("Varnex 2.0.0"));
        QVERIFY(sText.contains(QString::fromStdString("Settings file: " + h.t.ctx.IniFilePath())));
        QVERIFY(sText.contains("Today's activity log: /logs/20240131/Varnex v2.0.0.Txt"));
        QCOMPARE(owner, h.w.get());
        QCOMPARE(h.openedFolders,
                 bOpenLog ? std::vector<std::string>{"/logs/20240131"} : std::vector<std::string>{});
    }
}

void tst_frmDisk::mainStartsTheProgram() {
    MainRig rig;
    auto& [folder, env, clock, prompt, files] = rig;
    const std::string sImage = (std::filesystem::path(folder.Path()) / "demo.opd").string();
    WriteFile(sImage, MixedDisk("Demo"));

    struct Case {
        bool bDriver;
        std::uint32_t lVersion;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0x0100ABCDu}}) {
        prompt.shown.clear();
        ViewerOpeners openers;
        openers.driverMissingMessage = [](bool& bOptional) {
            bOptional = true;
            return std::string("No driver here.");
        };
        openers.probeDriver = [c](AppContext&, std::uint32_t& v) {
            v = c.lVersion;
            return c.bDriver;
        };
        Program program;
        QVERIFY(program.Main({env, files, clock, prompt, nullptr}, openers,
                             ParseStartOptions({"varnex", "--floppy-image", "x.img",
                                                "--floppy-faults", "crc=1:3", sImage})));
        // The warning comes once, before the window; with a driver, none.
        QCOMPARE(prompt.shown.size(), std::size_t(c.bDriver ? 0 : 1));
        if (!c.bDriver) QCOMPARE(prompt.shown[0].sText, std::string("No driver here."));
        QVERIFY(program.MainWindow()->isVisible());
        QCOMPARE(program.MainWindow()->windowTitle(), QString("Varnex v2.0.0 - [Demo      ]"));
        QCOMPARE(program.IniFilePath(),
                 (std::filesystem::path(folder.Path()) / "Varnex.Ini").string());
    }
    // Both runs wrote their start line; the second its driver version.
    std::string sLog;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file() && entry.path().extension() != ".opd" &&
            entry.path().filename() != "Varnex.Ini")
            sLog += ReadFile(entry.path().string());
    QVERIFY(QString::fromStdString(sLog).count(">>>>Varnex v2.0.0 START------------") == 2);
    QVERIFY(sLog.find("Detected FDRawCmd Driver version: 0x0100ABCD") != std::string::npos);
}

void tst_frmDisk::driverWarningCanBeHiddenForGood() {
    MainRig rig;
    auto& [folder, env, clock, prompt, files] = rig;
    ViewerOpeners openers;
    bool bAskedFor = false; // a drive named on the command line that cannot be used
    openers.probeDriver = [](AppContext&, std::uint32_t&) { return false; };
    openers.driverMissingMessage = [&](bool& bOptional) {
        bOptional = !bAskedFor;
        return std::string(bAskedFor ? "Simulated drive: File not found." : "No driver here.");
    };
    const auto run = [&] {
        prompt.shown.clear();
        Program program;
        QVERIFY(program.Main({env, files, clock, prompt, nullptr}, openers));
    };
    run(); // shown with the check box, left unticked
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    QVERIFY(prompt.shown[0].bOptOutOffered);
    prompt.optOuts = {true};
    run(); // shown again, and ticked this time
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    const std::string sIni = ReadFile((std::filesystem::path(folder.Path()) / "Varnex.Ini").string());
    QVERIFY2(sIni.find("[Warnings]") != std::string::npos &&
                 sIni.find("HideDriverMissing=1") != std::string::npos,
             sIni.c_str());
    run(); // remembered: not shown
    QVERIFY(prompt.shown.empty());
    bAskedFor = true;
    run(); // a drive asked for by name is always reported, without the box
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    QCOMPARE(prompt.shown[0].sText, std::string("Simulated drive: File not found."));
    QVERIFY(!prompt.shown[0].bOptOutOffered);
}

void tst_frmDisk::mainWithoutALogEnds() {
    TempFolder folder;
    FakeEnvironment env;
    // The program's folder is a plain file, so no log folder can be made
    // below it (whoever runs the test), and no user folder is set either.
    env.sExeFolder = folder.Path() + "/not-a-folder";
    WriteFile(env.sExeFolder, "x");
    env.vars.clear();
    FakeClock clock;
    ScriptedPrompt prompt;
    LocalFileStore files;
    Program program;
    QVERIFY(!program.Main({env, files, clock, prompt, nullptr}, ViewerOpeners{}));
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(prompt.shown[0].sText)
                .startsWith("Varnex cannot start: its activity log cannot be written in [" +
                            QString::fromStdString(env.sExeFolder)));
    QCOMPARE(prompt.shown[0].eStyle, MessageStyle::CriticalOK);
    QVERIFY(program.MainWindow() == nullptr);
}

QTEST_MAIN(tst_frmDisk)
#include "tst_frmDisk.moc"
