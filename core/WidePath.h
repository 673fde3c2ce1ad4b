#pragma once
// Paths inside the program are UTF-8 text. POSIX takes them as the bytes
// they are; Windows takes them as UTF-16, and every file operation there
// converts through here, so that the existence check, the open, the rename
// and the removal of one name all look at the same file. (The narrow calls
// of the C runtime and std::filesystem::path(std::string) would each read
// the bytes in a code page of their own, and none of them is UTF-8.)
//
// A byte that starts no well-formed UTF-8 sequence is read as Windows-1252,
// as everywhere else in the program's text, so no name is ever refused for
// its encoding.
//
// A path too long for the system's old limit reaches it in the extended
// form (LongPaths.h): in the file calls, a relative one too (made
// absolute); in FsPath, only a full one, so that a relative name still
// joins onto a folder. Names coming back lose that form again, so the
// program's own text never holds it.

#include <filesystem>
#include <string>
#include <string_view>

namespace varnex {

// The path as std::filesystem takes it.
std::filesystem::path FsPath(std::string_view sPath);

// A path from std::filesystem as the program's text.
std::string PathText(const std::filesystem::path& path);

#ifdef _WIN32
// The path as the wide file calls take it.
std::wstring WidePath(std::string_view sPath);
// Any other text (a variable's name, console output) in UTF-16.
std::wstring WideText(std::string_view sText);
// The absolute form of a wide path as the system resolves it (against the
// current folder or a drive's), or nothing when it cannot.
std::wstring FullPathOf(const std::wstring& sWide);
std::string Utf8FromWide(std::wstring_view sWide);
#endif

} // namespace varnex
