/*
 * Builds the file store's AppError values. Each function picks an ErrorNumber and writes a
 * description naming the path through ShownPath. FileError maps a C library errno to a number and
 * a cause. The other functions cover cases found without an errno: a path that is not a regular
 * file, a read-only file or folder, a lock still held or given up on, and a file too long to read.
 */
#include "FileErrors.h"

#include "PathSeparator.h"

#include <cerrno>
#include <system_error>

namespace varnex {

// FileKind::Other, and any value outside the enumeration, falls through to the general "not a
// regular file" after the switch.
std::string FileKindText(FileKind eKind) {
    switch (eKind) {
    case FileKind::Missing:
        return "missing";
    case FileKind::Regular:
        return "a regular file";
    case FileKind::Directory:
        return "a directory";
    case FileKind::Fifo:
        return "a FIFO (named pipe)";
    case FileKind::CharacterDevice:
        return "a character device";
    case FileKind::BlockDevice:
        return "a block device";
    case FileKind::Socket:
        return "a socket";
    case FileKind::Other:
        break;
    }
    return "not a regular file";
}

AppError FileError(int lErrno, const std::string& sGivenPath, bool bReading) {
    // The shown path is worked out once and used in every message; sAccess is the prefix shared by
    // the cases numbered 75.
    const std::string sPath = ShownPath(sGivenPath);
    const std::string sAccess = "Path/File access error: " + sPath;
    switch (lErrno) {
    // A missing path is 53 only when reading; for a write the same errno gives 76 "Path not
    // found".
    case ENOENT:
        if (bReading) return AppError(ErrorNumber::FileNotFound, "File not found: " + sPath);
        return AppError(ErrorNumber::PathNotFound, "Path not found: " + sPath);
    case ENOTDIR:
        return AppError(ErrorNumber::PathNotFound, "Path not found: " + sPath);
    // EACCES and EPERM are reported the same way, as 70.
    case EACCES:
    case EPERM:
        return AppError(ErrorNumber::PermissionDenied, "Permission denied: " + sPath);
    case EROFS:
        return AppError(ErrorNumber::PermissionDenied,
                        "Permission denied: " + sPath + " (read-only file system)");
    // EDQUOT is not defined on every system, so it joins this case only where the header defines
    // it. An exceeded quota then reads as 61, the same as a full disk.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        // Said so, since the Opus disk inside an image has a "full" of its own.
        return AppError(ErrorNumber::DiskFull, "No space left on the computer's disk: " + sPath);
    case EIO:
        return AppError(ErrorNumber::DeviceIOError, "Device I/O error: " + sPath);
    // A directory goes through NotARegularFile, which gives 75 and names it as a directory.
    case EISDIR:
        return NotARegularFile(FileKind::Directory, sPath);
    case ENAMETOOLONG:
        return AppError(ErrorNumber::PathFileAccessError, sAccess + ": the name is too long");
    case ELOOP:
        return AppError(ErrorNumber::PathFileAccessError,
                        sAccess + ": too many levels of symbolic links");
    default:
        break;
    }
    // Any other errno gets 75 followed by the generic category's message for that errno.
    return AppError(ErrorNumber::PathFileAccessError,
                    sAccess + ": " + std::generic_category().message(lErrno));
}

AppError NotARegularFile(FileKind eKind, const std::string& sPath) {
    return AppError(ErrorNumber::PathFileAccessError,
                    "Path/File access error: " + ShownPath(sPath) + " is " + FileKindText(eKind) +
                        ", not a regular file");
}

AppError ReadOnlyFile(const std::string& sPath) {
    return AppError(ErrorNumber::PermissionDenied,
                    "Permission denied: " + ShownPath(sPath) + " is read-only");
}

// EROFS says the whole file system is read-only. Any other errno is worded as this user lacking
// permission; both are numbered 70.
AppError FolderNotWritable(const std::string& sFolder, const std::string& sPath, int lErrno) {
    return AppError(ErrorNumber::PermissionDenied,
                    "Permission denied: the folder " + ShownPath(sFolder) +
                        (lErrno == EROFS ? " is on a read-only file system"
                                         : " may not be written by this user") +
                        ", so " + ShownPath(sPath) + " cannot be written there");
}

std::string WaitingForLockText(const std::string& sPath) {
    return "waiting for another program to finish with " + ShownPath(sPath) + "...";
}

// A cancelled wait leaves out the duration. Otherwise lSeconds of 1 reads "after 1 second" and any
// other count uses "seconds".
AppError LockNotGiven(const std::string& sPath, long long lSeconds, bool bCancelled) {
    return AppError(ErrorNumber::PathFileAccessError,
                    bCancelled
                        ? "Stopped waiting for another program to finish with " + ShownPath(sPath)
                        : "Another program still holds " + ShownPath(sPath) + " after " +
                              std::to_string(lSeconds) + (lSeconds == 1 ? " second" : " seconds") +
                              "; try again once it is done with it");
}

// Both figures are plain digits with no grouping. For example, a length of 20000000 against a
// limit of 16777216 reads "... is 20000000 bytes, more than the 16777216 read at most".
AppError TooLongToRead(const std::string& sPath, std::uintmax_t lLength, std::uintmax_t lMax) {
    return AppError(ErrorNumber::Overflow, ShownPath(sPath) + " is " + std::to_string(lLength) +
                                               " bytes, more than the " + std::to_string(lMax) +
                                               " read at most");
}

} // namespace varnex
