#include "LocalFileStore.h"

#include "AppError.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace varnex {

namespace fs = std::filesystem;

namespace {

// The classic run-time error for a failed file operation.
AppError FileError(int errnoValue, const std::string& sPath) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return AppError(ErrorNumber::PathNotFound, "Path not found: " + sPath);
    case EACCES:
    case EPERM:
    case EROFS:
        return AppError(ErrorNumber::PermissionDenied, "Permission denied: " + sPath);
    case ENOSPC:
        return AppError(ErrorNumber::DiskFull, "Disk full: " + sPath);
    case EIO:
        return AppError(ErrorNumber::DeviceIOError, "Device I/O error: " + sPath);
    default:
        return AppError(ErrorNumber::PathFileAccessError, "Path/File access error: " + sPath);
    }
}

int LastErrno(int fallback) {
    return errno != 0 ? errno : fallback;
}

// Closes the file and reports whether everything written reached it.
bool CloseChecked(std::FILE* file) {
    const bool flushed = std::fflush(file) == 0;
    return std::fclose(file) == 0 && flushed;
}

// A name beside the target that no other file has: the rename that follows
// stays on one file system and so replaces the target in one step.
std::FILE* OpenTemporaryBeside(const std::string& sPath, std::string& sTempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        sTempPath = sPath + ".~" + std::to_string(attempt) + ".tmp";
        errno = 0;
        if (std::FILE* file = std::fopen(sTempPath.c_str(), "wbx")) return file;
        if (errno != EEXIST) break;
    }
    throw FileError(LastErrno(EEXIST), sPath);
}

} // namespace

bool LocalFileStore::Exists(const std::string& sPath) {
    std::error_code ec;
    return fs::exists(fs::path(sPath), ec);
}

bool LocalFileStore::WriteAll(std::FILE* file, std::string_view sBytes) {
    return sBytes.empty() || std::fwrite(sBytes.data(), 1, sBytes.size(), file) == sBytes.size();
}

int LocalFileStore::WriteAndClose(std::FILE* file, std::string_view sBytes) {
    errno = 0;
    if (!WriteAll(file, sBytes)) {
        const int err = LastErrno(EIO);
        std::fclose(file);
        return err;
    }
    errno = 0;
    return CloseChecked(file) ? 0 : LastErrno(EIO);
}

void LocalFileStore::Append(const std::string& sPath, std::string_view sBytes) {
    std::error_code ec;
    const bool existed = fs::exists(fs::path(sPath), ec);
    const auto oldSize = existed ? fs::file_size(fs::path(sPath), ec) : 0;
    if (ec) throw FileError(ec.value(), sPath);

    errno = 0;
    std::FILE* file = std::fopen(sPath.c_str(), "ab");
    if (!file) throw FileError(LastErrno(EIO), sPath);
    if (const int err = WriteAndClose(file, sBytes)) {
        // Take back the half-written blocks so the tape stays readable.
        if (existed)
            fs::resize_file(fs::path(sPath), oldSize, ec);
        else
            fs::remove(fs::path(sPath), ec);
        throw FileError(err, sPath);
    }
}

void LocalFileStore::Replace(const std::string& sPath, std::string_view sBytes) {
    // Through a link to the file it names, so the link itself stays.
    std::error_code ec;
    std::string sTarget = sPath;
    if (fs::is_symlink(fs::path(sPath), ec)) {
        const fs::path resolved = fs::weakly_canonical(fs::path(sPath), ec);
        if (!ec) sTarget = resolved.string();
    }

    std::string sTempPath;
    std::FILE* file = OpenTemporaryBeside(sTarget, sTempPath);
    if (const int err = WriteAndClose(file, sBytes)) {
        fs::remove(fs::path(sTempPath), ec);
        throw FileError(err, sPath);
    }
    // The new file takes over the old one's permissions.
    const fs::file_status old = fs::status(fs::path(sTarget), ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(fs::path(sTempPath), old.permissions(), fs::perm_options::replace, ec);
    fs::rename(fs::path(sTempPath), fs::path(sTarget), ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(fs::path(sTempPath), ignored);
        throw FileError(ec.value(), sPath);
    }
}

} // namespace varnex
