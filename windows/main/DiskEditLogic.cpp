#include "DiskEditLogic.h"

#include "AppError.h"
#include "DiskImport.h"
#include "OpusCatalogue.h"
#include "OpusNames.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "TapeImage.h"

#include <algorithm>
#include <cctype>

namespace varnex {

namespace {

std::string LowerExtension(const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    const std::string sName = lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
    const std::size_t lDot = sName.rfind('.');
    if (lDot == std::string::npos) return {};
    std::string sExt = sName.substr(lDot + 1);
    for (char& ch : sExt)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return sExt;
}

std::string FileNameOf(const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    return lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
}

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
    if (file.byType == 3) sText += " at " + std::to_string(file.wParam1);
    sText += ", " + std::to_string(file.sData.size()) +
             (file.sData.size() == 1 ? " byte" : " bytes") + ", from " + FileNameOf(sFrom) + ")";
    return sText;
}

std::string Counted(std::size_t lCount, const char* sOne, const char* sMany) {
    return std::to_string(lCount) + " " + (lCount == 1 ? sOne : sMany);
}

} // namespace

bool IsDiskImageName(const std::string& sPath) {
    const std::string sExt = LowerExtension(sPath);
    for (const char* s : {"opd", "opu", "img", "scp", "hfe", "raw"})
        if (sExt == s) return true;
    return false;
}

bool NeedsCodeAddress(const std::string& sPath) {
    const std::string sExt = LowerExtension(sPath);
    return sExt != "tap" && sExt != "tzx";
}

