#include "AppPaths.h"

#include "FolderTree.h"

namespace varnex {

namespace {
constexpr const char* kIniFileName = "Varnex.Ini";
constexpr const char* kFolderName = "Varnex";

std::string Join(std::string sFolder, const std::string& sName, HostPlatform ePlatform) {
    const char sep = ePlatform == HostPlatform::Windows ? '\\' : '/';
    if (sFolder.empty() || (sFolder.back() != sep && sFolder.back() != '/')) sFolder += sep;
    return sFolder + sName;
}
} // namespace

std::string UserDataFolder(const IEnvironment& env, HostPlatform ePlatform) {
    if (ePlatform == HostPlatform::Windows) {
        const std::string appData = env.Variable("APPDATA");
        return appData.empty() ? std::string() : Join(appData, kFolderName, ePlatform);
    }
    // XDG_DATA_HOME counts only as an absolute path, as the base directory
    // rules say.
    const std::string xdg = env.Variable("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return Join(xdg, kFolderName, ePlatform);
    const std::string home = env.Variable("HOME");
    if (home.empty()) return {};
    return Join(Join(Join(home, ".local", ePlatform), "share", ePlatform), kFolderName, ePlatform);
}

AppPaths DecideAppPaths(const IEnvironment& env, IFileStore& fs, HostPlatform ePlatform) {
    const std::string exeFolder = env.ExecutableFolder();
    // The settings file is the folder + "\Varnex.Ini" by plain concatenation:
    // in a drive root the separator doubles, which every file system accepts.
    const char sep = ePlatform == HostPlatform::Windows ? '\\' : '/';
    AppPaths portable{exeFolder, exeFolder + sep + kIniFileName, true};
    if (fs.IsDirectoryWritable(exeFolder)) return portable;

    const std::string userFolder = UserDataFolder(env, ePlatform);
    if (userFolder.empty() || !MakeFolderTree(fs, userFolder)) return portable;
    return AppPaths{userFolder, Join(userFolder, kIniFileName, ePlatform), false};
}

} // namespace varnex
