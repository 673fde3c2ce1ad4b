#include "DiskWindowLogic.h"

#include "AppError.h"
#include "BootSector.h"
#include "CatalogueEntry.h"
#include "DialogFolder.h"
#include "DiskImage.h"
#include "FileDamage.h"
#include "FileKind.h"
#include "FileWriters.h"
#include "ImageLoader.h"
#include "OpenFailureText.h"
#include "OpusCatalogue.h"
#include "OpusDiskEditor.h"
#include "OpusFileDescription.h"
#include "PathRoots.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "StepRunner.h"

namespace varnex {

ViewerKind ViewerForFile(const OpusFileInfo& file) {
    if (FileTypeOf(file) == SpectrumFileType::Basic) return ViewerKind::Program;
    return IsScreenFile(file) ? ViewerKind::Screen : ViewerKind::Bytes;
}

std::vector<CatalogueRow> DiskWindowLogic::FillFileList() {
    std::vector<CatalogueRow> rows;
    m_bBlank = true;
    m_bListed = true;
    m_sDiskName.clear();
    // Every change of the disk is listed before its status is shown.
    m_layout = DecideGeometry(m_ctx.DiskImage).Geometry;
    const auto& files = m_ctx.DiskFiles;
    m_lDamagedFiles = 0;
    if (!m_sCatalogueTrouble.empty()) {
        // Nothing read from a damaged catalogue is listed as a file.
        rows.push_back(
            {std::nullopt, "<the catalogue could not be read>", 7, {}, {}, {}, {}, false, {}});
        if (!files.empty()) m_sDiskName = files[0].Entry.Name;
        return rows;
    }
    if (files.empty()) {
        rows.push_back({std::nullopt, "<blank disk>", 7, {}, {}, {}, {}, false, {}});
        m_sDiskName = "BlankImg";
        return rows;
    }
    rows.reserve(files.size() - 1);
    const std::vector<std::string> damage = FileDamageTexts(m_ctx.DiskImage, m_ctx.DiskDetails);
    for (std::size_t i = 1; i < files.size(); ++i) {
        const OpusFileDescription d = DescribeOpusFile(files[i]);
        rows.push_back({static_cast<int>(i), files[i].Entry.Name, d.lIcon, d.sType, d.sParam1,
                        d.sParam2, d.sParam3, IsHiddenFile(files[i]),
                        i < damage.size() ? damage[i] : std::string()});
        if (!rows.back().sDamage.empty()) ++m_lDamagedFiles;
    }
    m_bBlank = false;
    m_sDiskName = files[0].Entry.Name;
    return rows;
}

std::string DiskWindowLogic::Caption() const {
    // Only a listing sets a disk name; the window asks for the caption
    // after a listing and at start.
    if (m_sDiskName.empty()) return m_ctx.MessageTitle();
    return m_ctx.MessageTitle() + " - [" + m_sDiskName + "]";
}

std::string DiskWindowLogic::StatusText() const {
    if (!m_sCatalogueTrouble.empty()) {
        std::string sText = m_sImagePath.empty() ? "read from a drive" : m_sShownName;
        return sText + "  \xB7  " + m_sCatalogueTrouble + " (" + kDiskMapPointer + ")";
    }
    if (m_sDiskName.empty() || m_ctx.DiskFiles.empty()) return {};
    const std::size_t lFiles = m_ctx.DiskFiles.size() - 1;
    unsigned long long lBytes = 0;
    for (std::size_t i = 1; i < m_ctx.DiskFiles.size(); ++i)
        lBytes += static_cast<unsigned long long>(std::max(0, m_ctx.DiskFiles[i].DataLength));
    std::string sName = m_sDiskName; // names are padded with spaces to ten characters
    while (!sName.empty() && sName.back() == ' ')
        sName.pop_back();
    std::string sText;
    if (!m_sImagePath.empty()) sText = m_sShownName + "  \xB7  ";
    if (m_bFromDrive) sText = "read from a drive  \xB7  ";
    // A disk made without a label has none to show.
    if (!sName.empty()) sText += sName + "  \xB7  ";
    sText += NumberWithCommas(lFiles) + (lFiles == 1 ? " file" : " files") + "  \xB7  " +
             NumberWithCommas(lBytes) + (lBytes == 1 ? " byte" : " bytes");
    sText += "  \xB7  " + GeometryShortText(m_layout);
    if (const auto lFree = FreeBlocks())
        sText += "  \xB7  " + NumberWithCommas(*lFree) + " blocks free";
    // Any bytes decode as some catalogue; say so when these are unlikely to
    // be an Opus disk at all.
    if (!LooksLikeOpusDisk(m_ctx.DiskImage))
        sText += "  \xB7  does not look like an Opus disk (no boot sector or disk entry)";
    // A disk the Opus's own DOS would read with the wrong geometry.
    else if (!CheckBootSector(m_ctx.DiskImage, m_layout).Works())
        sText += "  \xB7  the boot sector will not tell the DOS its geometry (Disk > Repair "
                 "Boot Sector)";
    if (m_lDamagedFiles > 0)
        sText += "  \xB7  " + NumberWithCommas(m_lDamagedFiles) +
                 (m_lDamagedFiles == 1 ? " file" : " files") + " with damaged sectors (" +
                 kDiskMapPointer + ")";
    if (m_bFromDrive && m_lSidesFilled > 0)
        sText += "  \xB7  " + std::to_string(m_lSidesFilled) +
                 (m_lSidesFilled == 1 ? " side" : " sides") + " with unreadable sectors filled";
    return sText;
}

std::optional<std::size_t> DiskWindowLogic::FreeBlocks() const {
    // A disk the editor cannot read safely has no free space to speak of.
    try {
        return OpusDiskEditor(m_ctx.DiskImage).FreeBlocks();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool DiskWindowLogic::OpenImageFile(const std::string& sPath) {
    // The open dialog offers only files that exist; a path from the command
    // line, a drop or the recent list may name one that has gone, or a
    // folder. Nothing but a regular file is handed to the loader.
    const FileKind eKind = m_ctx.Files.KindOf(sPath);
    if (eKind == FileKind::Missing && !m_ctx.Files.Exists(sPath)) {
        Tell("File [" + ShownPath(sPath) + "] not found.");
        return false;
    }
    if (eKind != FileKind::Regular && eKind != FileKind::Missing) {
        Tell(NotAnImageFileText(sPath, eKind));
        return false;
    }
    ReadFailureWitness files(m_ctx.Files);
    ByteString image;
    ImageLoadResult loaded = LoadImageFile(files, sPath, image, m_ctx.ActivityLog, m_ctx.Prompt,
                                           m_ctx.MessageTitle(), kDiskMapPointer);
    if (!loaded.Loaded()) {
        // Without a failure the user declined the file and has been told.
        if (files.Failure()) Tell(UnreadableImageText(sPath, *files.Failure()));
        return false;
    }
    const std::string sTroubleBefore = m_sCatalogueTrouble;
    std::optional<std::vector<OpusFileInfo>> listed = TrustedFiles(image, loaded.Details.Map);
    if (!listed) {
        m_sCatalogueTrouble = sTroubleBefore;
        Tell(NoCatalogueText(sPath, image.empty()));
        return false;
    }
    // Any bytes decode as some catalogue: files of junk are not shown in
    // place of a disk unless the user wants them. (A capture that lost its
    // catalogue has said so, and its map is worth seeing.)
    const bool bLooksLikeOpus = LooksLikeOpusDisk(image);
    if (!bLooksLikeOpus && m_sCatalogueTrouble.empty() &&
        Ask("[" + ShownPath(sPath) +
                "] does not look like an Opus disk (no boot sector or disk entry): open it "
                "anyway?",
            {"&Yes", "&No"}, 1) != 0) {
        m_ctx.ActivityLog.LogThis("Image not opened: [" + ShownPath(sPath) +
                                      "] does not look like an Opus disk, and the user kept "
                                      "the disk shown before.",
                                  sev_3_Information, false);
        m_sCatalogueTrouble = sTroubleBefore;
        return false;
    }
    const bool bImageFile = loaded.Details.Origin == DiskOrigin::ImageFile;
    ForgetImageFile();
    if (bImageFile) m_fileAsKnown = FingerprintOf(sPath, image);
    // Only a plain sector image of an Opus disk is written over by Save; a
    // capture, or a file that needed the user's word to open, is not.
    m_bSaveInPlace = bImageFile && !loaded.SizeQuestionAsked && bLooksLikeOpus;
    m_ctx.DiskImage = std::move(image);
    m_ctx.DiskFiles = std::move(*listed);
    m_ctx.DiskDetails = std::move(loaded.Details);
    m_sImagePath = sPath;
    m_sShownName = ShownImageName(m_ctx.Files, sPath);
    m_bFromDrive = false;
    return true;
}

void DiskWindowLogic::ForgetImageFile() {
    m_sImagePath.clear();
    m_sShownName.clear();
    m_fileAsKnown.reset();
    m_changeDeclined.reset();
    m_bSaveInPlace = false;
}

std::size_t DiskWindowLogic::Ask(const std::string& sText, std::vector<std::string> buttons,
                                 std::size_t lDefault) {
    if (!m_ask) return lDefault;
    return m_ask({m_ctx.MessageTitle(), sText, std::move(buttons), lDefault});
}

std::optional<DiskCatalogue> DiskWindowLogic::ReadCatalogue(std::string_view image) {
    std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, m_ctx.ActivityLog);
    // What was found damaged is kept in the log; the trapped errors among
    // it are there already, in their own form.
    if (catalogue)
        for (const DecodeNote& note : catalogue->Notes)
            if (!IsLoggedAsError(note.Kind))
                m_ctx.ActivityLog.LogThis("Disk catalogue: " + DecodeNoteText(note), sev_2_Warning,
                                          false);
    return catalogue;
}

std::optional<std::vector<OpusFileInfo>> DiskWindowLogic::TrustedFiles(std::string_view image,
                                                                       const SectorMap& map) {
    std::optional<DiskCatalogue> catalogue = ReadCatalogue(image);
    const std::optional<SectorReport> unread = UnreadCatalogueSector(map);
    m_sCatalogueTrouble.clear();
    if (!unread) {
        if (!catalogue) return std::nullopt;
        return std::move(catalogue->Files);
    }
    m_sCatalogueTrouble = UnreadCatalogueText(*unread, map.Geometry);
    m_ctx.ActivityLog.LogThis("Disk catalogue: " + m_sCatalogueTrouble, sev_2_Warning, false);
    std::vector<OpusFileInfo> files;
    // The disk's own entry (its label) is kept only where its sector came
    // whole.
    const std::size_t lUnreadAt = ImageOffsetOf(map.Geometry, unread->Place);
    const std::size_t lEntryAt = CatalogueEntryOffset(0);
    const bool bEntryWhole =
        lUnreadAt >= lEntryAt + OpusGeometry::EntrySize ||
        lUnreadAt + static_cast<std::size_t>(map.Geometry.SectorBytes) <= lEntryAt;
    if (catalogue && !catalogue->Files.empty() && bEntryWhole)
        files.push_back(std::move(catalogue->Files.front()));
    return files;
}

void DiskWindowLogic::Tell(const std::string& sText) {
    // Kept in the log as well, where a report of the problem can quote it.
    m_ctx.ActivityLog.LogThis("Image not opened: " + sText, sev_2_Warning, false);
    m_ctx.Prompt.Show(sText, MessageStyle::ExclamationOK, m_ctx.MessageTitle());
}

bool DiskWindowLogic::AfterPhysicalRead(bool bCanceled, int lSidesFilled) {
    if (bCanceled) {
        m_ctx.Prompt.Show("Disk read canceled, keeping old image if any!",
                          MessageStyle::InformationOK, m_ctx.MessageTitle());
        return false;
    }
    m_sDiskName.clear();
    ForgetImageFile();
    m_bFromDrive = true;
    m_lSidesFilled = lSidesFilled;
    std::optional<std::vector<OpusFileInfo>> listed =
        TrustedFiles(m_ctx.DiskImage, m_ctx.DiskDetails.Map);
    if (!listed) {
        m_ctx.Prompt.Show("There was an error while processing the disk's CATalogue.\r\n"
                          "Disk processing aborted.",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
    m_ctx.DiskFiles = std::move(*listed);
    return true;
}

std::string DiskWindowLogic::DialogFolder() const {
    if (!m_sImagePath.empty()) return ParentFolder(m_sImagePath);
    return LastDialogFolder(m_ctx.Ini);
}

std::string DiskWindowLogic::ProposedSavePath() const {
    if (m_bSaveInPlace && !FileDiffersFromKnown()) return m_sImagePath;
    // A capture, or a file that is not the disk's own plain image, keeps
    // what it holds: the disk is offered a new name beside it.
    if (!m_sImagePath.empty()) return FreeImageNameBeside(m_ctx.Files, m_sImagePath);
    std::string sName = m_sDiskName;
    while (!sName.empty() && sName.back() == ' ')
        sName.pop_back();
    // A Spectrum name may hold characters no file name can.
    for (char& ch : sName)
        if (IsPathSeparator(ch) ||
            std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos)
            ch = '_';
    const std::string sFolder = DialogFolder();
    if (sName.empty()) return sFolder;
    return sFolder.empty() ? sName + ".opd" : JoinPath(sFolder, sName + ".opd");
}

void DiskWindowLogic::RememberDialogFolder(const std::string& sChosenPath) {
    varnex::RememberDialogFolder(m_ctx.Ini, sChosenPath);
}

bool DiskWindowLogic::CanSaveImage() {
    if (!m_sDiskName.empty()) return true;
    m_ctx.Prompt.Show("No disk image to save!", MessageStyle::ExclamationOK, m_ctx.MessageTitle());
    return false;
}

SaveCheck DiskWindowLogic::CheckSaveTarget(const std::string& sPath) {
    const std::string sShown = "[" + ShownPath(sPath) + "]";
    if (m_fileAsKnown && sPath == m_sImagePath) {
        if (FileDiffersFromKnown()) {
            switch (Ask(sShown + " has changed since it was opened here: another program wrote "
                                 "to it. Overwrite it with the disk shown, losing those changes, "
                                 "or save the disk under another name?",
                        {"&Overwrite", "Save &As...", "Cancel"}, 1)) {
            case 0:
                return SaveCheck::Write;
            case 1:
                return SaveCheck::SaveAsInstead;
            default:
                return SaveCheck::Cancel;
            }
        }
        return SaveCheck::Write;
    }
    if (const auto sWhat = NotASectorImage(m_ctx.Files, sPath))
        return Ask(sShown + " is " + *sWhat +
                       ", not a sector image: saving the disk there replaces what it holds. "
                       "Replace it?",
                   {"&Replace", "Cancel"}, 1) == 0
                   ? SaveCheck::Write
                   : SaveCheck::Cancel;
    return SaveCheck::Write;
}

void DiskWindowLogic::SavedAs(const std::string& sPath) {
    ForgetImageFile();
    m_sImagePath = sPath;
    m_sShownName = ShownImageName(m_ctx.Files, sPath);
    m_fileAsKnown = FingerprintOf(sPath, m_ctx.DiskImage);
    m_bSaveInPlace = true;
    m_bFromDrive = false;
}

std::string DiskWindowLogic::SavedText(const std::string& sPath) {
    return "Disk image saved as [" + ShownPath(sPath) + "].";
}

bool DiskWindowLogic::FileDiffersFromKnown() const {
    if (!m_fileAsKnown) return false;
    const std::optional<FileFingerprint> now = TakeFingerprint(m_ctx.Files, m_sImagePath);
    // The time alone proves nothing (a copy keeps it, a touch changes it):
    // the bytes decide.
    return now && !SameBytes(*now, *m_fileAsKnown);
}

bool DiskWindowLogic::ImageFileChangedOutside() {
    // The bytes decide: a file system with a coarse clock (FAT keeps two
    // seconds) can take a change of the same size at the same time.
    if (!m_fileAsKnown) return false;
    const std::optional<FileFingerprint> now = TakeFingerprint(m_ctx.Files, m_sImagePath);
    if (!now || SameBytes(*now, *m_fileAsKnown)) return false;
    return !(m_changeDeclined && SameBytes(*m_changeDeclined, *now));
}

bool DiskWindowLogic::AskReloadChangedFile() {
    if (Ask("[" + ShownPath(m_sImagePath) +
                "] has changed since it was opened here: another program wrote to it. Reload "
                "it?",
            {"&Reload", "&Keep the Disk Shown"}, 0) == 0)
        return true;
    m_changeDeclined = TakeFingerprint(m_ctx.Files, m_sImagePath);
    return false;
}

bool DiskWindowLogic::SaveImageAs(const std::string& sPath) {
    if (sPath.empty()) return false;
    try {
        BusyGuard busy(m_ctx.Busy);
        m_ctx.Files.Replace(sPath, m_ctx.DiskImage);
    } catch (const std::exception& e) {
        const AppError error = ToAppError(e);
        StepRunner(m_ctx.ActivityLog, "mnuFileSaveCurrentOpusImageAs", ErrorEnding::SpaceParenIn)
            .Report(error, 4);
        const std::string sLog = TodaysLogFile();
        m_ctx.Prompt.Show(CouldNotSaveText(error) +
                              (sLog.empty() ? "" : "\r\nThe activity log has the details: " + sLog),
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
    return true;
}

} // namespace varnex
