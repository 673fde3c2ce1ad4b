#pragma once
// What the program knows of itself: its title and version. On Windows they
// are read from the version resource of the running executable, so that
// what Explorer shows and what the program says agree; elsewhere (and for an
// executable without that resource) they are the project declaration of the
// build.

#include <optional>
#include <string>

namespace varnex {

struct AppInfo {
    std::string sTitle;
    int lMajor = 0;
    int lMinor = 0;
    int lRevision = 0;
};

// The title and version of the running program (read once per run).
AppInfo ThisProgram();

// The title and version this build was made with.
AppInfo BuildAppInfo();

#ifdef _WIN32
// The product name and file version of the version resource of the file at
// sPath (UTF-8), or nothing when it has none or it lacks either.
std::optional<AppInfo> VersionResourceOf(const std::string& sPath);
#endif

// " v" + major + "." + minor + "." + revision, the text that follows the
// title in every caption and message title (" v2.0.0").
std::string AppVersionText(const AppInfo& info);

// Major + "." + minor + revision with no separator between the last two
// (2.00 for 2.0.0, 2.15 for 2.1.5), as the VERSION macro gives it.
std::string VersionMacroText(const AppInfo& info);

} // namespace varnex
