// The main window's desktop habits offscreen: where its dialogs open, the
// list's sorting and context menu, its size and place, Help > About.

#include "DiskWindowHarness.h"
#include "PathRoots.h"
#include "PathSeparator.h"
#include "WindowPlacement.h"

#include <QHeaderView>

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>

using namespace varnex;
using namespace varnex::test;

// Qt Test runs each private slot below as its own test case, in the order declared, and each case
// builds its own Harness so no window or settings carry over from one case to the next.
class tst_frmDiskHabits : public QObject {
    Q_OBJECT
private slots:
    void dialogsStartInTheImagesFolderOrTheLastOne();
    void sortingNeverChangesWhichFileARowOpens();
    void contextMenuOffersTheOpenCommands();
    void placementIsKeptAndFitsTheScreen();
    void aboutNamesTheFilesAndOpensTheLogFolder();
    void severalSelectedFilesAreDeletedTogether();
    void quitClosesEveryWindowUnlessTheUserCancels();
    void addFilesStartsWhereFilesWereLastAdded();
};

void tst_frmDiskHabits::dialogsStartInTheImagesFolderOrTheLastOne() {
    Harness h;
    h.w->StartUp(false);
    h.sNextOpenPath = "";
    h.Action("mnuFileOpenExistingOpusImageFile")->trigger();
    // Each dialog the window opens appends its start path to dialogStarts, so back() is the start
    // of the dialog just triggered.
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
    // The folder is written into this second harness's settings before StartUp, so the window
    // starts with it already remembered, as if the first window had chosen it.
    Harness next;
    next.t.ctx.Ini.WriteIniValue("Folders", "Images", h.t.folder.Path(), "");
    next.w->StartUp(true);
    next.readImage = MixedDisk("Read/Me");
    next.Action("mnuFileReadPhysicalOpusDisk")->trigger();
    next.Action("mnuFileSaveCurrentOpusImageAs")->trigger();
    // The disk name "Read/Me" becomes the file name "Read_Me.opd": the slash is replaced by an
    // underscore, and the name is joined to the remembered folder.
    QCOMPARE(next.dialogStarts.back(), JoinPath(h.t.folder.Path(), "Read_Me.opd"));
}

void tst_frmDiskHabits::sortingNeverChangesWhichFileARowOpens() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QTreeView* list = h.w->FileList();
    QHeaderView* header = list->header();
    // Each click lands 5 pixels inside the section's left edge, at half the header's height, so it
    // hits that section whatever its width or scroll position.
    const auto clickHeader = [&](int lSection) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(lSection) + 5, header->height() / 2));
    };
    clickHeader(0); // by name: bitmap chars nums odd prog screen
    // Names are padded with spaces to ten characters, so the comparisons keep the trailing spaces.
    QCOMPARE(h.Cell(0, 0), QString("bitmap    "));
    QCOMPARE(h.Cell(4, 0), QString("prog      "));
    h.Select(0);
    QTest::keyClick(list, Qt::Key_Return);
    h.Select(4);
    QTest::keyClick(list, Qt::Key_Return);
    // Rows 0 and 4 are taken after sorting, so the files opened must be the ones now shown there,
    // not the ones that held those rows in catalogue order.
    QCOMPARE(h.opened, (std::vector<Opened>{{'B', 5}, {'P', 1}}));

    clickHeader(0); // descending
    QCOMPARE(h.Cell(0, 0), QString("screen    "));
    // A third click on the same header drops the sort, so prog returns to row 0 and odd to row 5.
    clickHeader(0); // and back to the catalogue's order
    QCOMPARE(h.Cell(0, 0), QString("prog      "));
    QCOMPARE(h.Cell(5, 0), QString("odd       "));
}

void tst_frmDiskHabits::contextMenuOffersTheOpenCommands() {
    Harness h;
    h.w->StartUp(false);
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QTreeView* list = h.w->FileList();
    // The centre of row 3's rectangle is the point reported to the menu, so the row under it
    // should become current.
    const QPoint at = list->visualRect(list->model()->index(3, 0)).center();
    emit list->customContextMenuRequested(at);
    QMenu* menu = nullptr;
    // The popup appears through the event loop, so QTRY_VERIFY keeps processing events until a
    // QMenu is the active popup or the timeout fails the test.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QStringList captions;
    // Separators have empty text and are skipped, so only the commands and their order are
    // compared.
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    QCOMPARE(captions, (QStringList{"&Open", "View As BASIC Pro&gram", "View As &Bytes",
                                    "View As SCR&EEN$", "Re&name...", "&Delete"}));
    QCOMPARE(list->currentIndex().row(), 3); // the row clicked is the one acted on
    // Triggering the default action must act on the clicked row, and the single entry in opened
    // confirms that exactly one file was opened.
    menu->defaultAction()->trigger();
    menu->close();
    QCOMPARE(h.opened, (std::vector<Opened>{{'S', 4}}));
}

