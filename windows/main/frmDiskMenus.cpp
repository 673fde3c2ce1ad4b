// The main window's menus: File (with Recent Images), Opus File, Help and
// the list's context menu.

#include "AboutText.h"
#include "PathRoots.h"
#include "PathSeparator.h"
#include "QtText.h"
#include "frmDisk.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace varnex {

void frmDisk::BuildMenus() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");

    // Off until StartUp learns whether the driver answered.
    m_mnuFileReadPhysicalOpusDisk = mnuFile->addAction("&Read Physical Opus Disk");
    m_mnuFileReadPhysicalOpusDisk->setObjectName("mnuFileReadPhysicalOpusDisk");
    m_mnuFileReadPhysicalOpusDisk->setShortcut(QKeySequence("Ctrl+R"));
    m_mnuFileReadPhysicalOpusDisk->setEnabled(false);
    connect(m_mnuFileReadPhysicalOpusDisk, &QAction::triggered, this,
            &frmDisk::ReadPhysicalOpusDisk);

    QAction* mnuOpen = mnuFile->addAction("&Open Existing Opus Image File...");
    mnuOpen->setObjectName("mnuFileOpenExistingOpusImageFile");
    mnuOpen->setShortcut(QKeySequence("Ctrl+O"));
    connect(mnuOpen, &QAction::triggered, this, &frmDisk::OpenExistingOpusImageFile);

    m_mnuFileRecentImages = mnuFile->addMenu("Recent &Images");
    m_mnuFileRecentImages->setObjectName("mnuFileRecentImages");

    // Separators get names too, so each menu entry can be found by name.
    mnuFile->addSeparator()->setObjectName("mnuFileSep1");

    m_mnuFileSaveCurrentOpusImageAs = mnuFile->addAction("Save Current Opus Image &As...");
    m_mnuFileSaveCurrentOpusImageAs->setObjectName("mnuFileSaveCurrentOpusImageAs");
    // BuildEditMenus later gives Ctrl+S to Save and moves this to Ctrl+Shift+S.
    m_mnuFileSaveCurrentOpusImageAs->setShortcut(QKeySequence("Ctrl+S"));
    // Turned on once a disk is listed (AfterListing) or made (NewOpusDisk).
    m_mnuFileSaveCurrentOpusImageAs->setEnabled(false);
    connect(m_mnuFileSaveCurrentOpusImageAs, &QAction::triggered, this,
            &frmDisk::SaveCurrentOpusImageAs);

    mnuFile->addSeparator()->setObjectName("mnuFileSep2");

    // Exit closes the main window; viewers still open keep the program
    // running until they are closed too.
    QAction* mnuExit = mnuFile->addAction("E&xit");
    mnuExit->setObjectName("mnuFileExit");
    // close() goes through closeEvent, which asks about unsaved changes and can refuse.
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    // Quit ends the program: the main window first, which asks about
    // unsaved changes (a Cancel stops there), then every viewer.
    QAction* mnuQuit = mnuFile->addAction("&Quit");
    mnuQuit->setObjectName("mnuFileQuit");
    mnuQuit->setShortcut(QKeySequence("Ctrl+Q"));
    connect(mnuQuit, &QAction::triggered, this, [this] {
        // close() returns false when closeEvent ignored the event, so a Cancel leaves the viewers
        // open as well.
        if (close()) QApplication::closeAllWindows();
    });

    m_mnuOpusFile = menuBar()->addMenu("&Opus File");
    BuildOpusFileMenu();

    QMenu* mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    QAction* mnuAbout = mnuHelp->addAction("&About " + ToQString(m_ctx.AppTitle) + "...");
    mnuAbout->setObjectName("mnuHelpAbout");
    connect(mnuAbout, &QAction::triggered, this, &frmDisk::ShowAbout);

    // Built last, because the edit menus are inserted before actions and menus made above.
    BuildEditMenus(mnuFile, mnuHelp);
}

void frmDisk::ShowAbout() {
    // Gathered once, so the button's state and the folder opened both use the same log path.
    const AboutFacts facts{m_ctx.AppTitle, m_ctx.AppVersion, m_ctx.IniFilePath(),
                           m_logic.TodaysLogFile()};
    QMessageBox box(QMessageBox::Information, "About " + ToQString(m_ctx.AppTitle),
                    ToQString(AboutText(facts)), QMessageBox::Ok, this);
    box.setObjectName("frmAbout");
    box.setIconPixmap(windowIcon().pixmap(48, 48));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* cmdOpenLog = box.addButton("Open &Log Folder", QMessageBox::ActionRole);
    cmdOpenLog->setObjectName("cmdOpenLogFolder");
    // Enabled only when a log path is known and a folder opener exists, which is what makes the
    // call after exec sound.
    cmdOpenLog->setEnabled(!facts.sTodaysLog.empty() && m_dialogs.openFolder);
    box.exec();
    if (box.clickedButton() == cmdOpenLog) m_dialogs.openFolder(ParentFolder(facts.sTodaysLog));
}

