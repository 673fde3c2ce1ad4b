#include "DiskWindowLogic.h"

#include "AppError.h"
#include "DiskImage.h"
#include "FileWriters.h"
#include "ImageLoader.h"
#include "OpusCatalogue.h"
#include "OpusFileDescription.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "StepRunner.h"

#include <cctype>

namespace varnex {

namespace {

constexpr int kScreenLength = 6912;

std::string WithThousands(unsigned long long value) {
    std::string s = std::to_string(value);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

} // namespace

ViewerKind ViewerForFile(const OpusFileInfo& file) {
    switch (file.FileType) {
    case 0:
        return ViewerKind::Program;
    case 1:
    case 2:
        return ViewerKind::Bytes;
    case 3:
        return file.DataLength == kScreenLength ? ViewerKind::Screen : ViewerKind::Bytes;
    default:
        return ViewerKind::None;
    }
}

std::optional<int> IndexFromKey(const std::string& sKey) {
    int lIndex = 0;
    std::size_t i = 0;
    for (; i < sKey.size() && std::isdigit(static_cast<unsigned char>(sKey[i])); ++i) {
        if (lIndex > 100000) return std::nullopt; // no catalogue holds that many
        lIndex = lIndex * 10 + (sKey[i] - '0');
    }
    if (i == 0) return std::nullopt;
    return lIndex;
}

std::vector<CatalogueRow> DiskWindowLogic::FillFileList() {
    std::vector<CatalogueRow> rows;
    m_bBlank = true;
    m_sDiskName.clear();
    const auto& files = m_ctx.DiskFiles;
    if (files.empty()) {
        rows.push_back({"D", "<blank disk>", 7, {}, {}, {}, {}});
        m_sDiskName = "BlankImg";
        return rows;
    }
    rows.reserve(files.size() - 1);
    for (std::size_t i = 1; i < files.size(); ++i) {
        const OpusFileDescription d = DescribeOpusFile(files[i]);
        rows.push_back({std::to_string(i) + "_F", files[i].Entry.Name, d.lIcon, d.sType, d.sParam1,
                        d.sParam2, d.sParam3});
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
    std::string sText = sName + "  \xB7  " + WithThousands(lFiles) +
                        (lFiles == 1 ? " file" : " files") + "  \xB7  " + WithThousands(lBytes) +
                        (lBytes == 1 ? " byte" : " bytes");
    // Any bytes decode as some catalogue; say so when these are unlikely to
    // be an Opus disk at all.
    if (!LooksLikeOpusDisk(m_ctx.DiskImage))
        sText += "  \xB7  does not look like an Opus disk (no boot sector or disk entry)";
    return sText;
}

bool DiskWindowLogic::OpenImageFile(const std::string& sPath) {
    // The open dialog offers only files that exist; a path from the command
    // line, a drop or the recent list may name one that has gone.
    if (!m_ctx.Files.Exists(sPath)) {
        m_ctx.Prompt.Show("File [" + ShownPath(sPath) + "] not found.", MessageStyle::ExclamationOK,
                          m_ctx.MessageTitle());
        return false;
    }
    ByteString image;
    if (!LoadImageFile(sPath, image, m_ctx.ActivityLog, m_ctx.Prompt, m_ctx.MessageTitle()))
        return false;
    std::vector<OpusFileInfo> files;
    if (!GetDiskFiles(image, files, m_ctx.ActivityLog)) return false;
    m_ctx.DiskImage = std::move(image);
    m_ctx.DiskFiles = std::move(files);
    return true;
}

bool DiskWindowLogic::AfterPhysicalRead(bool bCanceled) {
    if (bCanceled) {
        m_ctx.Prompt.Show("Disk read canceled, keeping old image if any!",
                          MessageStyle::InformationOK, m_ctx.MessageTitle());
        return false;
    }
    m_sDiskName.clear();
    if (!GetDiskFiles(m_ctx.DiskImage, m_ctx.DiskFiles, m_ctx.ActivityLog)) {
        m_ctx.Prompt.Show("There was an error while processing the disk's CATalogue.\r\n"
                          "Disk processing aborted.",
                          MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
    return true;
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
        StepRunner(m_ctx.ActivityLog, "mnuFileSaveCurrentOpusImageAs", ErrorEnding::SpaceParenIn)
            .Report(ToAppError(e), 4);
        m_ctx.Prompt.Show(kSaveFailedMessage, MessageStyle::ExclamationOK, m_ctx.MessageTitle());
        return false;
    }
    m_ctx.Prompt.Show("Disk image saved as [" + ShownPath(sPath) + "].",
                      MessageStyle::ExclamationOK, m_ctx.MessageTitle());
    return true;
}

} // namespace varnex
