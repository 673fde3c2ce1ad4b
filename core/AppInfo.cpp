#include "AppInfo.h"

namespace varnex {

AppInfo ThisProgram() {
    return AppInfo{VARNEX_TITLE, VARNEX_VERSION_MAJOR, VARNEX_VERSION_MINOR, VARNEX_VERSION_PATCH};
}

std::string AppVersionText(const AppInfo& info) {
    return " v" + std::to_string(info.lMajor) + "." + std::to_string(info.lMinor) + "." +
           std::to_string(info.lRevision);
}

std::string VersionMacroText(const AppInfo& info) {
    return std::to_string(info.lMajor) + "." + std::to_string(info.lMinor) +
           std::to_string(info.lRevision);
}

} // namespace varnex
