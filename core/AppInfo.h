#pragma once
// What the program knows of itself: its title and version, taken from the
// project declaration of the build.

#include <string>

namespace varnex {

struct AppInfo {
    std::string sTitle;
    int lMajor = 0;
    int lMinor = 0;
    int lRevision = 0;
};

// The title and version this build was made with.
AppInfo ThisProgram();

// " v" + major + "." + minor + "." + revision, the text that follows the
// title in every caption and message title (" v2.0.0").
std::string AppVersionText(const AppInfo& info);

// Major + "." + minor + revision with no separator between the last two
// (2.00 for 2.0.0, 2.15 for 2.1.5), as the VERSION macro gives it.
std::string VersionMacroText(const AppInfo& info);

} // namespace varnex
