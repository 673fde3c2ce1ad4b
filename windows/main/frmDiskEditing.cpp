// The main window's commands that change the shown disk: File > New Disk
// and Save, Edit > Undo, Opus File > Add Files, Delete and Rename, Disk >
// Label, Compact and Repair Boot Sector, and files dropped onto the
// catalogue. The decisions and questions are DiskEditLogic's; these wire
// them to the window.

#include "AddressText.h"
#include "DialogFolder.h"
#include "DiskImport.h"
#include "QtText.h"
#include "frmDisk.h"

#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include <algorithm>

namespace varnex {

namespace {

// Makes an action owned by parent and named so it can be found by name; the default empty key
// sequence leaves it with no shortcut.
QAction* NamedAction(QObject* parent, const char* sCaption, const char* sName,
                     const QKeySequence& shortcut = {}) {
    auto* a = new QAction(sCaption, parent);
    a->setObjectName(sName);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

} // namespace

void frmDisk::BuildEditMenus(QMenu* mnuFile, QMenu* mnuHelp) {
    // New Disk goes just above Read Physical Opus Disk, so BuildMenus must have made that action
    // before calling here.
    QAction* mnuNew = NamedAction(this, "&New Disk...", "mnuFileNewDisk", QKeySequence("Ctrl+N"));
    mnuFile->insertAction(m_mnuFileReadPhysicalOpusDisk, mnuNew);
    connect(mnuNew, &QAction::triggered, this, &frmDisk::NewOpusDisk);

    // Save writes the file the disk came from; Save As keeps asking where.
    m_mnuFileSave = NamedAction(this, "&Save", "mnuFileSave", QKeySequence("Ctrl+S"));
    m_mnuFileSave->setEnabled(false);
    // Save sits just before Save As; the lambda drops the bool that SaveCurrentOpusImage returns,
    // which only the unsaved-changes question needs.
    mnuFile->insertAction(m_mnuFileSaveCurrentOpusImageAs, m_mnuFileSave);
    connect(m_mnuFileSave, &QAction::triggered, this, [this] { SaveCurrentOpusImage(); });
    // BuildMenus gave Ctrl+S to Save As; here Save takes Ctrl+S and Save As moves to Ctrl+Shift+S,
    // so the two never share a key.
    m_mnuFileSaveCurrentOpusImageAs->setShortcut(QKeySequence("Ctrl+Shift+S"));

    QMenu* mnuEdit = new QMenu("&Edit", this);
    mnuEdit->setObjectName("mnuEdit");
    // Edit goes between File and Opus File, so m_mnuOpusFile must already exist.
    menuBar()->insertMenu(m_mnuOpusFile->menuAction(), mnuEdit);
    m_mnuEditUndo = mnuEdit->addAction("&Undo");
    m_mnuEditUndo->setObjectName("mnuEditUndo");
    m_mnuEditUndo->setShortcut(QKeySequence::Undo);
    // Undo stays off until UpdateEditCommands finds DiskEditLogic able to undo.
    m_mnuEditUndo->setEnabled(false);
    connect(m_mnuEditUndo, &QAction::triggered, this, &frmDisk::UndoLastChange);

    // These come after Disk Map, which BuildOpusFileMenu has already added.
    m_mnuOpusFile->addSeparator();
    QAction* mnuAdd = m_mnuOpusFile->addAction("&Add Files...");
    mnuAdd->setObjectName("mnuOpusFileAddFiles");
    mnuAdd->setShortcut(QKeySequence("Ctrl+Shift+A"));
    connect(mnuAdd, &QAction::triggered, this, &frmDisk::AddFilesToDisk);
    m_mnuOpusFileDelete = m_mnuOpusFile->addAction("&Delete");
    m_mnuOpusFileDelete->setObjectName("mnuOpusFileDelete");
    m_mnuOpusFileDelete->setShortcut(QKeySequence::Delete);
    connect(m_mnuOpusFileDelete, &QAction::triggered, this, &frmDisk::DeleteSelectedFile);
    m_mnuOpusFileRename = m_mnuOpusFile->addAction("Re&name...");
    m_mnuOpusFileRename->setObjectName("mnuOpusFileRename");
    m_mnuOpusFileRename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_mnuOpusFileRename, &QAction::triggered, this, &frmDisk::RenameSelectedFile);

