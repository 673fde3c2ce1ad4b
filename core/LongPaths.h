#pragma once
// Windows' file calls refuse a path of 260 characters or more (a folder's
// of 248, which must leave room for an 8.3 name) unless it comes in the
// extended form, "\\?\C:\..." or "\\?\UNC\server\share\...", which the
// system takes as it is, without the old limit. A manifest that declares
// long-path awareness lifts the limit only where the machine's policy also
// allows it, so the file layer does not count on that.
//
// Plain string work, built on every platform so that its rules are tested
// anywhere; WidePath applies it to every file call on Windows, and PathText
// takes it off the names the system gives back.

#include <cstddef>
#include <string>
#include <string_view>

namespace varnex {

// From this length on a path reaches the file calls in its extended form.
inline constexpr std::size_t kLegacyPathLimit = 248;

// True for "\\?\" and "\\.\" paths, which the system takes without
// rewriting them: they are never made longer or shorter here.
bool IsExtendedOrDevicePath(std::wstring_view sPath);

// True for a path that names its drive or network share and starts at its
// root ("C:\...", "\\server\share\..."), or is extended already: the paths
// whose meaning no current folder changes.
bool IsFullPath(std::wstring_view sPath);

// sFull, an absolute path as the system's full-path call gives it, in the
// extended form: "\\?\" before a drive path, "\\?\UNC\" in place of the
// "\\" of a network path, every "/" turned into "\" (the system does not
// turn them itself in this form). Anything else comes back unchanged.
std::wstring ExtendedLengthPath(std::wstring_view sFull);

// What a file call is given for the path sGiven whose absolute form is
// sFull: sGiven itself while sFull is shorter than the limit, so that short
// paths reach the system exactly as before; sFull in the extended form
// from the limit on.
std::wstring PathForFileCalls(std::wstring_view sGiven, std::wstring_view sFull);

// The path as the program shows and keeps it: without the prefix that
// ExtendedLengthPath adds, so "\\?\C:\x" reads "C:\x" and
// "\\?\UNC\server\share" reads "\\server\share".
std::wstring WithoutExtendedPrefix(std::wstring_view sPath);

} // namespace varnex