std::optional<std::uint16_t> ParseCodeAddress(const std::string& sGiven) {
    std::string sText = sGiven;
    while (!sText.empty() && std::isspace(static_cast<unsigned char>(sText.back())))
        sText.pop_back();
    sText.erase(0, std::min(sText.size(), sText.find_first_not_of(" \t")));
    int lBase = 10;
    if (!sText.empty() && (sText[0] == '#' || sText[0] == '$')) {
        sText.erase(0, 1);
        lBase = 16;
    } else if (sText.size() > 2 && sText[0] == '0' && (sText[1] == 'x' || sText[1] == 'X')) {
        sText.erase(0, 2);
        lBase = 16;
    }
    if (sText.empty() || sText.size() > 5) return std::nullopt;
    unsigned long lValue = 0;
    for (const char ch : sText) {
        const int lDigit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                           : std::isxdigit(static_cast<unsigned char>(ch))
                               ? std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10
                               : 99;
        if (lDigit >= lBase) return std::nullopt;
        lValue = lValue * static_cast<unsigned long>(lBase) + static_cast<unsigned long>(lDigit);
    }
    if (lValue > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(lValue);
}

bool DiskEditLogic::NewDisk(bool bDoubleSided, const std::string& sLabel) {
    try {
        const ByteString label = SpectrumNameFromText(sLabel, "The label");
        m_session.Reset(
            OpusDiskEditor::NewDisk(bDoubleSided ? kDoubleSided80 : kSingleSided40, label).Image(),
            false);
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
    if (!IsModified()) return UnsavedChoice::Discard;
    const std::string sDisk = sDiskName.empty() ? "The disk" : "The disk [" + sDiskName + "]";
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
    struct Source {
        std::string sPath;
        DiskImport import;
    };
    std::vector<Source> sources;
    std::vector<std::string> lines;
    std::vector<std::string> notes;
    for (const std::string& sPath : sPaths) {
        try {
            sources.push_back({sPath, ImportFile(m_ctx.Files, sPath, wAddress)});
        } catch (const InvalidTape& e) {
            Tell(e.Description()); // its words say that nothing was added
            return false;
        } catch (const std::exception& e) {
            Tell("Nothing was added: " + sPath + ": " + ToAppError(e).Description());
            return false;
        }
        for (const NewOpusFile& file : sources.back().import.Files)
            lines.push_back(Mention(file, sPath));
        for (const std::string& note : sources.back().import.Notes)
            notes.push_back(FileNameOf(sPath) + ": " + note);
    }
    std::string sNotes;
    for (const std::string& note : notes)
        sNotes += "\r\n  " + note;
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

    // Names the user chose that the disk (or another new file) already has.
    std::vector<ByteString> taken;
    try {
        const OpusDiskEditor disk(m_session.Image());
        for (std::size_t i = 1; i <= disk.FileCount(); ++i)
            taken.push_back(disk.File(i).sName);
    } catch (const std::exception& e) {
        Tell("Nothing was added: " + ToAppError(e).Description());
        return false;
    }
    std::vector<std::string> clashes;
    for (const Source& source : sources)
        for (std::size_t i = 0; i < source.import.Files.size(); ++i) {
            const ByteString& name = source.import.Files[i].sName;
            const bool bClash = std::any_of(taken.begin(), taken.end(), [&](const ByteString& t) {
                return SameOpusName(t, name);
            });
            if (bClash && !source.import.NamedByUs[i]) clashes.push_back(OpusNameText(name));
            taken.push_back(bClash ? UniqueOpusName(name, taken) : name);
        }
    if (!clashes.empty()) {
        std::string sText = "The disk already has a file named";
        for (std::size_t i = 0; i < clashes.size(); ++i)
            sText += (i == 0 ? " " : ", ") + clashes[i];
        sText += ".\r\nAdd the new files under free names (\"name~1\")? No adds nothing.";
        if (!Ask(sText)) return false;
    }

    const bool bChanged = Change("Nothing was added", [&](OpusDiskEditor& disk) {
        for (const Source& source : sources)
            for (const NewOpusFile& file : source.import.Files)
                disk.AddFile(file, NameClash::Rename);
    });
    // Notes the question did not show yet.
    if (bChanged && !bAskFirst && !sNotes.empty())
        Tell("Added " + Counted(lines.size(), "file", "files") + ". Notes:" + sNotes,
             MessageStyle::InformationOK);
    return bChanged;
}

bool DiskEditLogic::DeleteFiles(const std::vector<std::size_t>& indices) {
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
    if (sNewName == FileNameText(lIndex)) return false;
    return Change("The file was not renamed", [&](OpusDiskEditor& disk) {
        disk.RenameFile(lIndex, SpectrumNameFromText(sNewName, "The new name"));
    });
}

bool DiskEditLogic::SetLabel(const std::string& sLabel) {
    if (sLabel == LabelText()) return false;
    return Change("The label was not changed", [&](OpusDiskEditor& disk) {
        disk.SetLabel(SpectrumNameFromText(sLabel, "The label"));
    });
}

bool DiskEditLogic::Compact() {
    return Change("The disk was not compacted", [](OpusDiskEditor& disk) { disk.Compact(); });
}

bool DiskEditLogic::Undo() {
    if (!m_session.Undo()) return false;
    ShowEditedDisk();
    return true;
}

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

void DiskEditLogic::ShowEditedDisk() {
    m_ctx.DiskImage = m_session.Image();
    GetDiskFiles(m_ctx.DiskImage, m_ctx.DiskFiles, m_ctx.ActivityLog);
    m_ctx.DiskDetails.Map = m_sectors.MapOf(m_ctx.DiskImage);
}

void DiskEditLogic::Tell(const std::string& sText, MessageStyle eStyle) {
    m_ctx.ActivityLog.LogThis("Disk edit: " + sText, sev_3_Information, false);
    m_ctx.Prompt.Show(sText, eStyle, m_ctx.MessageTitle());
}

bool DiskEditLogic::Ask(const std::string& sText) {
    return m_ctx.Prompt.Show(sText, MessageStyle::QuestionYesNo, m_ctx.MessageTitle()) ==
           MessageButton::Yes;
}

} // namespace varnex
