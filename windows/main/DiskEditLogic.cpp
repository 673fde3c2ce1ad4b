/*
 * Carries out the main window's disk edits on an edit session. Each command asks or checks first,
 * then hands its edit to Change, which applies it to the session and shows the result only if
 * nothing threw. ShowEditedDisk copies the session's image into the shared context and rebuilds
 * DiskFiles and the sector map from it. This keeps the three in agreement after every edit, undo
 * and new disk. Failures reach the user through Tell, which also logs them, and yes/no questions
 * go through Ask.
 */
#include "DiskEditLogic.h"

#include "AddPlan.h"
#include "AppError.h"
#include "AsciiText.h"
#include "BootSector.h"
#include "DiskImport.h"
#include "OpusCatalogue.h"
#include "OpusNames.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "TapeImage.h"

#include <algorithm>

namespace varnex {

namespace {

// Looks only after the last separator, so a dot in a folder name does not count. For example,
// "dir.v2/Game.TAP" gives "tap", and a name with no dot gives "".
std::string LowerExtension(const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    const std::string sName = lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
    const std::size_t lDot = sName.rfind('.');
    if (lDot == std::string::npos) return {};
    return LowerAscii(sName.substr(lDot + 1));
}

std::string FileNameOf(const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    return lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
}

// Type 3 and every value above 2 are worded as CODE.
const char* TypeWord(std::uint8_t byType) {
    switch (byType) {
    case 0:
        return "BASIC";
    case 1:
        return "number array";
    case 2:
        return "character array";
    default:
        return "CODE";
    }
}

// "name (CODE at 32768, 6,912 bytes, from game.tap)" for a question.
std::string Mention(const NewOpusFile& file, const std::string& sFrom) {
    std::string sText = OpusNameText(file.sName) + " (" + TypeWord(file.byType);
    // Only CODE files show their load address, taken from the first parameter.
    if (file.byType == 3) sText += " at " + std::to_string(file.wParam1);
    sText += ", " + std::to_string(file.sData.size()) +
             (file.sData.size() == 1 ? " byte" : " bytes") + ", from " + FileNameOf(sFrom) + ")";
    return sText;
}

// Counted(1, "file", "files") gives "1 file", while 0 or 3 give "0 files" or "3 files".
std::string Counted(std::size_t lCount, const char* sOne, const char* sMany) {
    return std::to_string(lCount) + " " + (lCount == 1 ? sOne : sMany);
}

} // namespace

// The comparison ignores case, so "DISK.OPD" counts as an image name.
bool IsDiskImageName(const std::string& sPath) {
    const std::string sExt = LowerExtension(sPath);
    for (const char* s : {"opd", "opu", "img", "scp", "hfe", "raw"})
        if (sExt == s) return true;
    return false;
}

// Any path that is not .tap or .tzx needs a code address, including a path with no extension.
bool NeedsCodeAddress(const std::string& sPath) {
    const std::string sExt = LowerExtension(sPath);
    return sExt != "tap" && sExt != "tzx";
}

bool DiskEditLogic::NewDisk(bool bDoubleSided, const std::string& sLabel) {
    try {
        // The label is checked before the session is touched, so a bad label leaves the current
        // disk as it was.
        const ByteString label = SpectrumNameFromText(sLabel, "The label");
        m_session.Reset(
            OpusDiskEditor::NewDisk(bDoubleSided ? kDoubleSided80 : kSingleSided40, label).Image(),
            false);
        // Clears the sector states, so no earlier read's states are carried over to the map of the
        // blank disk.
        m_sectors = {};
    } catch (const std::exception& e) {
        Tell("No new disk was made: " + ToAppError(e).Description());
        return false;
    }
    ShowEditedDisk();
    return true;
}

UnsavedChoice DiskEditLogic::AskAboutUnsaved(const std::string& sDiskName,
                                             const std::string& sDoing) {
    // With nothing to lose the caller may go ahead without a question.
    if (!IsModified()) return UnsavedChoice::Discard;
    const std::string sDisk = sDiskName.empty() ? "The disk" : "The disk [" + sDiskName + "]";
    // Yes maps to Save and No to Discard. Any other answer, including closing the box, maps to
    // Cancel.
    switch (m_ctx.Prompt.Show(sDisk + " has changes that are not saved.\r\nSave them before " +
                                  sDoing + "?",
                              MessageStyle::SaveDiscardCancel, m_ctx.MessageTitle())) {
    case MessageButton::Yes:
        return UnsavedChoice::Save;
    case MessageButton::No:
        return UnsavedChoice::Discard;
    default:
        return UnsavedChoice::Cancel;
    }
}

bool DiskEditLogic::AddFiles(const std::vector<std::string>& sPaths, std::uint16_t wAddress,
                             bool bAskFirst) {
    // Everything is read and understood before the disk is touched.
    AddPlan plan;
    try {
        // A bad tape reports through its own message. Any other failure names the source it came
        // from, and nothing is added in either case.
        plan = PlanAdd(m_ctx.Files, sPaths, wAddress);
    } catch (const InvalidTape& e) {
        Tell(e.Description()); // its words say that nothing was added
        return false;
    } catch (const std::exception& e) {
        const AppError error = ToAppError(e);
        Tell("Nothing was added: " + error.Source() + ": " + error.Description());
        return false;
    }
    std::vector<std::string> lines;
    std::string sNotes;
    for (const AddSource& source : plan.Sources) {
        for (const NewOpusFile& file : source.Import.Files)
            lines.push_back(Mention(file, source.Path));
        for (const ImportNote& note : source.Import.Notes)
            sNotes += "\r\n  " + FileNameOf(source.Path) + ": " + ImportNoteText(note);
    }
    // Files that yield no importable block still have their notes shown, which explain why nothing
    // was found.
    if (lines.empty()) {
        Tell("Nothing to add: no file holds a block that makes an Opus file." + sNotes);
        return false;
    }
    if (bAskFirst) {
        std::string sText = "Add " + Counted(lines.size(), "file", "files") + " to the disk?";
        for (const std::string& line : lines)
            sText += "\r\n  " + line;
        if (!sNotes.empty()) sText += "\r\nNotes:" + sNotes;
        if (!Ask(sText)) return false;
    }

    std::vector<NameClashFound> clashes;
    try {
        // Clashes are found against an editor over the current image, both with names already on
        // the disk and between the new files themselves.
        clashes = FindNameClashes(plan, OpusDiskEditor(m_session.Image()));
    } catch (const std::exception& e) {
        Tell("Nothing was added: " + ToAppError(e).Description());
        return false;
    }
    // With no clashes the answer is never consulted, so Refuse only stands as a default.
    ClashAnswer answer = ClashAnswer::Refuse;
    if (!clashes.empty()) {
        const std::optional<ClashAnswer> chosen = AskAboutClashes(clashes);
        if (!chosen) return false;
        answer = *chosen;
    }

    std::vector<AddedFile> added;
    // The throw below makes Change report "Nothing was added: every file was skipped..." and
    // return false.
    const bool bChanged = Change("Nothing was added", [&](OpusDiskEditor& disk) {
        added = ApplyAdd(disk, plan, answer);
        // Skipping every file is no change to keep (nor to undo).
        if (std::all_of(added.begin(), added.end(),
                        [](const AddedFile& f) { return f.Outcome == AddOutcome::Skipped; }))
            throw AppError(ErrorNumber::InvalidArgument,
                           "every file was skipped, its name being taken");
    });
    // Notes the question did not show yet.
    if (bChanged && !bAskFirst && !sNotes.empty())
        Tell("Added " + Counted(lines.size(), "file", "files") + ". Notes:" + sNotes,
             MessageStyle::InformationOK);
    return bChanged;
}

std::optional<ClashAnswer>
DiskEditLogic::AskAboutClashes(const std::vector<NameClashFound>& clashes) {
    // The buttons are Rename, Skip, Replace when some clash is with a name on the disk, and Cancel
    // last. answers holds no entry for Cancel.
    std::string sText = clashes.size() == 1 ? "A file to add has a name that is taken:"
                                            : "Files to add have names that are taken:";
    for (const NameClashFound& clash : clashes)
        sText +=
            "\r\n  " + OpusNameText(clash.Name) +
            (clash.Place == ClashPlace::OnDisk ? " (on the disk)" : " (by another file added)");
    const bool bReplace = AnyClashOnDisk(clashes);
    sText += "\r\nRename gives the new file a free name (\"name~1\"), Skip leaves it out";
    sText += bReplace ? ", Replace deletes the disk's file of that name first (new files that "
                        "share a name are renamed)."
                      : ".";
    sText += " Cancel adds nothing.";
    std::vector<std::string> buttons{"Rename", "Skip"};
    std::vector<ClashAnswer> answers{ClashAnswer::Rename, ClashAnswer::Skip};
    if (bReplace) {
        buttons.push_back("Replace");
        answers.push_back(ClashAnswer::Replace);
    }
    buttons.push_back("Cancel");
    const std::size_t lPressed = m_ctx.Prompt.Choose(sText, buttons, 0, m_ctx.MessageTitle());
    // Cancel or any way out lands past the end of answers. With no on-disk clash, Cancel is index
    // 2 against two answers, so the result is nullopt.
    if (lPressed >= answers.size()) return std::nullopt;
    return answers[lPressed];
}

bool DiskEditLogic::DeleteFiles(const std::vector<std::size_t>& indices) {
    // An empty selection is ignored without asking anything.
    if (indices.empty()) return false;
    std::string sText = "Delete " + Counted(indices.size(), "file", "files") + " from the disk?";
    for (const std::size_t lIndex : indices)
        sText += "\r\n  " + FileNameText(lIndex);
    if (!Ask(sText)) return false;
    return Change("Nothing was deleted", [&](OpusDiskEditor& disk) { disk.DeleteFiles(indices); });
}

bool DiskEditLogic::RenameFile(std::size_t lIndex, const std::string& sNewName) {
    if (sNewName.empty()) {
        Tell("A file needs a name: the file was not renamed.");
        return false;
    }
    // An unchanged name is no edit, so nothing is applied and nothing can be undone.
    if (sNewName == FileNameText(lIndex)) return false;
    return Change("The file was not renamed", [&](OpusDiskEditor& disk) {
        disk.RenameFile(lIndex, SpectrumNameFromText(sNewName, "The new name"));
    });
}

bool DiskEditLogic::SetLabel(const std::string& sLabel) {
    // Setting the label it already has returns false without touching the session.
    if (sLabel == LabelText()) return false;
    return Change("The label was not changed", [&](OpusDiskEditor& disk) {
        disk.SetLabel(SpectrumNameFromText(sLabel, "The label"));
    });
}

bool DiskEditLogic::Compact() {
    return Change("The disk was not compacted", [](OpusDiskEditor& disk) { disk.Compact(); });
}

bool DiskEditLogic::RepairBootSector() {
    const ByteString& image = m_session.Image();
    // The repair is offered only when the check against the decided geometry fails.
    if (CheckBootSector(image, DecideGeometry(image).Geometry).Works()) {
        Tell("The boot sector already tells the Opus's DOS the disk's geometry: nothing to "
             "repair.",
             MessageStyle::InformationOK);
        return false;
    }
    return Change("The boot sector was not repaired",
                  [](OpusDiskEditor& disk) { disk.RepairBootSector(NewDiskValue()); });
}

// Returns false when the session has nothing to undo, and leaves the shown disk as it is.
bool DiskEditLogic::Undo() {
    if (!m_session.Undo()) return false;
    ShowEditedDisk();
    return true;
}

// Gives "" when the index or image cannot be read. Questions then show a blank name, and any
// non-empty new name counts as a change.
std::string DiskEditLogic::FileNameText(std::size_t lIndex) const {
    try {
        return OpusNameText(OpusDiskEditor(m_session.Image()).File(lIndex).sName);
    } catch (const std::exception&) {
        return {};
    }
}

std::string DiskEditLogic::LabelText() const {
    try {
        return OpusNameText(OpusDiskEditor(m_session.Image()).Label());
    } catch (const std::exception&) {
        return {};
    }
}

// sWhat starts the failure message, as in "The file was not renamed: ...". The edited disk is
// shown only after a successful Apply.
bool DiskEditLogic::Change(const std::string& sWhat,
                           const std::function<void(OpusDiskEditor&)>& change) {
    try {
        m_session.Apply(change);
    } catch (const std::exception& e) {
        Tell(sWhat + ": " + ToAppError(e).Description());
        return false;
    }
    ShowEditedDisk();
    return true;
}

// The order matters: the image is copied first, then the file list and the map are rebuilt from
// that copy.
void DiskEditLogic::ShowEditedDisk() {
    m_ctx.DiskImage = m_session.Image();
    GetDiskFiles(m_ctx.DiskImage, m_ctx.DiskFiles, m_ctx.ActivityLog);
    m_ctx.DiskDetails.Map = m_sectors.MapOf(m_ctx.DiskImage);
}

// Every message is also written to the activity log at information level.
void DiskEditLogic::Tell(const std::string& sText, MessageStyle eStyle) {
    m_ctx.ActivityLog.LogThis("Disk edit: " + sText, sev_3_Information, false);
    m_ctx.Prompt.Show(sText, eStyle, m_ctx.MessageTitle());
}

bool DiskEditLogic::Ask(const std::string& sText) {
    return m_ctx.Prompt.Show(sText, MessageStyle::QuestionYesNo, m_ctx.MessageTitle()) ==
           MessageButton::Yes;
}

} // namespace varnex