void frmDisk::BuildOpusFileMenu() {
    m_mnuOpusFile->setObjectName("mnuOpusFile");
    // The whole menu stays off until a disk is listed; UpdateCommands turns it on.
    m_mnuOpusFile->setEnabled(false);
    struct Item {
        const char* sCaption;
        const char* sName;
        const char* sShortcut;
        ViewerKind eKind;
    };
    const Item items[] = {
        {"View As BASIC Pro&gram", "mnuOpusFileViewAsBASICProgram", "Ctrl+G", ViewerKind::Program},
        {"View As &Bytes", "mnuOpusFileViewAsBytes", "Ctrl+B", ViewerKind::Bytes},
        {"View As SCR&EEN$", "mnuOpusFileViewAsSCREEN", "Ctrl+E", ViewerKind::Screen},
    };
    // Open goes in no menu-bar menu: only the context menu shows it, and it has no shortcut of its
    // own.
    m_mnuOpen = new QAction("&Open", this);
    m_mnuOpen->setObjectName("mnuOpen");
    connect(m_mnuOpen, &QAction::triggered, this, &frmDisk::OpenSelectedByType);
    // The order of items matches m_mnuOpusFileViewAs: program, bytes, then screen.
    for (int i = 0; i < 3; ++i) {
        QAction* a = m_mnuOpusFile->addAction(items[i].sCaption);
        a->setObjectName(items[i].sName);
        a->setShortcut(QKeySequence(items[i].sShortcut));
        a->setEnabled(false);
        const ViewerKind eKind = items[i].eKind;
        // Each lambda keeps its own copy of the kind.
        connect(a, &QAction::triggered, this, [this, eKind] { ShowViewer(eKind); });
        m_mnuOpusFileViewAs[i] = a;
    }
    // The map is of the whole disk, so it needs no file selected; the one
    // selected is outlined on it.
    m_mnuOpusFile->addSeparator()->setObjectName("mnuOpusFileSep1");
    QAction* mnuDiskMap = m_mnuOpusFile->addAction("Disk &Map");
    mnuDiskMap->setObjectName("mnuOpusFileDiskMap");
    mnuDiskMap->setShortcut(QKeySequence("Ctrl+M"));
    // Depends only on whether a map opener exists; the listing is checked by the menu's own state
    // and by ShowDiskMap.
    mnuDiskMap->setEnabled(static_cast<bool>(m_openers.diskMap));
    connect(mnuDiskMap, &QAction::triggered, this, &frmDisk::ShowDiskMap);
}

void frmDisk::UpdateCommands() {
    m_mnuOpusFile->setEnabled(m_logic.HasListing());
    // All three view commands share one test.
    const bool bEnabled = m_logic.ViewCommandsEnabled(SelectedIndex().has_value());
    for (QAction* a : m_mnuOpusFileViewAs)
        a->setEnabled(bEnabled);
    UpdateEditCommands();
}

void frmDisk::ShowFileContextMenu(const QPoint& pos) {
    const QModelIndex index = m_lvuDisk->indexAt(pos);
    // With extended selection, making a row current also selects it alone, so the menu acts on the
    // row that was clicked.
    if (index.isValid()) m_lvuDisk->setCurrentIndex(index);
    // A click below the rows with nothing selected shows no menu.
    if (!SelectedIndex()) return;
    // The file's own viewer first, as a double click opens it, then the
    // three ways the Opus File menu offers.
    auto* menu = new QMenu(this);
    menu->setObjectName("mnuFileContext");
    // popup() does not block, so the menu lives on the heap and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // These actions are shared with the menu bar, so their enabled states are the ones
    // UpdateCommands set.
    menu->addAction(m_mnuOpen);
    menu->setDefaultAction(m_mnuOpen);
    menu->addSeparator();
    for (QAction* a : m_mnuOpusFileViewAs)
        menu->addAction(a);
    menu->addSeparator();
    menu->addAction(m_mnuOpusFileRename);
    menu->addAction(m_mnuOpusFileDelete);
    menu->popup(m_lvuDisk->viewport()->mapToGlobal(pos));
}

void frmDisk::RefreshRecentMenu() {
    // The submenu is rebuilt whole each time; clear() removes the old entries.
    m_mnuFileRecentImages->clear();
    const auto paths = m_recent.Paths();
    // Numbers start at 1 and follow the order Paths() returns.
    int lNumber = 1;
    for (const std::string& sPath : paths) {
        QAction* a =
            m_mnuFileRecentImages->addAction(ToQString(RecentImageCaption(lNumber++, sPath)));
        a->setToolTip(ToQString(ShownPath(sPath)));
        a->setStatusTip(ToQString(ShownPath(sPath)));
        // The path is copied into the lambda, and OpenImageFile asks about unsaved changes first.
        connect(a, &QAction::triggered, this, [this, sPath] { OpenImageFile(sPath); });
    }
    // An empty list turns the submenu off rather than showing it empty.
    m_mnuFileRecentImages->setEnabled(!paths.empty());
}

} // namespace varnex
