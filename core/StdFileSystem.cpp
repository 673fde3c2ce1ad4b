/*
 * Implements the local file store with std::filesystem and file streams, and reports every failure
 * as false rather than as an exception or error code. A whole-file write goes to a side file first
 * and replaces the target with one rename. The writability check creates a probe file in the
 * folder and then removes it.
 */
#include "StdFileSystem.h"

#include "PathSeparator.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace varnex {

bool StdFileSystem::DirectoryExists(const std::string& sPath) const {
    if (sPath.empty()) return false;
    std::error_code ec;
    return fs::is_directory(fs::path(sPath), ec);
}

bool StdFileSystem::MakeDirectory(const std::string& sPath) {
    if (sPath.empty()) return false;
    std::error_code ec;
    fs::create_directory(fs::path(sPath), ec);
    // An existing folder leaves ec clear, so it counts as made; the closing DirectoryExists check
    // confirms whatever create_directory left behind.
    return !ec && DirectoryExists(sPath);
}

bool StdFileSystem::FileExists(const std::string& sPath) const {
    if (sPath.empty()) return false;
    std::error_code ec;
    const auto st = fs::status(fs::path(sPath), ec);
    // status follows links, and anything present that is not a folder counts as a file, special
    // files included.
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool StdFileSystem::AppendBytes(const std::string& sPath, std::string_view sBytes) {
    if (sPath.empty()) return false;
    std::ofstream out(fs::path(sPath), std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    out.close();
    // close flushes, so fail here also covers bytes that the flush could not write.
    return !out.fail();
}

bool StdFileSystem::ReadAll(const std::string& sPath, std::string& sBytes) const {
    if (!FileExists(sPath)) return false;
    std::ifstream in(fs::path(sPath), std::ios::binary);
    if (!in) return false;
    sBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end is the normal stop; only badbit marks a failed read.
    return !in.bad();
}

bool StdFileSystem::WriteAll(const std::string& sPath, std::string_view sBytes) {
    if (sPath.empty()) return false;
    // The new content goes to a side file first and replaces the old one in
    // one rename, so a failed write never leaves a half-written file behind.
    const fs::path target(sPath);
    fs::path side = target;
    side += ".new~";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
        out.close();
        if (out.fail()) {
            std::error_code ignored;
            fs::remove(side, ignored);
            return false;
        }
    }
    std::error_code ec;
    // A failed rename also removes the side file, ignoring any failure of that removal, as after a
    // failed write.
    fs::rename(side, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(side, ignored);
        return false;
    }
    return true;
}

bool StdFileSystem::IsDirectoryWritable(const std::string& sPath) {
    if (!DirectoryExists(sPath)) return false;
    const std::string probe = JoinPath(sPath, ".Varnex-write-probe~");
    {
        std::ofstream out(fs::path(probe), std::ios::binary | std::ios::trunc);
        if (!out) return false;
    }
    std::error_code ec;
    // A probe that cannot be removed stays behind, and the folder still counts as writable because
    // the create succeeded.
    fs::remove(fs::path(probe), ec);
    return true;
}

} // namespace varnex
