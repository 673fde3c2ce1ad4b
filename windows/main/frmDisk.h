#pragma once
// The main window: the catalogue of the current disk, the commands that
// replace or save the disk image, and the opening of files in viewers.

#include "CatalogueModel.h"
#include "DiskEditLogic.h"
#include "DiskWindowLogic.h"
#include "ImageFileDialogs.h"
#include "RecentImages.h"
#include "ViewerOpeners.h"

#include <QMainWindow>
#include <QSortFilterProxyModel>

class QAction;
class QLabel;
class QMenu;
class QTreeView;

namespace varnex {

class frmDisk : public QMainWindow {
    Q_OBJECT
public:
    frmDisk(AppContext& ctx, ViewerOpeners openers,
            ImageFileDialogs dialogs = PlatformImageFileDialogs(), QWidget* parent = nullptr);

    // Enables the physical read exactly when the driver answered, sets the
    // caption and shows the window without blocking.
    void StartUp(bool bDriverPresent);

    void FillFileList();

    // Opens an image as the Open command does once its dialog has a path:
    // from the command line, a drop or the recent list. True when listed.
    bool OpenImageFile(const std::string& sPath);

    // Opens the file of the selected row in the viewer its type calls for,
    // as a double click or Enter does.
    void OpenSelectedByType();

    // Where today's activity log is, for the messages and Help > About.
    void SetLogFileSource(std::function<std::string()> todaysLogFile) {
        m_logic.SetLogFileSource(std::move(todaysLogFile));
    }

    const DiskWindowLogic& Logic() const { return m_logic; }
    const DiskEditLogic& Editing() const { return m_edit; }
    QTreeView* FileList() const { return m_lvuDisk; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps the window's size and place for the next start.
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the window, a change of its image file by another
    // program is offered for reloading.
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void BuildOpusFileMenu();
    void ShowAbout();
    void ReadPhysicalOpusDisk();
    void OpenExistingOpusImageFile();
    // Save As: the dialog, then SaveTo; false when cancelled or failed.
    bool SaveCurrentOpusImageAs();
    // Writes the disk to sPath after the checks of what is there; the disk
    // is then that file.
    bool SaveTo(const std::string& sPath);
    void ShowViewer(ViewerKind eKind);
    void ShowDiskMap();
    std::optional<int> SelectedIndex() const;
    // Every selected file, in catalogue order.
    std::vector<std::size_t> SelectedIndices() const;
    void RefreshRecentMenu();
    void AfterListing();
    void UpdateCommands();
    void ShowFileContextMenu(const QPoint& pos);
    // The size and place of the last run, fitted to the screen; the first
    // run's size, fitted likewise.
    void RestorePlacement();

    // Editing the shown disk (frmDiskEditing.cpp).
    void BuildEditMenus(QMenu* mnuFile, QMenu* mnuHelp);
    void UpdateEditCommands();
    // Before the shown disk is replaced or the window closes: false when
    // the user cancelled or chose Save and the save failed.
    bool MayReplaceDisk(const std::string& sDoing);
    bool OpenChosenImageFile(const std::string& sPath);
    bool SaveCurrentOpusImage();
    void NewOpusDisk();
    void AddFilesToDisk();
    void AddDroppedFiles(const std::vector<std::string>& sPaths);
    void DeleteSelectedFile();
    void RenameSelectedFile();
    void LabelDisk();
    void CompactDisk();
    void RepairBootSector();
    void UndoLastChange();
    // The image file changed under a disk with no unsaved changes: offered
    // for reloading.
    void OfferReloadOfChangedFile();
    // The list, caption and commands after a change to the disk, keeping
    // the selected file's row selected where it still exists.
    void AfterEdit(bool bChanged);

    AppContext& m_ctx;
    ViewerOpeners m_openers;
    ImageFileDialogs m_dialogs;
    DiskWindowLogic m_logic;
    DiskEditLogic m_edit;
    RecentImages m_recent;
    CatalogueModel m_model;
    QSortFilterProxyModel m_sorted;

    QTreeView* m_lvuDisk = nullptr;
    QLabel* m_lblStatus = nullptr;
    QAction* m_mnuFileReadPhysicalOpusDisk = nullptr;
    QAction* m_mnuFileSaveCurrentOpusImageAs = nullptr;
    QMenu* m_mnuOpusFile = nullptr;
    QMenu* m_mnuFileRecentImages = nullptr;
    QAction* m_mnuOpusFileViewAs[3] = {};
    QAction* m_mnuOpen = nullptr; // the context menu's open by type
    QAction* m_mnuFileSave = nullptr;
    QAction* m_mnuEditUndo = nullptr;
    QAction* m_mnuOpusFileDelete = nullptr;
    QAction* m_mnuOpusFileRename = nullptr;
    QMenu* m_mnuDisk = nullptr;
};

} // namespace varnex
