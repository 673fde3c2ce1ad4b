#pragma once
// The errors of the file store, numbered as run-time errors are (53 file not
// found, 76 path not found, 70 permission denied, 61 disk full, 57 device
// I/O error, 75 for anything else) and described with their cause and the
// path, so a message can say what went wrong rather than only that it did.

#include "AppError.h"
#include "seams/IFileStore.h"

#include <cstdint>
#include <string>

namespace varnex {

// The error of a file operation that failed with the C library's lErrno.
// bReading: a missing file is then 53 "File not found" rather than 76.
AppError FileError(int lErrno, const std::string& sPath, bool bReading = false);

// 75, naming what is at the path where a regular file was needed:
// "Path/File access error: /dev/sda is a block device, not a regular file".
AppError NotARegularFile(FileKind eKind, const std::string& sPath);

// 70: the file may not be written (no one may, or not this user), so it is
// not replaced: "Permission denied: /x/games.opd is read-only".
AppError ReadOnlyFile(const std::string& sPath);

// 70: a file cannot be written into its folder, which is what a replacement
// does, so the folder is named rather than the file, which may well be
// writable itself.
AppError FolderNotWritable(const std::string& sFolder, const std::string& sPath, int lErrno);

// "waiting for another program to finish with /x/games.opd...": what the
// command line says and the program's busy message shows while a write
// waits for another program's lock.
std::string WaitingForLockText(const std::string& sPath);

// 75: another program held the file's lock for all of lSeconds, or the user
// gave up waiting (bCancelled).
AppError LockNotGiven(const std::string& sPath, long long lSeconds, bool bCancelled);

// 6: the file is longer than the caller reads at most.
AppError TooLongToRead(const std::string& sPath, std::uintmax_t lLength, std::uintmax_t lMax);

} // namespace varnex
