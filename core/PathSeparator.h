#pragma once
// Paths are written with the platform's own separator wherever the program's
// rules speak of "\": a backslash on Windows, a slash elsewhere.

#include "HostPlatform.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace varnex {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
// Windows accepts a slash as well; a path typed either way splits the same.
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kPathSeparators = "/";
#endif

inline bool IsPathSeparator(char ch) {
    return kPathSeparators.find(ch) != std::string_view::npos;
}

// Position of the last separator, or npos.
inline std::size_t LastSeparator(std::string_view sPath) {
    return sPath.find_last_of(kPathSeparators);
}

// sFolder + separator + sName, without doubling a separator the folder
// already ends in.
inline std::string JoinPath(std::string_view sFolder, std::string_view sName) {
    std::string out{sFolder};
    if (out.empty() || !IsPathSeparator(out.back())) out.push_back(kPathSeparator);
    out += sName;
    return out;
}

// A path as the user reads it and the log records it, with the platform's
// own separator: Qt's dialogs and drops hand Windows paths over written
// with "/", which Windows users know from no other program. Every message
// and log entry that names a file passes its path through here.
inline std::string ShownPath(std::string_view sPath, HostPlatform ePlatform = kHostPlatform) {
    std::string shown(sPath);
    if (ePlatform == HostPlatform::Windows) std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

} // namespace varnex
