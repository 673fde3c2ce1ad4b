#include "DiskImage.h"

#include "AppError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace varnex {

namespace {

AppError NotFound() {
    return AppError(ErrorNumber::FileNotFound, "File not found");
}
AppError AccessError() {
    return AppError(ErrorNumber::PathFileAccessError, "Path/File access error");
}

// A folder opens fine with fopen on some systems and only fails on the first
// read, so anything that is not a plain file is refused before opening.
void RequireRegularFile(const std::string& sPath) {
    std::error_code ec;
    const auto status = std::filesystem::status(sPath, ec);
    if (status.type() == std::filesystem::file_type::not_found) throw NotFound();
    if (ec) {
        if (ec == std::errc::permission_denied)
            throw AppError(ErrorNumber::PermissionDenied, "Permission denied");
        throw AccessError();
    }
    if (!std::filesystem::is_regular_file(status)) throw AccessError();
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::uintmax_t ImageFileLength(const std::string& sPath) {
    RequireRegularFile(sPath);
    std::error_code ec;
    const auto n = std::filesystem::file_size(sPath, ec);
    if (ec) throw AccessError();
    return n;
}

ByteString ReadImageFile(const std::string& sPath) {
    RequireRegularFile(sPath);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(sPath.c_str(), "rb"));
    if (!file) {
        if (errno == EACCES || errno == EPERM)
            throw AppError(ErrorNumber::PermissionDenied, "Permission denied");
        if (errno == ENOENT) throw NotFound();
        throw AccessError();
    }
    ByteString image;
    std::error_code ec;
    const auto expected = std::filesystem::file_size(sPath, ec);
    if (!ec) image.reserve(static_cast<std::size_t>(expected));
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        image.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) throw AppError(ErrorNumber::DeviceIOError, "Device I/O error");
    return image;
}

} // namespace varnex
