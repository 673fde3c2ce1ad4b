#pragma once
// The main window's editing of the shown disk, apart from any widget: the
// disk as it is now with its undo history and unsaved flag, the questions
// asked before a change (what will be added, which files go, names that
// clash, changes that would be lost) and the messages after one. Each
// change is whole or nothing: a refused change leaves the disk as it was
// and says why. After a change the context's DiskImage and DiskFiles hold
// the edited disk, so the list, the viewers and Save see it.

#include "AddPlan.h"
#include "AppContext.h"
#include "DiskEditSession.h"
#include "EditedSectorMap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

// What the user chose when changes would be lost.
enum class UnsavedChoice { Save, Discard, Cancel };

// True for a file the program opens as a disk (an image or a flux
// capture) rather than one whose contents are added to the disk.
bool IsDiskImageName(const std::string& sPath);

// True when adding sPath needs a load address (it is not a tape).
bool NeedsCodeAddress(const std::string& sPath);

class DiskEditLogic {
public:
    explicit DiskEditLogic(AppContext& ctx) : m_ctx(ctx) {}

    bool IsModified() const { return m_session.IsModified(); }
    bool CanUndo() const { return m_session.CanUndo(); }
    // The caption with "*" after it while the disk has unsaved changes.
    std::string Caption(const std::string& sCaption) const { return m_session.Caption(sCaption); }

    // The context's image is now the disk as opened, read or saved.
    void StartFromContext() {
        m_session.Reset(m_ctx.DiskImage);
        m_sectors = EditedSectorMap(m_ctx.DiskImage, m_ctx.DiskDetails.Map);
    }
    // The context's image now is what its file holds.
    void MarkSaved() { m_session.MarkSaved(); }

    // A blank disk as unsaved changes; false (after saying why) for a
    // label the Spectrum cannot show.
    bool NewDisk(bool bDoubleSided, const std::string& sLabel);

    // Asks what to do with unsaved changes before sDoing ("closing",
    // "opening another disk"); Discard without asking when there are none.
    UnsavedChoice AskAboutUnsaved(const std::string& sDiskName, const std::string& sDoing);

    // The files of sPaths (tapes, or any file as CODE at wAddress). With
    // bAskFirst, one question names what will be added. Names that are
    // taken, on the disk or by another file added, are asked about once
    // (Rename, Skip, Replace for those on the disk, or Cancel); a disk
    // without room says so. True when the disk changed.
    bool AddFiles(const std::vector<std::string>& sPaths, std::uint16_t wAddress, bool bAskFirst);

    // Deletes the catalogue's files at these indices (from 1) after a
    // question naming them.
    bool DeleteFiles(const std::vector<std::size_t>& indices);
    bool RenameFile(std::size_t lIndex, const std::string& sNewName);
    bool SetLabel(const std::string& sLabel);
    bool Compact();
    // Disk > Repair Boot Sector: the boot sector made to tell the Opus's DOS
    // the disk's geometry (BootSector.h). One that does already is left as
    // it is, with a word; a damaged disk is refused, naming its damage.
    bool RepairBootSector();
    bool Undo();

    // The name of the catalogue's file at lIndex as the user types it.
    std::string FileNameText(std::size_t lIndex) const;
    std::string LabelText() const;

private:
    // Runs one change through the session and shows its result; a refusal
    // is told in sWhat's words and changes nothing.
    bool Change(const std::string& sWhat, const std::function<void(OpusDiskEditor&)>& change);
    // The user's answer to names that are taken; none for Cancel.
    std::optional<ClashAnswer> AskAboutClashes(const std::vector<NameClashFound>& clashes);
    void ShowEditedDisk();
    void Tell(const std::string& sText, MessageStyle eStyle = MessageStyle::ExclamationOK);
    bool Ask(const std::string& sText);

    AppContext& m_ctx;
    DiskEditSession m_session;
    // What the load found of each sector, for the disk map of the edited disk.
    EditedSectorMap m_sectors;
};

} // namespace varnex
