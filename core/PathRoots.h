#pragma once
// Where a path's root ends and which folder holds a path, by the rules of
// either platform: "/" on POSIX; on Windows a drive ("C:\", or "C:" for the
// drive's current folder), a network share ("\\server\share\"), a
// "\\?\" or "\\.\" prefixed path, or the current drive's root ("\"). A walk
// up a path stops at its root: above "C:\" or "\\server\share\" there is
// nothing to look at or to make.

#include "HostPlatform.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varnex {

// What a Windows path starts with, as its root says.
enum class WindowsRootKind {
    None,          // a relative path ("dir\file")
    CurrentDrive,  // the current drive's root ("\dir")
    DriveRelative, // a drive's current folder ("C:dir")
    Drive,         // a drive's root ("C:\dir")
    Share,         // a network share ("\\server\share\dir")
    ExtendedDrive, // "\\?\C:\dir" (or "\\.\C:\dir")
    ExtendedShare, // "\\?\UNC\server\share\dir" (or after "\\.\")
    Device,        // any other "\\?\" or "\\.\" path ("\\.\COM1")
};

struct WindowsRoot {
    WindowsRootKind Kind = WindowsRootKind::None;
    std::size_t Length = 0; // its separator included
};

// The root of a Windows path; "/" and "\" both separate. The file layer's
// wide paths are read by the same rules as the program's UTF-8 ones.
WindowsRoot ParseWindowsRoot(std::string_view sPath);
WindowsRoot ParseWindowsRoot(std::wstring_view sPath);

// Length of the root at the start of sPath, its separator included; 0 for
// a relative path.
std::size_t RootLength(std::string_view sPath, HostPlatform ePlatform = kHostPlatform);

// The folder holding the last part of sPath: the root itself (with its
// separator) for a part right below it; empty when sPath is a root, empty,
// or a single relative name.
std::string ParentFolder(std::string_view sPath, HostPlatform ePlatform = kHostPlatform);

} // namespace varnex
