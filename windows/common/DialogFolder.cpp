/*
 * Keeps the last-used dialog folders in the settings section "Folders", one key per kind, read and
 * written through IniMgr with an empty file name.
 */
#include "DialogFolder.h"

#include "PathRoots.h"
#include "PathSeparator.h"

namespace varnex {

namespace {
constexpr const char* kFoldersSection = "Folders";
const char* KeyOf(DialogFolderKind eKind) {
    return eKind == DialogFolderKind::AddedFiles ? "AddFiles" : "Images";
}
} // namespace

std::string LastDialogFolder(IniMgr& ini, DialogFolderKind eKind) {
    return ini.ReadIniValue(kFoldersSection, KeyOf(eKind), "", "");
}

void RememberDialogFolder(IniMgr& ini, const std::string& sChosenPath, DialogFolderKind eKind) {
    const std::string sFolder = ParentFolder(sChosenPath);
    // When ParentFolder yields nothing, the folder remembered before is kept, not cleared.
    if (!sFolder.empty()) ini.WriteIniValue(kFoldersSection, KeyOf(eKind), sFolder, "");
}

std::string InLastDialogFolder(IniMgr& ini, const std::string& sName) {
    const std::string sFolder = LastDialogFolder(ini);
    return sFolder.empty() || sName.empty() ? sName : JoinPath(sFolder, sName);
}

} // namespace varnex