    m_mnuDisk = new QMenu("&Disk", this);
    m_mnuDisk->setObjectName("mnuDisk");
    // Disk goes just before Help, after Opus File.
    menuBar()->insertMenu(mnuHelp->menuAction(), m_mnuDisk);
    QAction* mnuLabel = m_mnuDisk->addAction("&Label...");
    mnuLabel->setObjectName("mnuDiskLabel");
    connect(mnuLabel, &QAction::triggered, this, &frmDisk::LabelDisk);
    QAction* mnuCompact = m_mnuDisk->addAction("&Compact");
    mnuCompact->setObjectName("mnuDiskCompact");
    connect(mnuCompact, &QAction::triggered, this, &frmDisk::CompactDisk);
    QAction* mnuRepairBoot = m_mnuDisk->addAction("&Repair Boot Sector");
    mnuRepairBoot->setObjectName("mnuDiskRepairBootSector");
    connect(mnuRepairBoot, &QAction::triggered, this, &frmDisk::RepairBootSector);
    // Sets the enabled states now that every edit action exists.
    UpdateEditCommands();
}

void frmDisk::UpdateEditCommands() {
    // m_mnuDisk is the last pointer BuildEditMenus sets, so once it is non-null every action used
    // below exists; selection changes can call here earlier.
    if (!m_mnuDisk) return; // the menus are still being built
    // Delete and Rename use the same test as the view commands, given whether a file is selected.
    const bool bFile = m_logic.ViewCommandsEnabled(SelectedIndex().has_value());
    m_mnuOpusFileDelete->setEnabled(bFile);
    m_mnuOpusFileRename->setEnabled(bFile);
    m_mnuDisk->setEnabled(m_logic.HasListing());
    m_mnuFileSave->setEnabled(m_logic.HasListing());
    m_mnuEditUndo->setEnabled(m_edit.CanUndo());
}

bool frmDisk::MayReplaceDisk(const std::string& sDoing) {
    std::string sName = m_logic.DiskName();
    // Trailing spaces are cut so the question names the disk without its padding: "GAMES   " is
    // asked about as "GAMES".
    while (!sName.empty() && sName.back() == ' ')
        sName.pop_back();
    switch (m_edit.AskAboutUnsaved(sName, sDoing)) {
    case UnsavedChoice::Save:
        // The save's own result decides, so a cancelled or failed save keeps the shown disk.
        return SaveCurrentOpusImage();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        return false;
    }
    // Reached only for a value outside the three cases; it counts as Cancel.
    return false;
}

bool frmDisk::SaveCurrentOpusImage() {
    // A disk from a capture, a drive or a file that is no plain image is
    // saved as a new image: Save never writes over what it came from.
    const std::string sPath = m_logic.SavePath();
    // An empty path means the disk has no file Save may write, so Save As asks where.
    return sPath.empty() ? SaveCurrentOpusImageAs() : SaveTo(sPath);
}

void frmDisk::NewOpusDisk() {
    // The unsaved-changes question comes before the new-disk dialog, and nothing happens without
    // that dialog.
    if (!m_dialogs.askNewDisk || !MayReplaceDisk("making a new disk")) return;
    const auto choice = m_dialogs.askNewDisk(this);
    // A cancelled dialog or a refused NewDisk stops here, and the list stays as it was.
    if (!choice || !m_edit.NewDisk(choice->bDoubleSided, choice->sLabel)) return;
    m_logic.ShowUnsavedDisk();
    FillFileList();
    // Save As is turned on here because a new disk has no listing from a file to enable it.
    m_mnuFileSaveCurrentOpusImageAs->setEnabled(true);
    UpdateCommands();
}

void frmDisk::AddFilesToDisk() {
    if (!m_logic.HasListing() || !m_dialogs.chooseFilesToAdd) return;
    // Tapes and files to add live apart from the disks: the dialog starts
    // where files were last added from, else where the disk is.
    const std::string sLast = LastDialogFolder(m_ctx.Ini, DialogFolderKind::AddedFiles);
    const std::vector<std::string> sPaths =
        m_dialogs.chooseFilesToAdd(this, sLast.empty() ? m_logic.DialogFolder() : sLast);
    if (sPaths.empty()) return;
    // Only the first chosen file's folder is kept for the next time.
    RememberDialogFolder(m_ctx.Ini, sPaths.front(), DialogFolderKind::AddedFiles);
    std::uint16_t wAddress = kDefaultCodeAddress;
    // Asked once, and only when a file goes on as CODE.
    if (std::any_of(sPaths.begin(), sPaths.end(), NeedsCodeAddress) && m_dialogs.askText) {
        const auto sText = m_dialogs.askText(this, "Add Files",
                                             std::string("Load address for the files that are not "
                                                         "tapes (") +
                                                 kAddressForms + "):",
                                             std::to_string(kDefaultCodeAddress));
        // Cancelling the address question adds nothing.
        if (!sText) return;
        const auto address = ParseAddress(*sText);
        // An unreadable address is reported and nothing is added, rather than falling back to the
        // default.
        if (!address) {
            m_ctx.Prompt.Show("[" + *sText +
                                  "] is not a load address: give a number from 0 to 65535. "
                                  "Nothing was added.",
                              MessageStyle::ExclamationOK, m_ctx.MessageTitle());
            return;
        }
        wAddress = *address;
    }
    // False marks these as chosen in the dialog; AddDroppedFiles passes true.
    AfterEdit(m_edit.AddFiles(sPaths, wAddress, false));
}

void frmDisk::AddDroppedFiles(const std::vector<std::string>& sPaths) {
    // A drop can arrive while no disk is shown, so the user is told rather than the drop being
    // ignored.
    if (!m_logic.HasListing() || m_ctx.DiskImage.empty()) {
        m_ctx.Prompt.Show("There is no disk to add files to: open a disk image or make one "
                          "with File > New Disk first.",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return;
    }
    // Dropped files are never asked for an address: each CODE file gets the default.
    AfterEdit(m_edit.AddFiles(sPaths, kDefaultCodeAddress, true));
}

void frmDisk::DeleteSelectedFile() {
    const std::vector<std::size_t> indices = SelectedIndices();
    // The Delete command's own enabled state is checked as well, the same test UpdateEditCommands
    // applied.
    if (indices.empty() || !m_mnuOpusFileDelete->isEnabled()) return;
    AfterEdit(m_edit.DeleteFiles(indices));
}

void frmDisk::RenameSelectedFile() {
    const auto lIndex = SelectedIndex();
    if (!lIndex || !m_mnuOpusFileRename->isEnabled() || !m_dialogs.askText) return;
    // The current name is both quoted in the question and given as the starting text.
    const std::string sOld = m_edit.FileNameText(static_cast<std::size_t>(*lIndex));
    const auto sNew = m_dialogs.askText(
        this, "Rename", "New name for [" + sOld + "] (up to ten characters):", sOld);
    // A cancelled dialog renames nothing.
    if (!sNew) return;
    AfterEdit(m_edit.RenameFile(static_cast<std::size_t>(*lIndex), *sNew));
}

void frmDisk::LabelDisk() {
    if (!m_logic.HasListing() || !m_dialogs.askText) return;
    const auto sLabel = m_dialogs.askText(
        this, "Label", "The disk's label (up to ten characters):", m_edit.LabelText());
    if (!sLabel) return;
    AfterEdit(m_edit.SetLabel(*sLabel));
}

void frmDisk::CompactDisk() {
    if (!m_logic.HasListing()) return;
    AfterEdit(m_edit.Compact());
}

void frmDisk::RepairBootSector() {
    if (!m_logic.HasListing()) return;
    AfterEdit(m_edit.RepairBootSector());
}

void frmDisk::UndoLastChange() {
    // No listing check here: DiskEditLogic's Undo reports whether anything changed.
    AfterEdit(m_edit.Undo());
}

void frmDisk::AfterEdit(bool bChanged) {
    // An edit that changed nothing leaves the list and the selection as they were.
    if (!bChanged) return;
    // The selection stays at the same place of the catalogue: a renamed
    // file stays selected, and after a delete the file that followed.
    const auto lSelected = SelectedIndex();
    FillFileList();
    if (lSelected)
        for (int r = 0; r < m_sorted.rowCount(); ++r) {
            const QModelIndex index = m_sorted.index(r, 0);
            if (CatalogueModel::FileIndexAt(index) == lSelected) {
                m_lvuDisk->setCurrentIndex(index);
                break;
            }
        }
    // The commands then follow the restored selection.
    UpdateCommands();
}

} // namespace varnex