void tst_frmDiskHabits::placementIsKeptAndFitsTheScreen() {
    Harness h;
    h.w->StartUp(false);
    // The window must be exposed before screen() and setGeometry give real values on the offscreen
    // platform.
    QVERIFY(QTest::qWaitForWindowExposed(h.w.get()));
    const QRect screen = h.w->screen()->availableGeometry();
    h.w->setGeometry(screen.x() + 30, screen.y() + 40, 500, 300);
    h.w->close();
    const auto saved = ParsePlacement(h.t.ctx.Ini.ReadIniValue("Main Window", "Placement", "", ""));
    // ParsePlacement's result is tested before it is dereferenced, so unreadable or missing
    // placement text fails here instead of crashing.
    QVERIFY(saved);
    QCOMPARE(saved->rect.width, 500);
    QCOMPARE(saved->rect.height, 300);

    // A fresh window over the same context reads the stored placement at StartUp. Empty openers
    // and dialogs are enough because no file is opened.
    frmDisk again(h.t.ctx, ViewerOpeners{}, ImageFileDialogs{});
    again.StartUp(false);
    QCOMPARE(again.size(), QSize(500, 300));
    again.close();

    // A place from a larger screen, or off every screen, is fitted to this one.
    h.t.ctx.Ini.WriteIniValue("Main Window", "Placement", "9000,9000,6000,5000", "");
    frmDisk big(h.t.ctx, ViewerOpeners{}, ImageFileDialogs{});
    big.StartUp(false);
    // Both size and overlap are checked, because a window shrunk to fit could still sit wholly off
    // the screen.
    QVERIFY(big.width() <= screen.width() && big.height() <= screen.height());
    QVERIFY(screen.intersects(big.geometry()));
}

void tst_frmDiskHabits::aboutNamesTheFilesAndOpensTheLogFolder() {
    // The same About box is checked twice: closed with Ok, which opens nothing, and closed with
    // the log-folder button.
    for (const bool bOpenLog : {false, true}) {
        Harness h;
        h.w->SetLogFileSource([] { return std::string("/logs/20240131/Varnex v2.0.0.Txt"); });
        h.w->StartUp(false);
        QString sText;
        QWidget* owner = nullptr;
        // The message box runs modally inside trigger(), which would block the test. The zero-time
        // single shot runs from the box's own event loop, reads it and then presses a button to
        // end it.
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
        // The open-log button passes the folder part of the log file path, without the file name;
        // Ok leaves the list empty.
        QCOMPARE(h.openedFolders, bOpenLog ? std::vector<std::string>{"/logs/20240131"}
                                           : std::vector<std::string>{});
    }
}

// Shift and Ctrl pick several rows (here the later one first); Delete names
// them all in catalogue order and takes them together.
void tst_frmDiskHabits::severalSelectedFilesAreDeletedTogether() {
    Harness h;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    QItemSelectionModel* selection = h.w->FileList()->selectionModel();
    const QAbstractItemModel* model = h.w->FileList()->model();
    // ClearAndSelect with Rows picks row 4 alone, and Select then adds row 1 without clearing, so
    // the later row is chosen first.
    selection->select(model->index(4, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    h.t.prompt.answers = {MessageButton::Yes};
    h.Action("mnuOpusFileDelete")->trigger();
    // The names are separated by CRLF, each indented by two spaces and trimmed of padding.
    QCOMPARE(h.Messages().back(),
             std::string("Delete 2 files from the disk?\r\n  nums\r\n  bitmap"));
    QCOMPARE(h.Rows(), 4);
    QStringList names;
    for (int r = 0; r < h.Rows(); ++r)
        names << h.Cell(r, 0).trimmed();
    // The two deleted rows are gone and the other four keep their catalogue order.
    QCOMPARE(names, QStringList({"prog", "chars", "screen", "odd"}));
}

void tst_frmDiskHabits::quitClosesEveryWindowUnlessTheUserCancels() {
    Harness h;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    h.w->show();
    QWidget viewer; // stands for a viewer left open
    viewer.show();
    // Relabelling the disk leaves an unsaved change, so Quit asks before it closes anything.
    h.textAnswers = {std::string("Changed")};
    h.Action("mnuDiskLabel")->trigger();
    // Cancel at the save question must stop the quit and leave both windows visible.
    h.t.prompt.answers = {MessageButton::Cancel};
    h.Action("mnuFileQuit")->trigger();
    QVERIFY(h.w->isVisible() && viewer.isVisible());
    h.t.prompt.answers = {MessageButton::No}; // discard the change
    h.Action("mnuFileQuit")->trigger();
    // After No, every top-level window is closed, including the plain widget the main window knows
    // nothing about.
    QVERIFY(!h.w->isVisible() && !viewer.isVisible());
}

void tst_frmDiskHabits::addFilesStartsWhereFilesWereLastAdded() {
    Harness h;
    QVERIFY(h.OpenThroughDialog(h.WriteImage("mixed.opd", MixedDisk())));
    // A subfolder apart from the disk's own folder lets the test tell the two dialog starts apart.
    const std::filesystem::path tapes = std::filesystem::path(h.t.folder.Path()) / "tapes";
    std::filesystem::create_directory(tapes);
    const std::string sCode = (tapes / "code.bin").string();
    WriteFile(sCode, "CODE");
    // Earlier dialog starts are cleared so only the two Add Files dialogs are compared.
    h.dialogStarts.clear();
    h.nextAddPaths = {sCode};
    h.textAnswers = {std::string("32768")};
    h.Action("mnuOpusFileAddFiles")->trigger();
    // An empty path list cancels the second dialog; only where it started matters.
    h.nextAddPaths = {};
    h.Action("mnuOpusFileAddFiles")->trigger();
    // First where the disk is, then where the files came from.
    QCOMPARE(h.dialogStarts, (std::vector<std::string>{h.t.folder.Path(), ParentFolder(sCode)}));
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmDiskHabits)
#include "tst_frmDiskHabits.moc"
