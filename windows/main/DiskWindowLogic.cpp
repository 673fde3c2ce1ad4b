#include "DiskWindowLogic.h"

#include "AppError.h"
#include "BootSector.h"
#include "DialogFolder.h"
#include "DiskImage.h"
#include "FileWriters.h"
#include "ImageLoader.h"
#include "OpenFailureText.h"
#include "OpusCatalogue.h"
#include "OpusFileDescription.h"
#include "PathRoots.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "FileKind.h"
#include "StepRunner.h"


namespace varnex {

namespace {

// The folder the image dialogs last opened in.

// The last part of a path.
std::string FileNameOf(const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    return lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
}

} // namespace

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
    if (files.empty()) {
        rows.push_back({std::nullopt, "<blank disk>", 7, {}, {}, {}, {}});
        m_sDiskName = "BlankImg";
        return rows;
    }
    rows.reserve(files.size() - 1);
    for (std::size_t i = 1; i < files.size(); ++i) {
        const OpusFileDescription d = DescribeOpusFile(files[i]);
        rows.push_back({static_cast<int>(i), files[i].Entry.Name, d.lIcon, d.sType, d.sParam1,
                        d.sParam2, d.sParam3, IsHiddenFile(files[i])});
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
    if (m_sDiskName.empty() || m_ctx.DiskFiles.empty()) return {};
    const std::size_t lFiles = m_ctx.DiskFiles.size() - 1;
    unsigned long long lBytes = 0;
    for (std::size_t i = 1; i < m_ctx.DiskFiles.size(); ++i)
        lBytes += static_cast<unsigned long long>(std::max(0, m_ctx.DiskFiles[i].DataLength));
    std::string sName = m_sDiskName; // names are padded with spaces to ten characters
    while (!sName.empty() && sName.back() == ' ')
        sName.pop_back();
    std::string sText;
    if (!m_sImagePath.empty()) sText = FileNameOf(m_sImagePath) + "  \xB7  ";
    if (m_bFromDrive) sText = "read from a drive  \xB7  ";
    // A disk made without a label has none to show.
    if (!sName.empty()) sText += sName + "  \xB7  ";
    sText += NumberWithCommas(lFiles) + (lFiles == 1 ? " file" : " files") + "  \xB7  " +
             NumberWithCommas(lBytes) + (lBytes == 1 ? " byte" : " bytes");
    sText += "  \xB7  " + GeometryShortText(m_layout);
    // Any bytes decode as some catalogue; say so when these are unlikely to
    // be an Opus disk at all.
    if (!LooksLikeOpusDisk(m_ctx.DiskImage))
        sText += "  \xB7  does not look like an Opus disk (no boot sector or disk entry)";
    // A disk the Opus's own DOS would read with the wrong geometry.
    else if (!CheckBootSector(m_ctx.DiskImage, m_layout).Works())
        sText += "  \xB7  the boot sector will not tell the DOS its geometry (Disk > Repair "
                 "Boot Sector)";
    if (m_bFromDrive && m_lSidesFilled > 0)
        sText += "  \xB7  " + std::to_string(m_lSidesFilled) +
                 (m_lSidesFilled == 1 ? " side" : " sides") + " with unreadable sectors filled";
    return sText;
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
    ImageLoadResult loaded =
        LoadImageFile(files, sPath, image, m_ctx.ActivityLog, m_ctx.Prompt, m_ctx.MessageTitle());
    if (!loaded.Loaded()) {
        // Without a failure the user declined the file and has been told.
        if (files.Failure()) Tell(UnreadableImageText(sPath, *files.Failure()));
        return false;
    }
    std::optional<DiskCatalogue> catalogue = ReadCatalogue(image);
    if (!catalogue) {
        Tell(NoCatalogueText(sPath, image.empty()));
        return false;
    }
    m_ctx.DiskImage = std::move(image);
    m_ctx.DiskFiles = std::move(catalogue->Files);
    m_ctx.DiskDetails = std::move(loaded.Details);
    m_sImagePath = sPath;
    m_bFromDrive = false;
    return true;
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
    m_sImagePath.clear();
    m_bFromDrive = true;
    m_lSidesFilled = lSidesFilled;
    std::optional<DiskCatalogue> catalogue = ReadCatalogue(m_ctx.DiskImage);
    if (!catalogue) {
        m_ctx.Prompt.Show("There was an error while processing the disk's CATalogue.\r\n"
                          "Disk processing aborted.",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
    m_ctx.DiskFiles = std::move(catalogue->Files);
    return true;
}

std::string DiskWindowLogic::DialogFolder() const {
    if (!m_sImagePath.empty()) return ParentFolder(m_sImagePath);
    return LastDialogFolder(m_ctx.Ini);
}

std::string DiskWindowLogic::ProposedSavePath() const {
    if (!m_sImagePath.empty()) return m_sImagePath;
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

bool DiskWindowLogic::SaveImageAs(const std::string& sPath) {
    if (sPath.empty()) {
        m_ctx.Prompt.Show("Save canceled!", MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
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
    m_ctx.Prompt.Show("Disk image saved as [" + ShownPath(sPath) + "].",
                      MessageStyle::ExclamationOK, m_ctx.MessageTitle());
    return true;
}

} // namespace varnex
