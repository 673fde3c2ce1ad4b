#include "DialogFolder.h"

#include "PathRoots.h"
#include "PathSeparator.h"

namespace varnex {

namespace {
constexpr const char* kFoldersSection = "Folders";
constexpr const char* kImagesKey = "Images";
} // namespace

std::string LastDialogFolder(IniMgr& ini) {
    return ini.ReadIniValue(kFoldersSection, kImagesKey, "", "");
}

void RememberDialogFolder(IniMgr& ini, const std::string& sChosenPath) {
    const std::string sFolder = ParentFolder(sChosenPath);
    if (!sFolder.empty()) ini.WriteIniValue(kFoldersSection, kImagesKey, sFolder, "");
}

std::string InLastDialogFolder(IniMgr& ini, const std::string& sName) {
    const std::string sFolder = LastDialogFolder(ini);
    return sFolder.empty() || sName.empty() ? sName : JoinPath(sFolder, sName);
}

} // namespace varnex
