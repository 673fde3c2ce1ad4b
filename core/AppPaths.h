#pragma once
// Where the program keeps its settings file and its activity log. A
// portable install (a writable program folder) keeps both beside the
// executable; an installed program whose folder it may not write to keeps
// them in the user's application data folder instead.

#include "HostPlatform.h"
#include "seams/IEnvironment.h"
#include "seams/IFileStore.h"

#include <string>

namespace varnex {

struct AppPaths {
    std::string sLogRootFolder; // given to the logger's LogRootFolder
    std::string sIniFilePath;   // IniFilePath
    bool bPortable = true;      // both beside the executable
};

// The per-user data folder for the program: %APPDATA%\Varnex on Windows,
// $XDG_DATA_HOME/Varnex or else ~/.local/share/Varnex elsewhere; empty when
// the variables it is built from are not set.
std::string UserDataFolder(const IEnvironment& env, HostPlatform ePlatform = kHostPlatform);

// Decides (and, for the per-user folder, creates) where settings and logs
// go. Falls back to the executable's folder when the per-user folder cannot
// be had either, so the log's own failure report still reaches the user.
AppPaths DecideAppPaths(const IEnvironment& env, IFileStore& fs,
                        HostPlatform ePlatform = kHostPlatform);

} // namespace varnex
